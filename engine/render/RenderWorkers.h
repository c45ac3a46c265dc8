#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Fork-join helpers for the rasteriser: ParallelFor hands out indices to the worker threads and the
// calling thread, and returns when every index ran. Separate from WorkerPool so a frame never waits
// behind file work queued there.
class RenderWorkers {
public:
    explicit RenderWorkers(std::size_t threadCount);
    ~RenderWorkers();
    RenderWorkers(const RenderWorkers&) = delete;
    RenderWorkers& operator=(const RenderWorkers&) = delete;

    // Hardware threads - 1 workers (at most 31).
    static RenderWorkers& Shared();

    // `body` must not throw. Calls from inside a body run serially.
    void ParallelFor(int count, const std::function<void(int)>& body);
    std::size_t threadCount() const { return _threads.size(); }

    // The time callers spent inside parallel sections (the fork to the join) over every instance since
    // the process started: a frame's time less this is its serial part.
    static std::chrono::nanoseconds ParallelTime();
    // The processor time the calling threads spent inside those sections (their own share of the work):
    // a thread's processor time less this is its serial work, however busy the machine is.
    static std::chrono::nanoseconds ParallelCallerCpuTime();
    // The calling thread's processor time.
    static std::chrono::nanoseconds ThreadCpuTime();

private:
    void WorkerLoop();
    void RunItems();
    // Spins for a short while until `done()`: a frame's sections follow each other closely, and a thread
    // that catches the next one spinning needs no wake-up through the kernel. False when it gave up.
    template <typename Done>
    static bool SpinUntil(const Done& done);

    std::mutex _mutex;
    std::mutex _callMutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    const std::function<void(int)>* _body = nullptr;
    int _count = 0;
    std::atomic<int> _next = 0;
    std::atomic<int> _busy = 0;
    // Moves on at each fork (written under _mutex, read by spinning workers without it).
    std::atomic<uint64_t> _generation = 0;
    // Workers asleep on _wake (under _mutex): a fork with none wakes no one through the kernel.
    int _sleeping = 0;
    std::atomic<bool> _stopping = false;
    std::vector<std::thread> _threads;
};

} // namespace engine
