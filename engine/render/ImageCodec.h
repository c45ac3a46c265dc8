#pragma once

#include "engine/base/Color32.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    // Row 0 at the bottom, as textures keep them.
    std::vector<Color32> pixels;
    bool hasAlpha = false;
};

// Runs band(0) .. band(count - 1), side by side where it can, and returns once all have run.
using BandRunner = std::function<void(std::size_t count, const std::function<void(std::size_t)>& band)>;

// PNG (libpng) and JPEG (libjpeg-turbo) in memory. Never throws; bad, truncated or oversized data gives
// nullopt / an empty vector. Images above MaxSide on a side or MaxPixels in all are refused before
// any pixel memory is allocated.
class ImageCodec {
public:
    static constexpr int MaxSide = 16384;
    static constexpr int64_t MaxPixels = 64LL * 1024 * 1024;

    static bool IsPng(std::span<const uint8_t> data);
    static bool IsJpeg(std::span<const uint8_t> data);
    // Picks the decoder by signature.
    static std::optional<DecodedImage> Decode(std::span<const uint8_t> data);
    static std::optional<DecodedImage> DecodePng(std::span<const uint8_t> data);
    // Decodes into `buffer`'s storage when its capacity suffices, and gathers the compressed data in
    // `scratch`'s, so the caller picks whose heap holds them (a worker's heap keeps what is freed there
    // from the main thread's later allocations). `bands` may share the rows' work out (PngRgbaDecoder).
    static std::optional<DecodedImage> DecodePng(std::span<const uint8_t> data, std::vector<Color32> buffer,
                                                 std::vector<uint8_t>& scratch, const BandRunner& bands = {});
    static std::optional<DecodedImage> DecodeJpeg(std::span<const uint8_t> data);
    // RGBA (or RGB when `withAlpha` is false) 8-bit PNG of bottom-up pixels.
    static std::vector<uint8_t> EncodePng(int width, int height, std::span<const Color32> pixels,
                                          bool withAlpha);
};

} // namespace engine
