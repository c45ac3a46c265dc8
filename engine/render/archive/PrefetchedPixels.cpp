#include "engine/render/archive/PrefetchedPixels.h"

#include "engine/platform/WorkerPool.h"

#include <utility>

namespace engine {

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
        image = ImageCodec::DecodePng(_png, std::move(_buffer), _scratch);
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
