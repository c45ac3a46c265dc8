/*
 * Keeps the paused flag and tells the registered hooks when it changes. Notify swaps the flag
 * first and runs the hooks only if the value differed, on the thread that called it.
 */
#include "engine/platform/ApplicationPause.h"

#include "engine/base/Log.h"
#include "engine/scene/SubscriberList.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <utility>

namespace engine {

namespace {

struct PauseState {
    SubscriberList<ApplicationPause::Hook, std::mutex> hooks;
    std::atomic<bool> paused = false;
};

PauseState& State() {
    static PauseState state;
    return state;
}

} // namespace

Subscription ApplicationPause::AddHook(Hook hook) {
    if (!hook) {
        return {};
    }
    return State().hooks.Add(std::move(hook));
}

void ApplicationPause::Notify(bool paused) {
    PauseState& state = State();
    // The exchange reads and writes in one step, so two equal reports arriving together run the
    // hooks once. Hooks already see the new value in isPaused().
    if (state.paused.exchange(paused) == paused) {
        return;
    }
    state.hooks.ForEach([paused](Hook& hook) {
        try {
            hook(paused);
        } catch (const std::exception& exception) {
            Log::Exception(std::string("Application pause hook failed: ") + exception.what());
        } catch (...) {
            Log::Exception("Application pause hook failed");
        }
    });
}

bool ApplicationPause::isPaused() {
    return State().paused.load();
}

void ApplicationPause::ResetToDefaults() {
    PauseState& state = State();
    state.hooks.Clear();
    // Set directly and not through Notify, so leaving the pause this way calls no hook.
    state.paused = false;
}

} // namespace engine
