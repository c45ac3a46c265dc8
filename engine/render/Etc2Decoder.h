#pragma once

#include "engine/base/Color32.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

// ETC2 block decoding (the Khronos ETC2/EAC formats): ETC2_RGB is one 64-bit colour block per 4x4
// pixels (individual, differential, T, H and planar modes); ETC2_RGBA8 puts a 64-bit EAC alpha block
// before each colour block. Blocks are read row of blocks by row of blocks from the bottom of the
// texture, as raw texture data is; a block's first pixel row is its lowest. Sizes that are not a
// multiple of 4 use whole blocks and drop the pixels outside.
class Etc2Decoder {
public:
    static constexpr std::size_t BlockSide = 4;
    using BlockPixels = std::array<Color32, 16>;
    using BlockAlpha = std::array<std::uint8_t, 16>;

    static bool IsEtc2(TextureFormat format);
    // Bytes of a width x height texture in an ETC2 format; 0 for other formats or no pixels.
    static std::size_t DataSize(TextureFormat format, int width, int height);
    // Decodes `data` into `pixels` (width x height, row 0 at the bottom). False, with `pixels` untouched,
    // when the format is no ETC2 format or a size does not match.
    static bool Decode(TextureFormat format, int width, int height, std::span<const std::uint8_t> data,
                       std::span<Color32> pixels);

    // One colour block; pixel (x, y) of the block is [y * 4 + x]; alpha 255.
    static BlockPixels DecodeColorBlock(std::span<const std::uint8_t, 8> block);
    // One EAC alpha block, in the same pixel order.
    static BlockAlpha DecodeAlphaBlock(std::span<const std::uint8_t, 8> block);
};

} // namespace engine
