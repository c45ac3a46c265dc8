#include "engine/render/RenderWorkers.h"

#include <algorithm>
#include <ctime>

namespace engine {

namespace {
thread_local bool InsideBody = false;

// Tells the processor that this is a spin-wait (less power, the sibling thread of its core runs freely).
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}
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
        _stopping.store(true, std::memory_order_release);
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

template <typename Done>
bool RenderWorkers::SpinUntil(const Done& done) {
    // About the gap between a flush's sections, short enough that idle frames (no fork) cost nothing and
    // a drawn frame's spinning little.
    constexpr auto Limit = std::chrono::microseconds(40);
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (done()) {
                return true;
            }
            CpuRelax();
        }
        if (std::chrono::steady_clock::now() - start > Limit) {
            return done();
        }
    }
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
    bool sleepers = false;
    {
        std::lock_guard lock(_mutex);
        _body = &body;
        _count = count;
        _next.store(0, std::memory_order_relaxed);
        _busy.store(static_cast<int>(_threads.size()), std::memory_order_relaxed);
        _generation.fetch_add(1, std::memory_order_release);
        sleepers = _sleeping > 0;
    }
    // Workers still spinning from the last section need no wake-up through the kernel. (Waking one that
    // wakes the others doubled the frame on a loaded machine: the chain waits for each one's turn.)
    if (sleepers) {
        _wake.notify_all();
    }
    RunItems();
    const auto joined = [this] {
        return _busy.load(std::memory_order_acquire) == 0;
    };
    if (!SpinUntil(joined)) {
        std::unique_lock lock(_mutex);
        _done.wait(lock, joined);
    }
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
        const auto forked = [&] {
            return _stopping.load(std::memory_order_acquire) ||
                   _generation.load(std::memory_order_acquire) != seen;
        };
        if (!SpinUntil(forked)) {
            std::unique_lock lock(_mutex);
            ++_sleeping;
            _wake.wait(lock, forked);
            --_sleeping;
        }
        if (_stopping.load(std::memory_order_acquire)) {
            return;
        }
        seen = _generation.load(std::memory_order_acquire);
        RunItems();
        if (_busy.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            // The caller checks the count under the lock before it sleeps, so taking it here makes the
            // notice reach a caller that is about to sleep.
            { std::lock_guard lock(_mutex); }
            _done.notify_one();
        }
    }
}

} // namespace engine
