#include "engine/tasks/Task.h"

#include "engine/base/Log.h"

#include <string>

namespace engine {

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Task::~Task() {
    if (_handle) {
        _handle.destroy();
    }
}

void Task::promise_type::unhandled_exception() noexcept {
    if (_continuation) {
        // The awaiting task gets it back from its co_await.
        _exception = std::current_exception();
        return;
    }
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("Exception in task: ") + e.what());
    } catch (...) {
        Log::Exception("Exception in task: unknown exception");
    }
}

namespace detail {

void SubTaskAwaiter::await_suspend(Task::Handle parent) {
    TaskState* state = parent.promise()._state;
    if (!_task) {
        // Nothing to run: behaves as a sub-task that already ended.
        state->Suspend(parent, WaitKind::NextFrame);
        return;
    }
    Task::Handle sub = _task._handle;
    Task::promise_type& promise = sub.promise();
    promise._state = state;
    promise._continuation = parent;
    promise._inlineStep = true;
    state->SetLeaf(sub);
    sub.resume();
    promise._inlineStep = false;
    if (sub.done()) {
        state->Suspend(parent, WaitKind::NextFrame);
    }
}

void SubTaskAwaiter::await_resume() {
    if (_task._handle && _task._handle.promise()._exception) {
        std::rethrow_exception(_task._handle.promise()._exception);
    }
}

std::coroutine_handle<> FinalAwaiter::await_suspend(Task::Handle handle) noexcept {
    Task::promise_type& promise = handle.promise();
    // A sub-task that ends in a later step hands control straight back to its caller, so the caller
    // continues in the same phase. One that ends in its first step returns into the caller's co_await.
    if (promise._continuation && !promise._inlineStep && promise._state && !promise._state->stopped()) {
        promise._state->SetLeaf(promise._continuation);
        return promise._continuation;
    }
    return std::noop_coroutine();
}

} // namespace detail
} // namespace engine
