#pragma once

#include <atomic>

namespace engine {

namespace detail {
class HttpWorker;
}

// A bounded set of requests: at most limit() of them transfer at once, the others wait, and a freed place
// goes to the waiting request of the lowest priority value (first come first within one value) on the
// client's transfer thread, at once, not at the next frame. Requests join a lane through
// HttpRequestOptions::lane. Thread-safe.
class HttpLane {
public:
    explicit HttpLane(int limit = 1) { SetLimit(limit); }

    // Below 1 is taken as 1: a lane that admits nothing would keep its requests for ever.
    void SetLimit(int limit) { _limit.store(limit > 0 ? limit : 1, std::memory_order_relaxed); }
    int limit() const { return _limit.load(std::memory_order_relaxed); }
    // Requests transferring now, and waiting for a place.
    int running() const { return _running.load(std::memory_order_relaxed); }
    int waiting() const { return _waiting.load(std::memory_order_relaxed); }

private:
    friend class detail::HttpWorker;

    std::atomic<int> _limit{1};
    std::atomic<int> _running{0};
    std::atomic<int> _waiting{0};
};

} // namespace engine
