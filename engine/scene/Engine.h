#pragma once

#include "engine/scene/FramePhase.h"

#include <functional>
#include <optional>

namespace engine {

// The frame loop. A backend (or a test) calls Step once per frame; the layers that the scene module
// does not know (input, UI events, layout, render, container ticks) plug in with phase hooks.
class Engine {
public:
    using PhaseHook = std::function<void()>;

    // Runs one frame of `deltaSeconds` (unscaled) through the phases of FramePhase. Not re-entrant: a
    // Step from inside a frame is refused (logged). `realSeconds` is how long the frame really took when
    // the backend capped its delta (the realtime clock counts it in full).
    static void Step(float deltaSeconds, float realSeconds);
    static void Step(float deltaSeconds) { Step(deltaSeconds, deltaSeconds); }

    // Hooks of a phase run in ascending `order`, then in the order added. Those with a negative order
    // run before the phase's own work (Start/Update, task resumption, destroys), the others after it.
    // `owner` only serves RemovePhaseHooks. Adding or removing during a frame is safe; a hook added
    // during its own phase first runs in the next frame.
    static void AddPhaseHook(FramePhase phase, const void* owner, PhaseHook hook, int order = 0);
    static void RemovePhaseHooks(const void* owner);
    static bool HasPhaseHook(const void* owner);

    // The phase being run, or nullopt outside Step.
    static std::optional<FramePhase> currentPhase();

    // The application's end: OnApplicationQuit on every component of an object active in the
    // hierarchy, then the active scene and the surviving objects' scene are left (unload hooks, then
    // OnDisable/OnDestroy). Afterwards the engine holds two empty scenes again.
    static void Shutdown();

    // Back to the start-up state without running any hook: every object is freed, every task stopped,
    // scene and template registries, phase hooks, time and queues cleared. Then the reset handlers run.
    // For tests (the EngineHarness calls it); not for use inside a frame.
    static void Reset();
    // Lets another layer clear its own global state on Reset. Kept across resets.
    static void AddResetHandler(std::function<void()> handler);
};

} // namespace engine
