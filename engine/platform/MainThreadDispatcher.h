#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Hands work from other threads (SDK callbacks, finished worker items) to the main thread. The frame loop
// drains it once a frame.
class MainThreadDispatcher {
public:
    // Safe from any thread.
    static void Enqueue(std::function<void()> action);
    // Runs, in order, the actions queued before the call; actions they enqueue wait for the next
    // Drain. A throwing action is logged and the rest still run. Returns how many ran.
    static std::size_t Drain();
    static std::size_t pendingCount();
    // Drops everything queued (tests, shutdown).
    static void Clear();
};

} // namespace engine
