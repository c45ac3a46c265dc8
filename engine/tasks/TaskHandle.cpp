/*
 * Each call locks the weak reference first, so a task already freed reads as not running and
 * ignores Stop.
 */
#include "engine/tasks/TaskHandle.h"

#include "engine/tasks/TaskState.h"

namespace engine {

bool TaskHandle::IsRunning() const {
    const std::shared_ptr<detail::TaskState> state = _state.lock();
    return state && state->IsRunning();
}

void TaskHandle::Stop() const {
    if (const std::shared_ptr<detail::TaskState> state = _state.lock()) {
        state->Stop();
    }
}

} // namespace engine
