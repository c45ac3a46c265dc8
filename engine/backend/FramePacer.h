#pragma once

#include <chrono>

namespace engine {

// Keeps a real-time loop at its target frame rate: Wait sleeps until the next frame is due. A loop
// that fell far behind starts counting again instead of rushing to catch up.
class FramePacer {
public:
    explicit FramePacer(double framesPerSecond);

    void Wait();

private:
    std::chrono::steady_clock::duration _interval;
    std::chrono::steady_clock::time_point _next;
};

} // namespace engine
