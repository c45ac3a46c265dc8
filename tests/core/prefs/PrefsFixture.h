/*
 * Gives each preference test its own folder, a reset platform state and a log sink that collects
 * messages in memory, then undoes this afterwards. Restart drops what is held in memory, so a test
 * can tell flushed values from unflushed ones.
 */
#pragma once

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformReset.h"
#include "engine/platform/PlayerPrefs.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

// A fresh persistent folder (so a fresh preference file) for each test.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test programs running at once, and the counter separates tests
        // within one process.
        static int counter = 0;
        _folder = std::filesystem::temp_directory_path() /
                  ("prefs-tests-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // Passing an error code keeps these filesystem calls from throwing.
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
        std::filesystem::create_directories(_folder, error);
        engine::ResetPlatformState();
        engine::Application::SetPersistentDataPath(_folder.string());
        _previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            logged.push_back({level, std::string(text)});
        });
    }

    void TearDown() override {
        // The installed sink captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        engine::Log::SetSink(_previousSink);
        engine::ResetPlatformState();
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
    }

    // What a restart keeps: only what was flushed.
    static void Restart() { engine::PlayerPrefs::ResetToDefaults(); }

    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> logged;

private:
    std::filesystem::path _folder;
    engine::Log::Sink _previousSink;
};
