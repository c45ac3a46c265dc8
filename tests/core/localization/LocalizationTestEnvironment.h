/*
 * Gives localisation tests a common starting point by clearing the registered source, the static
 * tables, the language override, the model store and the platform state around each test. Tests
 * deriving from it can change these freely, provided that an overriding SetUp or TearDown still
 * calls this one.
 */
#pragma once

#include "core/config/GameConfig.h"
#include "core/localization/ILocalizationWrapper.h"
#include "core/localization/LocalizationWrapper.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/platform/PlatformReset.h"
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

// Every static the localisation reads back at its start-up state before and after each test.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

private:
    // Runs on both sides of a test: before it because other tests in the process may have left
    // state behind, and after it so that the registry holds no pointer to a wrapper that dies with
    // the fixture.
    static void ResetAll() {
        ILocalizationWrapper::SetInstance(nullptr);
        LocalizationWrapper::ResetStaticState();
        engine::SystemLanguage::SetOverride(std::nullopt);
        RuntimeGameConfig::Instance().ResetForTests();
        GameConfig::ResetStaticState();
        engine::ResetPlatformState();
    }
};
