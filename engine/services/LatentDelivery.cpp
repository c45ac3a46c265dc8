#include "engine/services/LatentDelivery.h"

#include "engine/platform/MainThreadDispatcher.h"

#include <utility>

namespace engine {

LatentDelivery::LatentDelivery() : _state(std::make_shared<State>()) {}

LatentDelivery::~LatentDelivery() {
    CancelAll();
}

void LatentDelivery::Post(std::chrono::milliseconds latency, std::function<void()> action) {
    if (!action) {
        return;
    }
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(_state->mutex);
        generation = _state->generation;
    }
    // The dispatched action holds the state, not this object: it may run after the service is gone.
    auto deliver = [state = _state, generation, action = std::move(action)]() mutable {
        {
            std::lock_guard lock(state->mutex);
            if (state->generation != generation) {
                return;
            }
        }
        action();
    };
    if (latency <= std::chrono::milliseconds::zero()) {
        MainThreadDispatcher::Enqueue(std::move(deliver));
        return;
    }

    JoinFinished();
    auto done = std::make_shared<bool>(false);
    std::thread thread([state = _state, generation, latency, done, deliver = std::move(deliver)]() mutable {
        bool cancelled = false;
        {
            std::unique_lock lock(state->mutex);
            cancelled = state->wake.wait_for(lock, latency, [&] { return state->generation != generation; });
            *done = true;
        }
        if (!cancelled) {
            MainThreadDispatcher::Enqueue(std::move(deliver));
        }
    });
    std::lock_guard lock(_waitersMutex);
    _waiters.push_back({std::move(thread), std::move(done)});
}

void LatentDelivery::CancelAll() {
    {
        std::lock_guard lock(_state->mutex);
        ++_state->generation;
    }
    _state->wake.notify_all();
    std::vector<Waiter> waiters;
    {
        std::lock_guard lock(_waitersMutex);
        waiters.swap(_waiters);
    }
    for (Waiter& waiter : waiters) {
        if (waiter.thread.joinable()) {
            waiter.thread.join();
        }
    }
}

void LatentDelivery::JoinFinished() {
    std::vector<Waiter> finished;
    {
        std::lock_guard lock(_waitersMutex);
        std::lock_guard stateLock(_state->mutex);
        for (auto it = _waiters.begin(); it != _waiters.end();) {
            if (*it->done) {
                finished.push_back(std::move(*it));
                it = _waiters.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Waiter& waiter : finished) {
        waiter.thread.join();
    }
}

} // namespace engine
