/*
 * Drives the engine frame by frame from the caller's thread, with no pacing between frames.
 * StepFrame is the single path to Engine::Step, and RunFrames, RunUntil and Run differ only in
 * when they stop. In Fake mode the wall clock is a shared tick count, moved before each step so
 * that the frame already sees its new time. The constructor installs the process-wide clock
 * override and hooks, and the destructor takes them down.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/backend/PlatformFrameHooks.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Engine.h"

#include <cmath>
#include <string>

namespace engine {

DateTime HeadlessBackend::DefaultWallClockStart() {
    return DateTime(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
}

HeadlessBackend::HeadlessBackend(float delta, DateTime wallClockStart)
    : _wallTicks(std::make_shared<std::atomic<int64_t>>(wallClockStart.Ticks())) {
    SetDelta(delta);
    // The lambda owns a share of the ticks, so a read still under way on another thread cannot
    // outlive them.
    Clock::SetOverride([ticks = _wallTicks] { return ticks->load(); });
    _quitHook = Application::AddQuitHook([] { Engine::Shutdown(); });
    PlatformFrameHooks::Install();
}

// The delegated constructor always installs the fake clock, so Real mode has to remove it again.
HeadlessBackend::HeadlessBackend(float delta, ClockMode mode) : HeadlessBackend(delta) {
    _clockMode = mode;
    if (mode == ClockMode::Real) {
        Clock::ClearOverride();
    }
}

HeadlessBackend::~HeadlessBackend() {
    PlatformFrameHooks::Uninstall();
    _quitHook.Unsubscribe();
    // In Real mode the override is already gone, and one set by someone else since then is left
    // alone.
    if (_clockMode == ClockMode::Fake) {
        Clock::ClearOverride();
    }
}

void HeadlessBackend::SetDelta(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Error("A frame delta must be a positive number of seconds, got " + std::to_string(seconds));
        return;
    }
    _delta = seconds;
}

void HeadlessBackend::SetRealDelta(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Error("A real frame time must be 0 or a positive number of seconds, got " +
                   std::to_string(seconds));
        return;
    }
    _realDelta = seconds;
}

void HeadlessBackend::StepFrame() {
    // With a delta of 1/60 s and a real delta of 0.1 s, the wall clock moves 0.1 s while the game
    // advances by 1/60 s.
    const float real = realDelta();
    if (_clockMode == ClockMode::Fake) {
        AdvanceWallClock(TimeSpan::FromSeconds(real));
    }
    Engine::Step(_delta, real);
}

void HeadlessBackend::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        StepFrame();
    }
}

bool HeadlessBackend::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    if (predicate()) {
        return true;
    }
    for (int i = 0; i < maxFrames; ++i) {
        StepFrame();
        if (predicate()) {
            return true;
        }
    }
    return false;
}

int HeadlessBackend::Run(int maxFrames) {
    int frames = 0;
    // A negative maxFrames means no limit, and a quit asked for before the call runs no frame at
    // all.
    while (!Application::isQuitting() && (maxFrames < 0 || frames < maxFrames)) {
        StepFrame();
        ++frames;
    }
    if (Application::isQuitting()) {
        Application::RunQuitHooks();
    }
    return frames;
}

void HeadlessBackend::AdvanceWallClock(TimeSpan span) {
    if (_clockMode == ClockMode::Real) {
        Log::Error("The wall clock of a headless backend on the real clock cannot be moved");
        return;
    }
    // The load and the store are separate steps, so only one thread at a time may move the clock,
    // though others may read it.
    const int64_t now = _wallTicks->load();
    const DateTime next = DateTime(now, DateTimeKind::Utc) + span;
    _wallTicks->store(next.Ticks());
}

DateTime HeadlessBackend::wallClock() const {
    return DateTime(_wallTicks->load(), DateTimeKind::Utc);
}

} // namespace engine
