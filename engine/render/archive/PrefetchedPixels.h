#pragma once

#include "engine/platform/archive/ArchiveData.h"
#include "engine/render/ImageCodec.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// A texture blob's PNG decoding, begun on the worker pool when the archive was read. Whoever takes it
// first gets the pixels: a decode not yet started runs on the taker's thread instead of waiting behind
// the pool's queue, one already running is waited for. Later takers get nothing and decode themselves.
class PrefetchedPixels final : public ArchivePrepared {
public:
    // Queues the decoding of a copy of `png` into storage of `pixelCount` pixels, taken here.
    static std::shared_ptr<PrefetchedPixels> Start(std::span<const std::uint8_t> png, std::size_t pixelCount);

    // The decoded image, or nullopt when it did not decode or was taken before.
    std::optional<DecodedImage> Take();
    // Whether Take would return at once: the decode has ended (or was taken).
    bool Ended();

    // How a decode shares out its rows' bands (BandRunner): on the calling thread and idle pool workers.
    static void RunBands(std::size_t count, const std::function<void(std::size_t)>& band);

private:
    enum class State { Queued, Running, Done, Taken };

    // Runs the decoding unless another thread claimed it.
    void RunIfQueued();

    std::mutex _mutex;
    std::condition_variable _done;
    State _state = State::Queued;
    std::vector<std::uint8_t> _png;
    std::vector<Color32> _buffer;
    std::vector<std::uint8_t> _scratch;
    std::optional<DecodedImage> _image;
};

} // namespace engine
