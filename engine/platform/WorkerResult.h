#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// The outcome of work run on the worker pool, polled from the main thread once a frame. Copies share
// one outcome. A default-constructed result is not valid and never becomes done.
template <class T>
class WorkerResult {
public:
    WorkerResult() = default;

    bool IsValid() const { return _state != nullptr; }
    bool IsDone() const {
        if (!_state) {
            return false;
        }
        std::lock_guard lock(_state->mutex);
        return _state->status != Status::Pending;
    }
    bool IsFailed() const {
        if (!_state) {
            return false;
        }
        std::lock_guard lock(_state->mutex);
        return _state->status == Status::Failed;
    }
    // The failure's text; empty while pending or after success.
    std::string Error() const {
        if (!_state) {
            return {};
        }
        std::lock_guard lock(_state->mutex);
        return _state->error;
    }
    // The value, once: nullopt while pending, after a failure, and on every later call.
    template <class U = T>
    requires(!std::is_void_v<U>) std::optional<U> Take() {
        if (!_state) {
            return std::nullopt;
        }
        std::lock_guard lock(_state->mutex);
        if (_state->status != Status::Completed) {
            return std::nullopt;
        }
        return std::exchange(_state->value, std::nullopt);
    }

    // Completion side; the pool calls these from its threads.
    static WorkerResult MakePending() {
        WorkerResult result;
        result._state = std::make_shared<State>();
        return result;
    }
    template <class... Value>
    void Complete(Value&&... value) const {
        std::lock_guard lock(_state->mutex);
        if constexpr (!std::is_void_v<T>) {
            _state->value.emplace(std::forward<Value>(value)...);
        }
        _state->status = Status::Completed;
    }
    void Fail(std::string error) const {
        std::lock_guard lock(_state->mutex);
        _state->error = std::move(error);
        _state->status = Status::Failed;
    }

private:
    enum class Status { Pending, Completed, Failed };
    struct Empty {};
    using Stored = std::conditional_t<std::is_void_v<T>, Empty, T>;
    struct State {
        std::mutex mutex;
        Status status = Status::Pending;
        std::optional<Stored> value;
        std::string error;
    };

    std::shared_ptr<State> _state;
};

} // namespace engine
