#include "engine/platform/ApplicationPause.h"

#include "engine/base/Log.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct PauseHookEntry {
    const void* owner = nullptr;
    ApplicationPause::Hook hook;
};

struct PauseState {
    std::mutex mutex;
    std::vector<PauseHookEntry> hooks;
    bool paused = false;
};

PauseState& State() {
    static PauseState state;
    return state;
}

} // namespace

void ApplicationPause::AddHook(const void* owner, Hook hook) {
    if (!hook) {
        return;
    }
    PauseState& state = State();
    std::lock_guard lock(state.mutex);
    state.hooks.push_back({owner, std::move(hook)});
}

void ApplicationPause::RemoveHooks(const void* owner) {
    PauseState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.hooks, [owner](const PauseHookEntry& entry) { return entry.owner == owner; });
}

bool ApplicationPause::HasHook(const void* owner) {
    PauseState& state = State();
    std::lock_guard lock(state.mutex);
    for (const PauseHookEntry& entry : state.hooks) {
        if (entry.owner == owner) {
            return true;
        }
    }
    return false;
}

void ApplicationPause::Notify(bool paused) {
    PauseState& state = State();
    std::vector<PauseHookEntry> hooks;
    {
        std::lock_guard lock(state.mutex);
        if (state.paused == paused) {
            return;
        }
        state.paused = paused;
        // Run a copy outside the lock, so a hook may add or remove hooks.
        hooks = state.hooks;
    }
    for (const PauseHookEntry& entry : hooks) {
        try {
            entry.hook(paused);
        } catch (const std::exception& exception) {
            Log::Exception(std::string("Application pause hook failed: ") + exception.what());
        } catch (...) {
            Log::Exception("Application pause hook failed");
        }
    }
}

bool ApplicationPause::isPaused() {
    PauseState& state = State();
    std::lock_guard lock(state.mutex);
    return state.paused;
}

void ApplicationPause::ResetToDefaults() {
    PauseState& state = State();
    std::lock_guard lock(state.mutex);
    state.hooks.clear();
    state.paused = false;
}

} // namespace engine
