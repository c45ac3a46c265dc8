#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// One thread of a stand-in SDK that runs its answers when they are due, in due order (equal times in
// posting order): the service's "own thread" that real SDKs call back on.
class TimedDelivery {
public:
    TimedDelivery();
    ~TimedDelivery();
    TimedDelivery(const TimedDelivery&) = delete;
    TimedDelivery& operator=(const TimedDelivery&) = delete;

    // Any thread, the delivery thread included.
    void Post(std::chrono::milliseconds latency, std::function<void()> action);
    // Blocks until nothing that is due now is waiting or running. Not from the delivery thread.
    void WaitIdle();
    // Drops what waits and waits for an answer that is running. Not from the delivery thread.
    void CancelAll();

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due;
        std::uint64_t order = 0;
        std::function<void()> action;
    };

    void Run();
    bool DueWaiting(Clock::time_point now) const;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::vector<Pending> _pending;
    std::uint64_t _nextOrder = 0;
    bool _running = false;
    bool _stop = false;
    std::thread _thread;
};

} // namespace engine
