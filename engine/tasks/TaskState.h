#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class TaskRunner;

namespace detail {

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until, While, EndOfFrame };

// One started task: the root coroutine frame (which owns the frames of the sub-tasks it awaits), the
// innermost frame that is suspended, and what it waits for. Owned by its runner and, while waiting, by
// the scheduler's queue; handles only watch it.
class TaskState : public std::enable_shared_from_this<TaskState> {
public:
    TaskState(std::coroutine_handle<> root, std::uint64_t order, TaskRunner* runner);
    ~TaskState();
    TaskState(const TaskState&) = delete;
    TaskState& operator=(const TaskState&) = delete;

    // Runs the suspended frame up to its next await (or its end). Ends the task when it finished, threw
    // or was stopped meanwhile.
    void Resume();
    // Takes effect at once: a suspended task is destroyed now and never resumes; a task that is running
    // (stopped from its own body) ends at its next await.
    void Stop();

    // Called from an await inside the task: records the wait and queues it with the scheduler. Does
    // nothing when the task was stopped, so it ends at this await.
    void Suspend(std::coroutine_handle<> leaf, WaitKind kind, double seconds = 0.0,
                 std::function<bool()> predicate = {});
    // Checked by the scheduler in its phase; may run the predicate (a throwing predicate ends the task).
    bool IsDue(int frame, double time, double realtime);

    bool IsRunning() const { return !_finished && !_stopped; }
    bool finished() const { return _finished; }
    bool stopped() const { return _stopped; }
    bool executing() const { return _executing; }
    std::uint64_t order() const { return _order; }
    WaitKind waitKind() const { return _wait; }
    TaskRunner* runner() const { return _runner; }
    void DetachRunner() { _runner = nullptr; }
    void SetLeaf(std::coroutine_handle<> leaf) { _leaf = leaf; }

private:
    void Finish();

    std::coroutine_handle<> _root;
    std::coroutine_handle<> _leaf;
    std::uint64_t _order = 0;
    TaskRunner* _runner = nullptr;
    bool _executing = false;
    bool _stopped = false;
    bool _finished = false;

    WaitKind _wait = WaitKind::None;
    int _notBeforeFrame = 0;
    double _target = 0.0;
    std::function<bool()> _predicate;
};

} // namespace detail
} // namespace engine
