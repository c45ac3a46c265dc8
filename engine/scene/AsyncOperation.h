#pragma once

#include <memory>

namespace engine {

namespace detail {

struct AsyncOperationState {
    bool done = false;
    float progress = 0.0f;
};

} // namespace detail

// Progress of an asynchronous engine operation (a scene load). Copies watch the same operation. A
// default one reads as done.
class AsyncOperation {
public:
    AsyncOperation()
        : _state(std::make_shared<detail::AsyncOperationState>(detail::AsyncOperationState{true, 1.0f})) {}

    bool isDone() const { return _state->done; }
    // 0 when requested, 1 when done.
    float progress() const { return _state->progress; }

private:
    friend class SceneManager;

    explicit AsyncOperation(std::shared_ptr<detail::AsyncOperationState> state) : _state(std::move(state)) {}

    std::shared_ptr<detail::AsyncOperationState> _state;
};

} // namespace engine
