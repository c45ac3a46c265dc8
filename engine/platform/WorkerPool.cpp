/*
 * Runs posted functions on a fixed set of threads. Post queues an item and wakes one worker;
 * WorkerLoop takes items from the front and runs them outside the lock. One mutex guards the
 * queue, the running count and the stop flag.
 */
#include "engine/platform/WorkerPool.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

WorkerPool::WorkerPool(std::size_t threadCount) {
    // With zero threads, queued items would never run and WaitIdle would hang.
    const std::size_t count = std::max<std::size_t>(threadCount, 1);
    _threads.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        _threads.emplace_back([this] { WorkerLoop(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        // Set under the mutex, so a worker about to sleep cannot miss it.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) {
        thread.join();
    }
}

WorkerPool& WorkerPool::Shared() {
    // The log's own statics must outlive the pool, whose last items may log while it drains at exit:
    // touching the sink here constructs them first, so they are destroyed after it.
    static const bool logReady = [] {
        Log::SetSink(Log::SetSink({}));
        return true;
    }();
    (void)logReady;
    static WorkerPool pool(DefaultThreadCount());
    return pool;
}

std::size_t WorkerPool::DefaultThreadCount() {
    const unsigned hardware = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when unknown; 0 and 1 both give 1, while 8 gives 7.
    return hardware > 1 ? hardware - 1 : 1;
}

void WorkerPool::Post(std::function<void()> work) {
    if (!work) {
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
    }
    _wake.notify_one();
}

void WorkerPool::WaitIdle() {
    std::unique_lock lock(_mutex);
    // Must not be called from a work item, which would wait for itself.
    _idle.wait(lock, [this] { return _queue.empty() && _running == 0; });
}

void WorkerPool::WorkerLoop() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_queue.empty()) {
            return; // stopping, and nothing left to run
        }
        std::function<void()> work = std::move(_queue.front());
        _queue.pop_front();
        // Counted before unlocking, so WaitIdle never mistakes an empty queue for idleness.
        ++_running;
        lock.unlock();
        try {
            work();
        } catch (const std::exception& e) {
            Log::Exception(std::string("[WorkerPool] work failed: ") + e.what());
        } catch (...) {
            Log::Exception("[WorkerPool] work failed");
        }
        // Destroys the captures outside the lock and before the item counts as finished.
        work = nullptr;
        lock.lock();
        --_running;
        if (_queue.empty() && _running == 0) {
            _idle.notify_all();
        }
    }
}

} // namespace engine
