#pragma once

#include "engine/base/TimeSpan.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Answers of a stand-in SDK that are due after a latency measured on DateTime::UtcNow, so a test's fake
// wall clock (which moves with the frames) decides when they arrive and no thread sleeps. A pump action
// on the MainThreadDispatcher looks at the due answers once a frame, runs them in due order (equal due
// times in posting order) and queues itself again while answers are waiting. CancelAll drops them all.
// Only the dispatcher is needed: no backend hook, no thread.
class ClockedDelivery {
public:
    ClockedDelivery();
    ~ClockedDelivery();
    ClockedDelivery(const ClockedDelivery&) = delete;
    ClockedDelivery& operator=(const ClockedDelivery&) = delete;

    // Any thread. A latency of zero or less is due at the next drain.
    void Post(TimeSpan latency, std::function<void()> action);
    void CancelAll();
    std::size_t pendingCount() const;

private:
    struct Pending {
        int64_t dueTicks = 0;
        std::uint64_t order = 0;
        std::function<void()> action;
    };
    struct State {
        std::mutex mutex;
        std::vector<Pending> pending;
        std::uint64_t nextOrder = 0;
        // Only the latest pump works; older ones still queued return at once. Every Post queues a new
        // one, so answers keep flowing even after someone emptied the dispatcher's queue.
        std::uint64_t activePump = 0;
    };

    static void Pump(const std::shared_ptr<State>& state, std::uint64_t pump);
    static void QueuePump(const std::shared_ptr<State>& state, std::uint64_t pump);

    std::shared_ptr<State> _state;
};

} // namespace engine
