#include "engine/tasks/TaskState.h"

#include "engine/base/Log.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Time.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

namespace engine::detail {

namespace {

// Accumulated frame deltas are rarely exact; a wait of n * delta must not slip by a frame.
constexpr double TimeEpsilon = 1e-5;

} // namespace

TaskState::TaskState(std::coroutine_handle<> root, std::uint64_t order, TaskRunner* runner)
    : _root(root), _leaf(root), _order(order), _runner(runner) {}

TaskState::~TaskState() {
    if (_root) {
        _root.destroy();
    }
}

void TaskState::Resume() {
    if (_finished || !_leaf) {
        return;
    }
    // The body may drop the last other owner (its runner's host destroyed from inside the task).
    std::shared_ptr<TaskState> keepAlive = shared_from_this();
    _executing = true;
    _wait = WaitKind::None;
    _predicate = {};
    std::coroutine_handle<> leaf = _leaf;
    leaf.resume();
    _executing = false;
    if (_stopped || _root.done()) {
        Finish();
    }
}

void TaskState::Stop() {
    if (_finished || _stopped) {
        return;
    }
    _stopped = true;
    if (!_executing) {
        Finish();
    }
}

void TaskState::Suspend(std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                        std::function<bool()> predicate) {
    _leaf = leaf;
    if (_stopped) {
        return;
    }
    if (!std::isfinite(seconds) || seconds < 0.0) {
        seconds = 0.0;
    }
    _wait = kind;
    const int frame = Time::frameCount();
    if (kind == WaitKind::EndOfFrame) {
        _notBeforeFrame = TaskScheduler::endOfFrameBegun() >= frame ? frame + 1 : frame;
    } else {
        _notBeforeFrame = frame + 1;
    }
    switch (kind) {
    case WaitKind::Seconds:
        _target = Time::timeAsDouble() + seconds;
        break;
    case WaitKind::SecondsRealtime:
        _target = Time::realtimeSinceStartupAsDouble() + seconds;
        break;
    case WaitKind::Until:
    case WaitKind::While:
        _predicate = std::move(predicate);
        break;
    default:
        break;
    }
    TaskScheduler::Enqueue(shared_from_this());
}

bool TaskState::IsDue(int frame, double time, double realtime) {
    if (!IsRunning() || frame < _notBeforeFrame) {
        return false;
    }
    switch (_wait) {
    case WaitKind::NextFrame:
    case WaitKind::EndOfFrame:
        return true;
    case WaitKind::Seconds:
        return time + TimeEpsilon >= _target;
    case WaitKind::SecondsRealtime:
        return realtime + TimeEpsilon >= _target;
    case WaitKind::Until:
    case WaitKind::While: {
        if (!_predicate) {
            return true;
        }
        bool value = false;
        bool failed = false;
        // The predicate is the task's own code: a Stop from inside it must not free it mid-call.
        _executing = true;
        try {
            value = _predicate();
        } catch (const std::exception& e) {
            failed = true;
            Log::Exception(std::string("Exception in task wait condition: ") + e.what());
        } catch (...) {
            failed = true;
            Log::Exception("Exception in task wait condition: unknown exception");
        }
        _executing = false;
        if (failed || _stopped) {
            _stopped = true;
            Finish();
            return false;
        }
        return _wait == WaitKind::Until ? value : !value;
    }
    case WaitKind::None:
        break;
    }
    return false;
}

void TaskState::Finish() {
    if (_finished) {
        return;
    }
    _finished = true;
    _wait = WaitKind::None;
    _leaf = {};
    std::coroutine_handle<> root = std::exchange(_root, {});
    std::function<bool()> predicate = std::move(_predicate);
    // Destroying the root frame destroys the sub-task frames it awaits; their locals' destructors may
    // run engine code, so the state is already consistent here.
    if (root) {
        root.destroy();
    }
}

} // namespace engine::detail
