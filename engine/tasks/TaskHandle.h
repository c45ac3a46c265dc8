#pragma once

#include <memory>

namespace engine {

namespace detail {
class TaskState;
}

// A watch on a started task. Copyable; it never keeps the task alive. A default handle, and the handle
// of a task that ended (also in its first step) or was stopped, reads as not running.
class TaskHandle {
public:
    TaskHandle() = default;

    bool IsRunning() const;
    // Same as TaskRunner::StopTask without clearing the handle. Safe to call from inside the task.
    void Stop() const;

    friend bool operator==(const TaskHandle& a, const TaskHandle& b) {
        return !a._state.owner_before(b._state) && !b._state.owner_before(a._state);
    }

private:
    friend class TaskRunner;
    explicit TaskHandle(std::weak_ptr<detail::TaskState> state) : _state(std::move(state)) {}

    std::weak_ptr<detail::TaskState> _state;
};

} // namespace engine
