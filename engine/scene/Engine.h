#pragma once

#include "engine/scene/FramePhase.h"
#include "engine/scene/Subscription.h"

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
    // The hook stays while its token is kept; Reset removes every hook (the token then reads as
    // unsubscribed). Adding or removing during a frame is safe; a hook added during its own phase first
    // runs in the next frame.
    static Subscription AddPhaseHook(FramePhase phase, PhaseHook hook, int order = 0);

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
    // Lets another layer clear its own run-wide state on Reset (a singleton registers its reset when it
    // is first made). Kept across resets; handlers run in the order added.
    static void AddResetHandler(std::function<void()> handler);

    // The run-wide state of the layers above (singletons, static run state) registers here when it is
    // first made, instead of in a list kept by hand. ResetRunState runs these resets only (tests and
    // benches between runs of the game in one process); Reset runs them too, after its own handlers.
    static void AddRunStateReset(std::function<void()> reset);
    static void ResetRunState();
};

} // namespace engine
