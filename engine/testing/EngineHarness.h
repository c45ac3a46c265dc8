#pragma once

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"

#include <functional>

namespace engine::testing {

// Test isolation for anything that touches the engine. Construction and destruction both reset the
// engine's global state (objects, scenes and their registry, templates, resources, tasks, time, phase
// hooks, the Application's settings and quit state, the clock overrides) without running hooks; in
// between a headless backend drives frames with a fixed delta and a fake wall clock whose local time
// zone is UTC. Declare it before anything else the test builds, so it is destroyed last.
class EngineHarness {
public:
    explicit EngineHarness(float delta = HeadlessBackend::DefaultDelta,
                           DateTime wallClockStart = HeadlessBackend::DefaultWallClockStart());
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    void RunFrames(int count = 1) { _backend.RunFrames(count); }
    // True as soon as `predicate` holds (tested before the first frame and after each); false when it
    // still does not after maxFrames frames.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 1000) {
        return _backend.RunUntil(predicate, maxFrames);
    }
    void SetDelta(float seconds) { _backend.SetDelta(seconds); }
    float delta() const { return _backend.delta(); }
    // Frames that really take longer than their capped delta (a slow device); 0 for the delta.
    void SetRealDelta(float seconds) { _backend.SetRealDelta(seconds); }
    void AdvanceWallClock(TimeSpan span) { _backend.AdvanceWallClock(span); }
    DateTime wallClock() const { return _backend.wallClock(); }

    // The end of a run: Application::Quit, then its quit hooks (OnApplicationQuit, the scenes left with
    // their unload hooks, then the flush hooks).
    void Quit();

    HeadlessBackend& backend() { return _backend; }

private:
    static void ResetGlobalState();

    // Reset before the backend installs its clock and quit hook.
    struct Resetter {
        Resetter();
    } _resetter;
    HeadlessBackend _backend;
};

} // namespace engine::testing
