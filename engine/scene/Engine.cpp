/*
 * Drives a frame through its phases in a fixed order and holds the hooks and reset handlers that
 * other layers register. Each phase runs its negative-order hooks, its own work, then the
 * remaining hooks. All of this shares one EngineState, whose stepping flag refuses a nested Step
 * and whose phase is what currentPhase reports. Shutdown leaves the scenes with their hooks run,
 * while Reset clears the engine and then runs the registered handlers.
 */
#include "engine/scene/Engine.h"

#include "engine/base/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SubscriberList.h"
#include "engine/scene/Templates.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Time.h"

#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace {

// Both arrays are indexed by the numeric value of FramePhase.
struct EngineState {
    // Per phase: the hooks with a negative order (before the phase's work) and the others (after).
    std::array<SubscriberList<Engine::PhaseHook>, FramePhaseCount> hooksBefore;
    std::array<SubscriberList<Engine::PhaseHook>, FramePhaseCount> hooksAfter;
    std::vector<std::function<void()>> resetHandlers;
    std::vector<std::function<void()>> runStateResets;
    std::optional<FramePhase> phase;
    bool stepping = false;
};

// Built on first use, so a registration made during static initialization already finds it
// constructed.
EngineState& State() {
    static EngineState state;
    return state;
}

// A throwing hook or reset is logged; the others still run.
void CallLogged(const std::function<void()>& call, const char* what) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(std::string(what) + e.what());
    } catch (...) {
        Log::Exception(std::string(what) + "unknown exception");
    }
}

void RunHooks(FramePhase phase, bool beforeWork) {
    EngineState& state = State();
    auto& hooks = (beforeWork ? state.hooksBefore : state.hooksAfter)[static_cast<std::size_t>(phase)];
    hooks.ForEach([](Engine::PhaseHook& hook) { CallLogged(hook, "Exception in frame phase hook: "); });
}

// The live vector is passed by reference and its size read again every turn: with 3 resets, one
// registered by the third lands at index 3 and runs in this same pass.
void RunResets(const std::vector<std::function<void()>>& resets) {
    // A reset may register another (a singleton made while resetting): walk by index, call a copy.
    for (std::size_t i = 0; i < resets.size(); ++i) {
        // Registering can reallocate the vector, which would destroy the function object in the
        // middle of its own call.
        const std::function<void()> reset = resets[i];
        CallLogged(reset, "Exception in engine reset handler: ");
    }
}

template <class Work>
void RunPhase(FramePhase phase, Work&& work) {
    // Set before the first hook, so hooks on both sides of the work see this phase.
    State().phase = phase;
    RunHooks(phase, true);
    work();
    RunHooks(phase, false);
}

} // namespace

void Engine::Step(float deltaSeconds, float realSeconds) {
    EngineState& state = State();
    if (state.stepping) {
        Log::Error("Engine::Step was called inside a frame; ignored");
        return;
    }
    state.stepping = true;
    RunPhase(FramePhase::Time, [&] {
        Time::Advance(deltaSeconds, realSeconds);
        // Handled once the clock has moved and before Input, so a load processed here comes ahead
        // of this frame's RunStarts.
        SceneManager::ProcessPendingLoad();
    });
    // Phases with empty work exist for their hooks alone.
    RunPhase(FramePhase::Input, [] {});
    RunPhase(FramePhase::UIEvents, [] {});
    RunPhase(FramePhase::Update, [] {
        detail::Lifecycle::RunStarts();
        detail::Lifecycle::RunUpdates();
    });
    RunPhase(FramePhase::Tasks, [] { TaskScheduler::RunTaskPhase(); });
    RunPhase(FramePhase::LateUpdate, [] { detail::Lifecycle::RunLateUpdates(); });
    RunPhase(FramePhase::Layout, [] {});
    RunPhase(FramePhase::Render, [] {});
    // Comes before the EndOfFrame hooks, even the negative-order ones; currentPhase still reads
    // Render here.
    TaskScheduler::BeginEndOfFrame();
    RunPhase(FramePhase::EndOfFrame, [] { TaskScheduler::RunEndOfFramePhase(); });
    RunPhase(FramePhase::Destroy, [] { detail::Lifecycle::RunDestroys(); });
    state.phase.reset();
    state.stepping = false;
}

Subscription Engine::AddPhaseHook(FramePhase phase, PhaseHook hook, int order) {
    if (!hook) {
        return {};
    }
    EngineState& state = State();
    // Order -1 goes to hooksBefore, 0 and above to hooksAfter.
    auto& hooks = (order < 0 ? state.hooksBefore : state.hooksAfter)[static_cast<std::size_t>(phase)];
    return hooks.Add(std::move(hook), nullptr, order);
}

std::optional<FramePhase> Engine::currentPhase() {
    return State().phase;
}

void Engine::Shutdown() {
    // Quit hooks need the objects still in place, so they run before the scenes are unloaded.
    detail::Lifecycle::RunApplicationQuit();
    SceneManager::UnloadAll();
    detail::Lifecycle::Reset();
}

void Engine::Reset() {
    EngineState& state = State();
    for (std::size_t i = 0; i < state.hooksBefore.size(); ++i) {
        state.hooksBefore[i].Clear();
        state.hooksAfter[i].Clear();
    }
    state.phase.reset();
    state.stepping = false;
    detail::Lifecycle::Reset();
    // Objects first: their runners stop their own tasks; then whatever else still waits.
    SceneManager::Reset();
    // Repeated so that nothing Lifecycle recorded while the objects were freed carries over.
    detail::Lifecycle::Reset();
    TaskScheduler::Reset();
    Templates::Clear();
    Resources::Reset();
    Time::Reset();
    // Handlers run after the engine's own state is cleared, and the lists themselves are kept for
    // the next Reset.
    RunResets(state.resetHandlers);
    ResetRunState();
}

void Engine::AddResetHandler(std::function<void()> handler) {
    if (handler) {
        State().resetHandlers.push_back(std::move(handler));
    }
}

void Engine::AddRunStateReset(std::function<void()> reset) {
    if (reset) {
        State().runStateResets.push_back(std::move(reset));
    }
}

void Engine::ResetRunState() {
    RunResets(State().runStateResets);
}

} // namespace engine
