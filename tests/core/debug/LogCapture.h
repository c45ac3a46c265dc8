/*
 * Records engine log lines for as long as an object of the class lives, so that a test can compare
 * their levels and texts afterwards.
 */
#pragma once

#include "core/debug/DebugModeManager.h"
#include "engine/base/Log.h"

#include <string>
#include <vector>

// Collects engine log lines and sets the debug switch for one test, restoring both afterwards.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool debug) {
        DebugModeManager::SetDebug(debug);
        _previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() {
        engine::Log::SetSink(_previous);
        DebugModeManager::SetDebug(false);
    }
    // The installed sink holds this object's address, so a copy would leave two objects restoring
    // one sink.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines;

private:
    engine::Log::Sink _previous;
};
