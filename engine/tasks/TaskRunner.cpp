#include "engine/tasks/TaskRunner.h"

#include "engine/tasks/TaskScheduler.h"

#include <algorithm>

namespace engine {

TaskRunner::~TaskRunner() {
    StopAll();
}

TaskHandle TaskRunner::StartTask(Task task) {
    if (!task) {
        return {};
    }
    Task::Handle handle = task.Release();
    auto state = std::make_shared<detail::TaskState>(handle, TaskScheduler::NextOrder(), this);
    handle.promise()._state = state.get();
    Prune();
    _tasks.push_back(state);
    state->Resume();
    return TaskHandle(state);
}

void TaskRunner::StopTask(TaskHandle& handle) {
    handle.Stop();
    handle = {};
}

void TaskRunner::StopAll() {
    // A stopped frame's destructors may start new tasks here; those are stopped in the next round.
    for (int round = 0; round < 8 && !_tasks.empty(); ++round) {
        std::vector<std::shared_ptr<detail::TaskState>> tasks = std::move(_tasks);
        _tasks.clear();
        for (const auto& state : tasks) {
            state->DetachRunner();
            state->Stop();
        }
    }
}

std::size_t TaskRunner::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tasks.begin(), _tasks.end(), [](const auto& state) { return state->IsRunning(); }));
}

void TaskRunner::Prune() {
    // Amortised: ended tasks are dropped only when the list has doubled since the last sweep.
    if (_tasks.size() < _pruneAt) {
        return;
    }
    std::erase_if(_tasks, [](const auto& state) { return !state->IsRunning() && !state->executing(); });
    _pruneAt = std::max<std::size_t>(16, _tasks.size() * 2);
}

} // namespace engine
