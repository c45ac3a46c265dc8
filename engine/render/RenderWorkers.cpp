#include "engine/render/RenderWorkers.h"

#include <algorithm>
#include <ctime>

namespace engine {

namespace {
thread_local bool InsideBody = false;
std::atomic<int64_t> ParallelNanoseconds = 0;
std::atomic<int64_t> ParallelCallerCpuNanoseconds = 0;
} // namespace

RenderWorkers::RenderWorkers(std::size_t threadCount) {
    for (std::size_t i = 0; i < threadCount; ++i) {
        _threads.emplace_back([this] { WorkerLoop(); });
    }
}

RenderWorkers::~RenderWorkers() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) {
        thread.join();
    }
}

RenderWorkers& RenderWorkers::Shared() {
    static RenderWorkers workers([] {
        unsigned hardware = std::thread::hardware_concurrency();
        return static_cast<std::size_t>(std::clamp(hardware > 1 ? hardware - 1 : 0u, 0u, 31u));
    }());
    return workers;
}

void RenderWorkers::RunItems() {
    InsideBody = true;
    for (int i = _next.fetch_add(1); i < _count; i = _next.fetch_add(1)) {
        (*_body)(i);
    }
    InsideBody = false;
}

void RenderWorkers::ParallelFor(int count, const std::function<void(int)>& body) {
    if (count <= 0) {
        return;
    }
    if (InsideBody || _threads.empty() || count == 1) {
        for (int i = 0; i < count; ++i) {
            body(i);
        }
        return;
    }
    const auto forked = std::chrono::steady_clock::now();
    const auto forkedCpu = ThreadCpuTime();
    std::lock_guard call(_callMutex);
    {
        std::lock_guard lock(_mutex);
        _body = &body;
        _count = count;
        _next = 0;
        _busy = static_cast<int>(_threads.size());
        ++_generation;
    }
    _wake.notify_all();
    RunItems();
    std::unique_lock lock(_mutex);
    _done.wait(lock, [this] { return _busy == 0; });
    _body = nullptr;
    ParallelCallerCpuNanoseconds.fetch_add((ThreadCpuTime() - forkedCpu).count(), std::memory_order_relaxed);
    ParallelNanoseconds.fetch_add((std::chrono::steady_clock::now() - forked).count(),
                                  std::memory_order_relaxed);
}

std::chrono::nanoseconds RenderWorkers::ParallelCallerCpuTime() {
    return std::chrono::nanoseconds(ParallelCallerCpuNanoseconds.load(std::memory_order_relaxed));
}

std::chrono::nanoseconds RenderWorkers::ThreadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

std::chrono::nanoseconds RenderWorkers::ParallelTime() {
    return std::chrono::nanoseconds(ParallelNanoseconds.load(std::memory_order_relaxed));
}

void RenderWorkers::WorkerLoop() {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _stopping || _generation != seen; });
            if (_stopping) {
                return;
            }
            seen = _generation;
        }
        RunItems();
        {
            std::lock_guard lock(_mutex);
            --_busy;
        }
        _done.notify_one();
    }
}

} // namespace engine
