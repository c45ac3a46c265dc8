#include "engine/scene/Engine.h"

#include "engine/base/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Time.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace {

struct HookEntry {
    FramePhase phase = FramePhase::Time;
    const void* owner = nullptr;
    Engine::PhaseHook hook;
    int order = 0;
    bool removed = false;
};

struct EngineState {
    // Sorted by (phase, order), stable in the order added.
    std::vector<std::shared_ptr<HookEntry>> hooks;
    std::vector<std::function<void()>> resetHandlers;
    std::optional<FramePhase> phase;
    bool stepping = false;
};

EngineState& State() {
    static EngineState state;
    return state;
}

void RunHooks(FramePhase phase, bool beforeWork) {
    std::vector<std::shared_ptr<HookEntry>> hooks;
    for (const auto& entry : State().hooks) {
        if (entry->phase == phase && (entry->order < 0) == beforeWork) {
            hooks.push_back(entry);
        }
    }
    for (const auto& entry : hooks) {
        if (entry->removed) {
            continue;
        }
        try {
            entry->hook();
        } catch (const std::exception& e) {
            Log::Exception(std::string("Exception in frame phase hook: ") + e.what());
        } catch (...) {
            Log::Exception("Exception in frame phase hook: unknown exception");
        }
    }
}

template <class Work>
void RunPhase(FramePhase phase, Work&& work) {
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
        SceneManager::ProcessPendingLoad();
    });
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
    TaskScheduler::BeginEndOfFrame();
    RunPhase(FramePhase::EndOfFrame, [] { TaskScheduler::RunEndOfFramePhase(); });
    RunPhase(FramePhase::Destroy, [] { detail::Lifecycle::RunDestroys(); });
    state.phase.reset();
    state.stepping = false;
}

void Engine::AddPhaseHook(FramePhase phase, const void* owner, PhaseHook hook, int order) {
    if (!hook) {
        return;
    }
    auto entry = std::make_shared<HookEntry>(HookEntry{phase, owner, std::move(hook), order, false});
    auto& hooks = State().hooks;
    auto at = std::upper_bound(hooks.begin(), hooks.end(), entry, [](const auto& a, const auto& b) {
        return a->phase != b->phase ? a->phase < b->phase : a->order < b->order;
    });
    hooks.insert(at, std::move(entry));
}

void Engine::RemovePhaseHooks(const void* owner) {
    std::erase_if(State().hooks, [&](const auto& entry) {
        if (entry->owner != owner) {
            return false;
        }
        entry->removed = true;
        return true;
    });
}

bool Engine::HasPhaseHook(const void* owner) {
    const auto& hooks = State().hooks;
    return std::any_of(hooks.begin(), hooks.end(), [&](const auto& entry) { return entry->owner == owner; });
}

std::optional<FramePhase> Engine::currentPhase() {
    return State().phase;
}

void Engine::Shutdown() {
    detail::Lifecycle::RunApplicationQuit();
    SceneManager::UnloadAll();
    detail::Lifecycle::Reset();
}

void Engine::Reset() {
    EngineState& state = State();
    for (const auto& entry : state.hooks) {
        entry->removed = true;
    }
    state.hooks.clear();
    state.phase.reset();
    state.stepping = false;
    detail::Lifecycle::Reset();
    // Objects first: their runners stop their own tasks; then whatever else still waits.
    SceneManager::Reset();
    detail::Lifecycle::Reset();
    TaskScheduler::Reset();
    Templates::Clear();
    Resources::Reset();
    Time::Reset();
    for (const auto& handler : state.resetHandlers) {
        try {
            handler();
        } catch (const std::exception& e) {
            Log::Exception(std::string("Exception in engine reset handler: ") + e.what());
        } catch (...) {
            Log::Exception("Exception in engine reset handler: unknown exception");
        }
    }
}

void Engine::AddResetHandler(std::function<void()> handler) {
    if (handler) {
        State().resetHandlers.push_back(std::move(handler));
    }
}

} // namespace engine
