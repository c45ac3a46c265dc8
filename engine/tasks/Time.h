#pragma once

namespace engine {

// The frame clock. The engine loop advances it once per frame (Engine::Step); everything else only
// reads it. Seconds are kept in double internally so long runs do not lose precision.
class Time {
public:
    // Scaled seconds of this frame (unscaledDeltaTime * timeScale).
    static float deltaTime();
    static float unscaledDeltaTime();
    // Scaled seconds since start-up.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    // Seconds since start-up as the backend measured them: unlike unscaledTime, not capped by a frame
    // delta limit, so a slow frame counts in full (the fixed deltas when headless).
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    // Frames begun so far; 0 before the first frame.
    static int frameCount();
    // Scaled seconds since the active scene was loaded (since start-up before the first load).
    static float timeSinceLevelLoad();

    static float timeScale();
    // Negative or non-finite scales are refused (logged) and leave the scale as it was.
    static void SetTimeScale(float scale);

    // Engine loop only: begins a frame of `unscaledDelta` seconds (negative or non-finite counts as 0)
    // that really took `realDelta` seconds (the backend caps the delta, never the real time).
    static void Advance(float unscaledDelta, float realDelta);
    static void Advance(float unscaledDelta) { Advance(unscaledDelta, unscaledDelta); }
    // Scene manager only: the active scene was loaded now.
    static void MarkLevelLoaded();
    // Back to the start-up state (frame 0, scale 1).
    static void Reset();
};

} // namespace engine
