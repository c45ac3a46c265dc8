/*
 * Serves as the base of device tests by resetting the process-wide platform, service and density
 * state before and after each one. In between, engine log lines are gathered in logLines.
 */
#pragma once

#include "core/debug/DebugModeManager.h"
#include "core/device/DisplayInfo.h"
#include "engine/base/Log.h"
#include "engine/platform/PlatformReset.h"
#include "engine/services/ServiceJournal.h"
#include "engine/services/ServicesReset.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Fresh platform and OS stand-ins for each test, no journal files, engine log lines collected.
class DeviceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the switch below changes it, so that TearDown can put the earlier setting
        // back.
        _journalFiles = engine::ServiceJournal::fileOutputEnabled();
        engine::ServiceJournal::SetFileOutputEnabled(false);
        engine::ResetPlatformState();
        engine::ResetServicesState();
        // DisplayInfo keeps the density once asked, so a value from an earlier test would
        // otherwise be reused.
        DisplayInfo::ResetDensity();
        _previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            logLines.push_back({level, std::string(text)});
        });
    }

    void TearDown() override {
        // The sink refers to this fixture and must be gone before the object is destroyed.
        engine::Log::SetSink(_previousSink);
        DebugModeManager::SetDebug(false);
        DisplayInfo::ResetDensity();
        engine::ResetServicesState();
        engine::ResetPlatformState();
        engine::ServiceJournal::SetFileOutputEnabled(_journalFiles);
    }

    struct LogLine {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<LogLine> logLines;

private:
    engine::Log::Sink _previousSink;
    bool _journalFiles = true;
};
