#pragma once

#include "engine/platform/WorkerResult.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

// A fixed set of worker threads for file reads, writes and decoding. Work never touches engine objects;
// its outcome is polled on the main thread. Destruction runs every queued item, then joins.
class WorkerPool {
public:
    explicit WorkerPool(std::size_t threadCount);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The process-wide pool: hardware threads - 1, at least 1; joined at exit.
    static WorkerPool& Shared();
    static std::size_t DefaultThreadCount();

    // A throwing item is logged; the pool goes on.
    void Post(std::function<void()> work);

    // Runs fn on a worker; its return value (or the text of what it threw) lands in the result.
    template <class F>
    auto Run(F fn) -> WorkerResult<std::invoke_result_t<F&>> {
        using R = std::invoke_result_t<F&>;
        WorkerResult<R> result = WorkerResult<R>::MakePending();
        Post([result, fn = std::move(fn)]() mutable {
            try {
                if constexpr (std::is_void_v<R>) {
                    fn();
                    result.Complete();
                } else {
                    result.Complete(fn());
                }
            } catch (const std::exception& e) {
                result.Fail(e.what());
            } catch (...) {
                result.Fail("unknown error");
            }
        });
        return result;
    }

    // Blocks until the queue is empty and no item runs.
    void WaitIdle();
    std::size_t threadCount() const { return _threads.size(); }

private:
    void WorkerLoop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _queue;
    std::size_t _running = 0;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

} // namespace engine
