#pragma once

#include "engine/render/ImageCodec.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace engine {

// The common picture texture, 8-bit RGBA without interlacing and without chunks that change the
// pixels (gamma, colour profiles), decoded in one pass: the image data is inflated into the pixel
// storage itself (libdeflate) and unfiltered in place. Anything else is left to libpng.
class PngRgbaDecoder {
public:
    // False when the file is not of that kind, or is damaged (libpng then has the final word);
    // `allowed` vets the size before any pixel memory is taken. `out.pixels`' capacity is reused, and
    // `scratch`'s (for the image data gathered from its chunks), so the caller picks whose heap they are.
    // With `bands`, the rows after each row that does not read the row above (filtered None or Sub)
    // are unfiltered side by side, and the rows flipped in bands; the pixels are the same either way.
    static bool Decode(std::span<const uint8_t> data, const std::function<bool(uint32_t, uint32_t)>& allowed,
                       DecodedImage& out, std::vector<uint8_t>& scratch, const BandRunner& bands = {});
    // The pixel capacity Decode works in for a `width` x `height` image: a little over its pixels.
    static size_t StorageFor(uint32_t width, uint32_t height);
};

} // namespace engine
