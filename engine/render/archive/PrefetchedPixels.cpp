#include "engine/render/archive/PrefetchedPixels.h"

#include "engine/platform/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace engine {

// This thread and idle pool workers each take the next band until none is left. This thread waits
// only for bands already begun, never for a worker to come free: a busy pool makes the decode no
// slower than on one thread. A helper that starts after the last band was taken does nothing.
void PrefetchedPixels::RunBands(std::size_t count, const std::function<void(std::size_t)>& band) {
    struct Bands {
        std::atomic<std::size_t> next{0};
        std::size_t finished = 0;
        std::mutex mutex;
        std::condition_variable allFinished;
    };
    const auto bands = std::make_shared<Bands>();
    const std::function<void(std::size_t)>* work = &band;
    const auto takeBands = [bands, work, count] {
        std::size_t ran = 0;
        for (std::size_t i = bands->next++; i < count; i = bands->next++) {
            (*work)(i);
            ++ran;
        }
        if (ran > 0) {
            std::lock_guard lock(bands->mutex);
            bands->finished += ran;
            if (bands->finished == count) {
                bands->allFinished.notify_all();
            }
        }
    };
    WorkerPool& pool = WorkerPool::Shared();
    for (std::size_t i = 1; i < std::min(count, pool.threadCount() + 1); ++i) {
        pool.Post(takeBands);
    }
    takeBands();
    std::unique_lock lock(bands->mutex);
    bands->allFinished.wait(lock, [&bands, count] { return bands->finished == count; });
}

std::shared_ptr<PrefetchedPixels> PrefetchedPixels::Start(std::span<const std::uint8_t> png,
                                                          std::size_t pixelCount) {
    auto prefetch = std::make_shared<PrefetchedPixels>();
    prefetch->_png.assign(png.begin(), png.end());
    // Reserved here, not on the worker: pixels freed into a worker's heap would stay there, and the
    // next picture's would take fresh memory.
    prefetch->_buffer.reserve(pixelCount);
    prefetch->_scratch.reserve(png.size());
    WorkerPool::Shared().Post([prefetch] { prefetch->RunIfQueued(); });
    return prefetch;
}

void PrefetchedPixels::RunIfQueued() {
    {
        std::lock_guard lock(_mutex);
        if (_state != State::Queued) {
            return;
        }
        _state = State::Running;
    }
    std::optional<DecodedImage> image;
    try {
        image = ImageCodec::DecodePng(_png, std::move(_buffer), _scratch, RunBands);
    } catch (...) {
        // Out of memory: the taker decodes again and reports the failure its own way.
        image.reset();
    }
    std::lock_guard lock(_mutex);
    _image = std::move(image);
    _png = {};
    _buffer = {};
    _scratch = {};
    _state = State::Done;
    _done.notify_all();
}

bool PrefetchedPixels::Ended() {
    std::lock_guard lock(_mutex);
    return _state == State::Done || _state == State::Taken;
}

std::optional<DecodedImage> PrefetchedPixels::Take() {
    RunIfQueued();
    std::unique_lock lock(_mutex);
    _done.wait(lock, [this] { return _state == State::Done || _state == State::Taken; });
    if (_state == State::Taken) {
        return std::nullopt;
    }
    _state = State::Taken;
    return std::exchange(_image, std::nullopt);
}

} // namespace engine
