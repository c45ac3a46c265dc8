/*
 * Passes callables from any thread to the one that drains them, through one process-wide vector
 * guarded by a mutex.
 */
#include "engine/platform/MainThreadDispatcher.h"

#include "engine/base/Log.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

std::mutex& QueueMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

} // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    // An empty std::function would throw bad_function_call when run, so it is never queued.
    if (!action) {
        return;
    }
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(action));
}

std::size_t MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(QueueMutex());
        // The swap leaves the shared queue empty, so whatever the running actions enqueue lands in
        // the next batch.
        batch.swap(Queue());
    }
    // Run outside the lock so an action may enqueue more without dead-locking.
    for (std::function<void()>& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Exception(std::string("[MainThreadDispatcher] action failed: ") + e.what());
        } catch (...) {
            Log::Exception("[MainThreadDispatcher] action failed");
        }
    }
    // Actions that threw are counted too.
    return batch.size();
}

std::size_t MainThreadDispatcher::pendingCount() {
    std::lock_guard lock(QueueMutex());
    return Queue().size();
}

void MainThreadDispatcher::Clear() {
    // Declared outside the locked block, so the dropped actions and their captures are destroyed
    // after the mutex is released.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(QueueMutex());
        dropped.swap(Queue());
    }
}

} // namespace engine
