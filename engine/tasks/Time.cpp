/*
 * Keeps the frame clocks that the task waits are measured on. Advance moves them on once per call,
 * so time stands still between two calls. Sums are held as double and narrowed to float only on
 * return, because a float would lose small deltas in a long run.
 */
#include "engine/tasks/Time.h"

#include "engine/base/Log.h"

#include <cmath>
#include <string>

namespace engine {

namespace {

struct TimeState {
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    int frameCount = 0;
    double levelLoadTime = 0.0;
    float timeScale = 1.0f;
};

TimeState& State() {
    static TimeState state;
    return state;
}

} // namespace

float Time::deltaTime() {
    return static_cast<float>(State().deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(State().unscaledDeltaTime);
}
float Time::time() {
    return static_cast<float>(State().time);
}
double Time::timeAsDouble() {
    return State().time;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return State().unscaledTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().realtime);
}
double Time::realtimeSinceStartupAsDouble() {
    return State().realtime;
}
int Time::frameCount() {
    return State().frameCount;
}
float Time::timeSinceLevelLoad() {
    return static_cast<float>(State().time - State().levelLoadTime);
}
float Time::timeScale() {
    return State().timeScale;
}

// A rejected value leaves the current scale in place; an accepted one counts from the next
// Advance.
void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("Time scale must be a finite value of 0 or more, got " + std::to_string(scale));
        return;
    }
    State().timeScale = scale;
}

void Time::Advance(float unscaledDelta, float realDelta) {
    TimeState& s = State();
    const double delta = std::isfinite(unscaledDelta) && unscaledDelta > 0.0f ? unscaledDelta : 0.0;
    // A frame never takes less real time than it counts.
    s.realtime += std::isfinite(realDelta) && realDelta > delta ? realDelta : delta;
    s.frameCount++;
    s.unscaledDeltaTime = delta;
    // With a delta of 0.1, a real delta of 0.25 and a scale of 0.5, time grows by 0.05, unscaled
    // time by 0.1 and realtime by 0.25.
    s.deltaTime = delta * static_cast<double>(s.timeScale);
    s.unscaledTime += delta;
    s.time += s.deltaTime;
}

// The mark is taken from scaled time, so timeSinceLevelLoad also stands still at scale 0.
void Time::MarkLevelLoaded() {
    State().levelLoadTime = State().time;
}

void Time::Reset() {
    State() = TimeState{};
}

} // namespace engine
