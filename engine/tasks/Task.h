#pragma once

#include "engine/tasks/Awaitables.h"
#include "engine/tasks/TaskState.h"

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

namespace detail {
class SubTaskAwaiter;
struct FinalAwaiter;
} // namespace detail

// A frame-stepped task: any coroutine returning Task.
//
//     Task FadeOut(float seconds) {
//         while (...) { ...; co_await NextFrame{}; }
//         co_await WaitForSeconds{seconds};
//         co_await Blink();   // a sub-task: runs now and resumes this one when it ends
//     }
//
// Calling the function only creates the frame; a TaskRunner starts it (running its body at once up to
// the first await). A Task that is never started is destroyed with the Task object.
class [[nodiscard]] Task {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    // False for a default-constructed or moved-from Task.
    explicit operator bool() const { return static_cast<bool>(_handle); }

private:
    friend class TaskRunner;
    friend class detail::SubTaskAwaiter;

    explicit Task(Handle handle) : _handle(handle) {}
    Handle Release() { return std::exchange(_handle, {}); }

    Handle _handle;
};

namespace detail {

// The suspension behind NextFrame, WaitForSeconds and the other waits.
class WaitAwaiter {
public:
    WaitAwaiter(TaskState* state, WaitKind kind, double seconds = 0.0, std::function<bool()> predicate = {})
        : _state(state), _kind(kind), _seconds(seconds), _predicate(std::move(predicate)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        _state->Suspend(handle, _kind, _seconds, std::move(_predicate));
    }
    void await_resume() const noexcept {}

private:
    TaskState* _state;
    WaitKind _kind;
    double _seconds;
    std::function<bool()> _predicate;
};

// `co_await someTask()`: the sub-task runs at once under the same task (same runner, stopped with it);
// the caller resumes in the phase in which the sub-task ends, or in the next frame when the sub-task
// already ended in its first step. An exception that leaves the sub-task is rethrown in the caller.
class SubTaskAwaiter {
public:
    explicit SubTaskAwaiter(Task task) : _task(std::move(task)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle parent);
    void await_resume();

private:
    Task _task;
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Task::Handle handle) noexcept;
    void await_resume() const noexcept {}
};

} // namespace detail

class Task::promise_type {
public:
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    detail::FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;

    detail::WaitAwaiter await_transform(NextFrame) { return {_state, detail::WaitKind::NextFrame}; }
    detail::WaitAwaiter await_transform(EndOfFrame) { return {_state, detail::WaitKind::EndOfFrame}; }
    detail::WaitAwaiter await_transform(WaitForSeconds wait) {
        return {_state, detail::WaitKind::Seconds, wait.seconds};
    }
    detail::WaitAwaiter await_transform(WaitForSecondsRealtime wait) {
        return {_state, detail::WaitKind::SecondsRealtime, wait.seconds};
    }
    detail::WaitAwaiter await_transform(WaitUntil wait) {
        return {_state, detail::WaitKind::Until, 0.0, std::move(wait.predicate)};
    }
    detail::WaitAwaiter await_transform(WaitWhile wait) {
        return {_state, detail::WaitKind::While, 0.0, std::move(wait.predicate)};
    }
    detail::SubTaskAwaiter await_transform(Task&& task) { return detail::SubTaskAwaiter(std::move(task)); }

private:
    friend class TaskRunner;
    friend class detail::SubTaskAwaiter;
    friend struct detail::FinalAwaiter;

    detail::TaskState* _state = nullptr;
    // Set on a sub-task: the frame that awaits it.
    std::coroutine_handle<> _continuation;
    std::exception_ptr _exception;
    // True while a sub-task runs its first step inside the caller's co_await.
    bool _inlineStep = false;
};

} // namespace engine
