/*
 * Sleeps until a due time that moves on by whole intervals, so a late wake-up does not add up over
 * the frames.
 */
#include "engine/backend/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(double framesPerSecond)
    : _interval(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(1.0 / (framesPerSecond > 0.0 ? framesPerSecond : 60.0)))),
      _next(std::chrono::steady_clock::now() + _interval) {}

void FramePacer::Wait() {
    const auto now = std::chrono::steady_clock::now();
    if (now < _next) {
        std::this_thread::sleep_until(_next);
        _next += _interval;
    } else if (now - _next > _interval * 4) {
        // More than four intervals late, about 67 ms at 60 frames per second, the missed frames
        // are dropped.
        _next = now + _interval;
    } else {
        _next += _interval;
    }
}

} // namespace engine
