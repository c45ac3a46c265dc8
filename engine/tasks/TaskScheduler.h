#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
class TaskState;
}

// The engine-wide queues of waiting tasks. Each queue is kept in task start order, so the tasks that
// resume in one phase run in the order in which they were started. A task that starts waiting while a
// phase is running is only looked at in a later run of that phase.
class TaskScheduler {
public:
    // Frame phase 5: tasks waiting for the next frame, seconds or a condition.
    static void RunTaskPhase();
    // Frame phase 9: tasks waiting for the end of the frame. BeginEndOfFrame marks the moment after
    // rendering: an end-of-frame wait begun from then on belongs to the next frame.
    static void BeginEndOfFrame();
    static void RunEndOfFramePhase();
    // The frame whose end-of-frame phase began last (0 before the first).
    static int endOfFrameBegun();

    static std::size_t waitingCount();

    // Stops every waiting task (its frame is destroyed). Not for use inside a frame.
    static void Reset();

    // Internal: start order of a new task; queueing of a task that began to wait.
    static std::uint64_t NextOrder();
    static void Enqueue(std::shared_ptr<detail::TaskState> state);
};

} // namespace engine
