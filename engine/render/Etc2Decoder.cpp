/*
 * Decodes ETC2 RGB and RGBA8 textures into Color32 pixels without keeping any state between calls.
 * Decode checks the sizes, then walks the blocks row by row and copies each 4x4 result into place.
 * Every eight bytes become one 64-bit word, from which DecodeColorBlock picks one of five colour
 * modes and DecodeAlphaBlock reads the separate alpha. Pixel indexes are stored column by column,
 * while the decoded blocks are laid out row by row (y * 4 + x), so each mode converts between the
 * two orders.
 */
#include "engine/render/Etc2Decoder.h"

#include <algorithm>

namespace engine {

namespace {

using Word = std::uint64_t;

// The two modifier magnitudes of each colour table codeword (individual and differential modes).
constexpr int ColorModifiers[8][2] = {{2, 8},   {5, 17},  {9, 29},   {13, 42},
                                      {18, 60}, {24, 80}, {33, 106}, {47, 183}};
// The paint-colour distances of the T and H modes.
constexpr int Distances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
// The EAC alpha modifier tables.
constexpr int AlphaModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11},  {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10},  {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},   {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},   {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

// A block is one 64-bit big-endian word.
Word ReadWord(std::span<const std::uint8_t, 8> block) {
    // The first byte ends up in bits 63..56, whatever the host's byte order, so the bit numbers
    // below hold everywhere.
    Word word = 0;
    for (std::uint8_t byte : block) {
        word = (word << 8) | byte;
    }
    return word;
}

// Bits high..low of the word, as an unsigned number.
int Bits(Word word, int high, int low) {
    // The count must stay below 64 for the shift to be defined; the widest field read here has 8
    // bits.
    const int count = high - low + 1;
    return static_cast<int>((word >> low) & ((Word{1} << count) - 1));
}

// Repeating the bits spreads the range fully over 0..255: 0 stays 0, 10 becomes 170 and 15 becomes
// 255.
int Extend4(int v) {
    return (v << 4) | v;
}
// The top bits fill the freed low ones, so 31 becomes 255 rather than 248, and 16 becomes 132.
int Extend5(int v) {
    return (v << 3) | (v >> 2);
}
int Extend6(int v) {
    return (v << 2) | (v >> 4);
}
// Only one low bit is free, and it takes the top bit: 64 becomes 129, 127 becomes 255.
int Extend7(int v) {
    return (v << 1) | (v >> 6);
}
// A three-bit two's-complement delta.
int Signed3(int v) {
    // 0..3 stay as they are and 4..7 become -4..-1.
    return v >= 4 ? v - 8 : v;
}
std::uint8_t Clamp255(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// Channels are plain ints so that an offset may leave 0..255; Opaque clamps them at the end.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

Color32 Opaque(Rgb c) {
    return {Clamp255(c.r), Clamp255(c.g), Clamp255(c.b), 255};
}
Rgb Offset(Rgb c, int d) {
    return {c.r + d, c.g + d, c.b + d};
}

// The two-bit index of pixel (x, y): the pixels are numbered column by column, the index's high bit is
// in the upper half of the low word, its low bit in the lower half.
int PixelIndex(Word word, int x, int y) {
    // Pixel (1, 2) has k = 6, so its index comes from bits 22 (high) and 6 (low).
    const int k = x * 4 + y;
    return static_cast<int>((((word >> (16 + k)) & 1) << 1) | ((word >> k) & 1));
}

// Individual and differential modes: two sub-blocks, each with a base colour and a table codeword.
Etc2Decoder::BlockPixels SubBlocks(Word word, Rgb base1, Rgb base2) {
    const int table1 = Bits(word, 39, 37);
    const int table2 = Bits(word, 36, 34);
    const bool flip = Bits(word, 32, 32) != 0;
    Etc2Decoder::BlockPixels pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // With the flip bit set the halves are split by row, otherwise by column; each half
            // has its own base colour and table.
            const bool second = flip ? y >= 2 : x >= 2;
            const int* modifiers = ColorModifiers[second ? table2 : table1];
            const int index = PixelIndex(word, x, y);
            // The index's low bit picks the magnitude and its high bit the sign: index 3 in table
            // 0 gives -8.
            const int magnitude = modifiers[index & 1];
            const int modifier = (index & 2) != 0 ? -magnitude : magnitude;
            pixels[static_cast<std::size_t>(y * 4 + x)] = Opaque(Offset(second ? base2 : base1, modifier));
        }
    }
    return pixels;
}

// T and H modes: each pixel's index picks one of four paint colours.
Etc2Decoder::BlockPixels Painted(Word word, const Rgb (&paint)[4]) {
    Etc2Decoder::BlockPixels pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            pixels[static_cast<std::size_t>(y * 4 + x)] = Opaque(paint[PixelIndex(word, x, y)]);
        }
    }
    return pixels;
}

Etc2Decoder::BlockPixels TMode(Word word) {
    // Red is read around bit 58: that bit and bits 63..61 carry no colour, as they serve to push
    // the red sum out of range, which selects this mode.
    const Rgb c1{Extend4((Bits(word, 60, 59) << 2) | Bits(word, 57, 56)), Extend4(Bits(word, 55, 52)),
                 Extend4(Bits(word, 51, 48))};
    const Rgb c2{Extend4(Bits(word, 47, 44)), Extend4(Bits(word, 43, 40)), Extend4(Bits(word, 39, 36))};
    // Bit 33 is skipped because it is the mode bit. Bits 35..34 holding 2 and bit 32 holding 1
    // give entry 5, a distance of 32.
    const int d = Distances[(Bits(word, 35, 34) << 1) | Bits(word, 32, 32)];
    // The order is fixed by the pixel indexes: 0 is the first colour unchanged, 1 to 3 are the
    // second one raised, plain and lowered.
    const Rgb paint[4] = {c1, Offset(c2, d), c2, Offset(c2, -d)};
    return Painted(word, paint);
}

Etc2Decoder::BlockPixels HMode(Word word) {
    // Bits 55..53 and 50 are left out of the colours, since they serve to drive the green sum out
    // of range.
    const Rgb c1{Extend4(Bits(word, 62, 59)), Extend4((Bits(word, 58, 56) << 1) | Bits(word, 52, 52)),
                 Extend4((Bits(word, 51, 51) << 3) | Bits(word, 49, 47))};
    const Rgb c2{Extend4(Bits(word, 46, 43)), Extend4(Bits(word, 42, 39)), Extend4(Bits(word, 38, 35))};
    // The distance index's lowest bit is carried by the order of the two colours.
    const int value1 = (c1.r << 16) | (c1.g << 8) | c1.b;
    // Packed this way, the colours compare by red, then green, then blue. Extend4 keeps the order
    // of its inputs, so comparing the extended values equals comparing the stored ones.
    const int value2 = (c2.r << 16) | (c2.g << 8) | c2.b;
    // Equal colours count as 1. With bit 34 set, bit 32 clear and the first colour larger, entry 5
    // gives a distance of 32.
    const int d =
        Distances[(Bits(word, 34, 34) << 2) | (Bits(word, 32, 32) << 1) | (value1 >= value2 ? 1 : 0)];
    const Rgb paint[4] = {Offset(c1, d), Offset(c1, -d), Offset(c2, d), Offset(c2, -d)};
    return Painted(word, paint);
}

// Planar mode: three colours (origin, horizontal, vertical) spanning a plane over the block.
Etc2Decoder::BlockPixels Planar(Word word) {
    // The fields go around bits 63, 55, 47..45 and 42, which steer the red, green and blue sums so
    // that only blue overflows.
    const Rgb o{Extend6(Bits(word, 62, 57)), Extend7((Bits(word, 56, 56) << 6) | Bits(word, 54, 49)),
                Extend6((Bits(word, 48, 48) << 5) | (Bits(word, 44, 43) << 3) | Bits(word, 41, 39))};
    const Rgb h{Extend6((Bits(word, 38, 34) << 1) | Bits(word, 32, 32)), Extend7(Bits(word, 31, 25)),
                Extend6(Bits(word, 24, 19))};
    const Rgb v{Extend6(Bits(word, 18, 13)), Extend7(Bits(word, 12, 6)), Extend6(Bits(word, 5, 0))};
    auto channel = [](int x, int y, int origin, int horizontal, int vertical) {
        // The horizontal and vertical colours belong to x = 4 and y = 4, just past the block.
        // Adding 2 rounds the division by four: from 0 towards 255, x = 3 gives 767 >> 2 = 191.
        // Results can leave 0..255, so they go through Opaque.
        return (x * (horizontal - origin) + y * (vertical - origin) + 4 * origin + 2) >> 2;
    };
    Etc2Decoder::BlockPixels pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            pixels[static_cast<std::size_t>(y * 4 + x)] = Opaque(
                {channel(x, y, o.r, h.r, v.r), channel(x, y, o.g, h.g, v.g), channel(x, y, o.b, h.b, v.b)});
        }
    }
    return pixels;
}

std::size_t BlockBytes(TextureFormat format) {
    // An RGBA8 block is eight alpha bytes followed by eight colour bytes.
    return format == TextureFormat::ETC2_RGBA8 ? 16 : 8;
}

} // namespace

bool Etc2Decoder::IsEtc2(TextureFormat format) {
    return format == TextureFormat::ETC2_RGB || format == TextureFormat::ETC2_RGBA8;
}

std::size_t Etc2Decoder::DataSize(TextureFormat format, int width, int height) {
    // Zero doubles as the sign of a format or size that cannot be decoded; Decode relies on it.
    if (!IsEtc2(format) || width <= 0 || height <= 0) {
        return 0;
    }
    // Rounds up, as a partly used edge block is stored whole: a width of 5 takes two blocks.
    // Widening first keeps the addition from overflowing int.
    const auto blocksX = (static_cast<std::size_t>(width) + BlockSide - 1) / BlockSide;
    const auto blocksY = (static_cast<std::size_t>(height) + BlockSide - 1) / BlockSide;
    return blocksX * blocksY * BlockBytes(format);
}

Etc2Decoder::BlockPixels Etc2Decoder::DecodeColorBlock(std::span<const std::uint8_t, 8> block) {
    const Word word = ReadWord(block);
    // Bit 33 clear means individual mode: two independent colours of 4 bits per channel, with no
    // range to overflow.
    if (Bits(word, 33, 33) == 0) {
        const Rgb base1{Extend4(Bits(word, 63, 60)), Extend4(Bits(word, 55, 52)),
                        Extend4(Bits(word, 47, 44))};
        const Rgb base2{Extend4(Bits(word, 59, 56)), Extend4(Bits(word, 51, 48)),
                        Extend4(Bits(word, 43, 40))};
        return SubBlocks(word, base1, base2);
    }
    // Differential: a base colour of 5 bits per channel and 3-bit deltas; a second colour outside the
    // 5-bit range selects the T (red), H (green) or planar (blue) mode.
    const int r = Bits(word, 63, 59);
    const int g = Bits(word, 55, 51);
    const int b = Bits(word, 47, 43);
    // A base of 30 with a delta of 3 gives 33, which is no valid colour and so signals T mode.
    const int r2 = r + Signed3(Bits(word, 58, 56));
    const int g2 = g + Signed3(Bits(word, 50, 48));
    const int b2 = b + Signed3(Bits(word, 42, 40));
    auto outside = [](int v) {
        return v < 0 || v > 31;
    };
    // The order of the tests matters: once red is outside, the green and blue fields hold other
    // data, and their sums mean nothing.
    if (outside(r2)) {
        return TMode(word);
    }
    if (outside(g2)) {
        return HMode(word);
    }
    if (outside(b2)) {
        return Planar(word);
    }
    // Both colours are within 0..31 here, as Extend5 needs.
    return SubBlocks(word, {Extend5(r), Extend5(g), Extend5(b)}, {Extend5(r2), Extend5(g2), Extend5(b2)});
}

Etc2Decoder::BlockAlpha Etc2Decoder::DecodeAlphaBlock(std::span<const std::uint8_t, 8> block) {
    const Word word = ReadWord(block);
    const int base = Bits(word, 63, 56);
    const int multiplier = Bits(word, 55, 52);
    const int* modifiers = AlphaModifiers[Bits(word, 51, 48)];
    BlockAlpha alpha;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Three-bit indexes, pixel by pixel column by column from the top bits down.
            const int k = x * 4 + y;
            // Pixel 0 reads bits 47..45 and pixel 15 reads bits 2..0, using up the lower 48 bits.
            const int index = Bits(word, 47 - 3 * k, 45 - 3 * k);
            // A multiplier of 0 gives the base everywhere. Base 250, multiplier 2 and modifier 14
            // make 278, clamped to 255.
            alpha[static_cast<std::size_t>(y * 4 + x)] = Clamp255(base + modifiers[index] * multiplier);
        }
    }
    return alpha;
}

bool Etc2Decoder::Decode(TextureFormat format, int width, int height, std::span<const std::uint8_t> data,
                         std::span<Color32> pixels) {
    const std::size_t expected = DataSize(format, width, height);
    // Sizes must match exactly, so the loops below need no further bounds checks on the data; on
    // failure no pixel is written.
    if (expected == 0 || data.size() != expected ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return false;
    }
    const bool withAlpha = format == TextureFormat::ETC2_RGBA8;
    const std::size_t blockBytes = BlockBytes(format);
    const int blocksX = static_cast<int>((static_cast<std::size_t>(width) + BlockSide - 1) / BlockSide);
    const int blocksY = static_cast<int>((static_cast<std::size_t>(height) + BlockSide - 1) / BlockSide);
    const std::uint8_t* block = data.data();
    for (int by = 0; by < blocksY; ++by) {
        // The block pointer runs on across rows and is not reset, since blocks are stored left to
        // right, row after row.
        for (int bx = 0; bx < blocksX; ++bx, block += blockBytes) {
            BlockAlpha alpha;
            if (withAlpha) {
                alpha = DecodeAlphaBlock(std::span<const std::uint8_t, 8>(block, 8));
            }
            const BlockPixels colours =
                DecodeColorBlock(std::span<const std::uint8_t, 8>(block + (withAlpha ? 8 : 0), 8));
            for (int y = 0; y < 4; ++y) {
                const int row = by * 4 + y;
                for (int x = 0; x < 4; ++x) {
                    const int column = bx * 4 + x;
                    // Edge blocks may hang over the image: at width 5 the second block supplies
                    // only column 4.
                    if (row >= height || column >= width) {
                        continue;
                    }
                    Color32 colour = colours[static_cast<std::size_t>(y * 4 + x)];
                    // Without an alpha block the colour keeps the 255 that Opaque gave it.
                    if (withAlpha) {
                        colour.a = alpha[static_cast<std::size_t>(y * 4 + x)];
                    }
                    pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(column)] = colour;
                }
            }
        }
    }
    return true;
}

} // namespace engine
