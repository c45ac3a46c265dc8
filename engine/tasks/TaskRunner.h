#pragma once

#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Owns started tasks. Destroying the runner stops every task it still runs. Components carry one
// (Component::StartTask); anything else that hosts tasks can hold one as a member.
class TaskRunner {
public:
    TaskRunner() = default;
    ~TaskRunner();
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // Runs the task's body at once up to its first await. An empty Task gives a not-running handle.
    // The runner must not be touched by the caller after this returns when the task's first step may
    // have destroyed the runner's host.
    TaskHandle StartTask(Task task);
    // Stops the task (whichever runner started it) and clears the handle.
    void StopTask(TaskHandle& handle);
    void StopAll();

    std::size_t runningCount() const;

private:
    void Prune();

    std::vector<std::shared_ptr<detail::TaskState>> _tasks;
    std::size_t _pruneAt = 16;
};

} // namespace engine
