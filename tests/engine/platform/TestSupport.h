/*
 * Scoped helpers for the platform tests: each sets something up in its constructor and undoes it
 * in its destructor, so a test that ends early at a failed ASSERT still cleans up. PlatformSandbox
 * builds on TempDir, and LogCapture stands alone.
 */
#pragma once

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformReset.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::testsupport {

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X in place, so after the call this string is the real folder
        // name.
        std::string pattern = (std::filesystem::temp_directory_path() / "platform-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        _path = pattern;
    }
    ~TempDir() {
        std::error_code error;
        // A test may have taken away rights on the folder, which would block the removal. Both
        // calls report through the error code, as a destructor must not throw.
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(_path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// Collects log lines while alive.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture() {
        // The sink holds this, which is why copying is deleted. Captures that overlap must end in
        // reverse order, as each puts back the sink it found.
        _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
            // Lines may come from worker threads while the test reads.
            std::lock_guard lock(_mutex);
            _lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { Log::SetSink(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    bool Contains(LogLevel level, std::string_view part) const {
        std::lock_guard lock(_mutex);
        for (const Line& line : _lines) {
            if (line.level == level && line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    Log::Sink _previous;
};

// Platform statics reset around a test, with persistentDataPath in a fresh temp folder.
class PlatformSandbox {
public:
    PlatformSandbox() {
        ResetPlatformState();
        // Only the path is set and the folder is not created, so a test can also put a file in its
        // place.
        Application::SetPersistentDataPath((_dir / "data").string());
    }
    // Runs before _dir is destroyed, so the folder still exists while the statics are reset.
    ~PlatformSandbox() { ResetPlatformState(); }
    PlatformSandbox(const PlatformSandbox&) = delete;
    PlatformSandbox& operator=(const PlatformSandbox&) = delete;

    const TempDir& dir() const { return _dir; }
    std::filesystem::path dataPath() const { return _dir / "data"; }

private:
    TempDir _dir;
};

} // namespace engine::testsupport
