#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"
#include "engine/scene/Subscription.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

// Runs the engine without a window: every frame lasts a fixed delta, and the wall clock behind
// DateTime::UtcNow/Now is a fake one that moves with the frames (and jumps on AdvanceWallClock), so
// runs are deterministic. While it exists, Application quit hooks end the engine (Engine::Shutdown).
class HeadlessBackend {
public:
    static constexpr float DefaultDelta = 1.0f / 60.0f;
    // Fake: DateTime::UtcNow/Now read the backend's clock. Real: they read the system clock (a headless
    // run of the game), and AdvanceWallClock is refused.
    enum class ClockMode { Fake, Real };
    // 2024-06-01 12:00:00 UTC.
    static DateTime DefaultWallClockStart();

    explicit HeadlessBackend(float delta = DefaultDelta, DateTime wallClockStart = DefaultWallClockStart());
    HeadlessBackend(float delta, ClockMode mode);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // A delta that is not a positive finite number is refused (logged).
    void SetDelta(float seconds);
    float delta() const { return _delta; }
    // How long a frame really takes when that is longer than its (capped) delta, as on a slow device:
    // the wall clock and the realtime clock move by it. 0 (the default) means the delta.
    void SetRealDelta(float seconds);
    float realDelta() const { return _realDelta > _delta ? _realDelta : _delta; }

    // One frame: the wall clock moves by the real delta, then Engine::Step(delta, real delta).
    void StepFrame();
    void RunFrames(int count);
    // Frames until `predicate` holds (tested before the first frame and after each); false when it still
    // does not after maxFrames frames.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames);
    // Frames until Application::Quit was asked (at most maxFrames when it is 0 or more), then the
    // quit hooks when quitting. Returns the number of frames run.
    int Run(int maxFrames = -1);

    // Moves the wall clock without running a frame (the device slept, a day passed).
    void AdvanceWallClock(TimeSpan span);
    // Current UTC time of the backend's clock.
    DateTime wallClock() const;
    ClockMode clockMode() const { return _clockMode; }

private:
    float _delta = DefaultDelta;
    float _realDelta = 0.0f;
    ClockMode _clockMode = ClockMode::Fake;
    // Shared with the clock override, which may be read from worker threads.
    std::shared_ptr<std::atomic<int64_t>> _wallTicks;
    Subscription _quitHook;
};

} // namespace engine
