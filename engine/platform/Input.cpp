/*
 * Keeps the multi-touch switch in one process-wide atomic that starts on, so any thread can read
 * or set it without a lock.
 */
#include "engine/platform/Input.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<bool>& MultiTouch() {
    static std::atomic<bool> enabled{true};
    return enabled;
}

} // namespace

bool Input::multiTouchEnabled() {
    return MultiTouch().load();
}

void Input::SetMultiTouchEnabled(bool enabled) {
    MultiTouch().store(enabled);
}

void Input::ResetToDefaults() {
    MultiTouch().store(true);
}

} // namespace engine
