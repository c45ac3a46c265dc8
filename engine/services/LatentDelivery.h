#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// How a stand-in SDK answers: after a latency, on the main loop. Each action waits on a thread of its
// own, then goes to the MainThreadDispatcher (a zero latency posts it at once). CancelAll drops what is
// still waiting and what was posted but has not run yet, so a reset service never calls back.
class LatentDelivery {
public:
    LatentDelivery();
    ~LatentDelivery();
    LatentDelivery(const LatentDelivery&) = delete;
    LatentDelivery& operator=(const LatentDelivery&) = delete;

    void Post(std::chrono::milliseconds latency, std::function<void()> action);
    // Waits for the waiting threads (they wake at once) and drops every pending action.
    void CancelAll();

private:
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::uint64_t generation = 0;
    };
    struct Waiter {
        std::thread thread;
        std::shared_ptr<bool> done;
    };

    void JoinFinished();

    std::shared_ptr<State> _state;
    std::mutex _waitersMutex;
    std::vector<Waiter> _waiters;
};

} // namespace engine
