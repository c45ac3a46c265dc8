#pragma once

#include <atomic>

// The debug-mode switch. It is not stored: it lasts until the process ends or it is flipped again.
class DebugModeManager {
public:
    static bool isDebugBuild() { return _forceDebug.load() || _isDebugBuild.load(); }

    // Flipped by the settings screen's development control, which then reloads the start scene.
    static void SetDebug(bool value) { _forceDebug.store(value); }

private:
    // Atomics: worker threads log through DebugManager while the main thread may flip the switch.
    static inline std::atomic<bool> _forceDebug = false;
    // No build sets it; kept so that a debug build could switch logging on from the start.
    static inline std::atomic<bool> _isDebugBuild = false;
};
