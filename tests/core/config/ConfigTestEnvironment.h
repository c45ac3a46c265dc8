/*
 * Gives each configuration test a private temporary folder and resets shared static state both
 * before and after it runs, so that tests do not depend on their order.
 */
#pragma once

#include "core/config/GameConfig.h"
#include "core/debug/DebugModeManager.h"
#include "engine/base/Clock.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformReset.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/services/NativeBridge.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <system_error>
#include <unistd.h>

// Every static the configuration touches back at its start-up state, and a fresh persistent folder.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id separates test programs running in parallel, and the counter separates
        // tests within one process.
        _folder = std::filesystem::temp_directory_path() /
                  ("config-tests-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // The error_code overloads report a failure through the argument instead of throwing.
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
        std::filesystem::create_directories(_folder, error);
        // The reset comes before the path is set, so it cannot undo the new path.
        ResetAll();
        engine::Application::SetPersistentDataPath(_folder.string());
        engine::PlayerPrefs::ResetToDefaults();
    }

    void TearDown() override {
        // Also resets here, for later tests in the same program that do not use this fixture.
        ResetAll();
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
    }

    const std::filesystem::path& folder() const { return _folder; }

private:
    static void ResetAll() {
        engine::ResetPlatformState();
        engine::NativeBridge::ResetToDefaults();
        engine::Clock::Reset();
        GameConfig::ResetStaticState();
        engine::SystemLanguage::SetOverride(std::nullopt);
        DebugModeManager::SetDebug(false);
    }

    std::filesystem::path _folder;
};
