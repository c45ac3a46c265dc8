// Hand-made ETC2 and EAC blocks, one per mode, with the colours worked out from the block definitions.
#include "engine/render/Etc2Decoder.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineHarness.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <span>
#include <vector>

namespace engine {
// Each test packs a compressed block by hand, one bit field at a time, and checks the decoded
// pixels against literal colours. A Block collects the fields in one 64-bit word, Bytes turns it
// into the eight bytes the decoder reads, and ExpectPixels compares selected pixels. Concat
// strings several blocks together for the tests that decode whole textures. The printer below
// stands in Color32's own namespace, because GoogleTest finds it by argument-dependent lookup when
// a comparison fails.
void PrintTo(const Color32& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace engine

namespace {

using engine::Color32;
using engine::Etc2Decoder;
using engine::TextureFormat;

// A 64-bit block built field by field: bits high..low := value. Bytes are big-endian.
class Block {
public:
    // Both ends are inclusive, so Put(63, 60, 8) writes four bits under the mask 0xF << 60. The
    // field is cleared first, so a later Put replaces an earlier one, and bits of value that don't
    // fit are cut off instead of spilling into the next field. A field must be narrower than 64
    // bits, as shifting by the full width is undefined.
    Block& Put(int high, int low, std::uint64_t value) {
        const int count = high - low + 1;
        const std::uint64_t mask = ((std::uint64_t{1} << count) - 1) << low;
        _word = (_word & ~mask) | ((value << low) & mask);
        return *this;
    }
    Block& Bit(int bit, int value = 1) { return Put(bit, bit, static_cast<std::uint64_t>(value)); }
    // The two-bit colour index of pixel (x, y): pixels are numbered column by column.
    Block& Index(int x, int y, int index) {
        // The two bits of an index lie 16 apart. Pixel (2, 0) has k = 8, so its high bit is bit 24
        // and its low bit is bit 8; index 2 sets only bit 24.
        const int k = x * 4 + y;
        return Bit(16 + k, (index >> 1) & 1).Bit(k, index & 1);
    }
    // The three-bit alpha index of pixel (x, y).
    Block& AlphaIndex(int x, int y, int index) {
        const int k = x * 4 + y;
        // Pixels fill the low 48 bits from the top down: k = 0 takes bits 47 to 45 and k = 15
        // takes bits 2 to 0. The 16 bits above them hold base, multiplier and table.
        return Put(47 - 3 * k, 45 - 3 * k, static_cast<std::uint64_t>(index));
    }
    std::array<std::uint8_t, 8> Bytes() const {
        std::array<std::uint8_t, 8> bytes{};
        for (int i = 0; i < 8; ++i) {
            // Shifting by 56 first puts bits 63 to 56 in byte 0, whatever the byte order of the
            // machine; the cast drops the higher bits.
            bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(_word >> (56 - 8 * i));
        }
        return bytes;
    }

private:
    std::uint64_t _word = 0;
};

// One pixel to check, with x and y counted inside the 4 x 4 block.
struct Expected {
    int x;
    int y;
    Color32 colour;
};

// Only the listed pixels are compared. The decoder's result is row by row (y * 4 + x), while the
// indexes inside the block run column by column, so a decoder that mixes up the two orders fails
// on the pixels off the diagonal.
void ExpectPixels(const Block& block, std::initializer_list<Expected> expected) {
    const auto bytes = block.Bytes();
    const auto pixels = Etc2Decoder::DecodeColorBlock(bytes);
    for (const Expected& e : expected) {
        EXPECT_EQ(pixels[static_cast<std::size_t>(e.y * 4 + e.x)], e.colour)
            << "pixel " << e.x << ", " << e.y;
    }
}

// Individual mode: two 4-bit base colours, codewords 0 (2, 8) and 7 (47, 183); side by side unless flipped.
Block IndividualBlock(bool flip) {
    // Bit 33 at 0 selects individual mode. Each 4-bit channel is widened by repeating it, which is
    // a multiplication by 17: red 8 gives 136 and red 1 gives 17. Pixels without an Index call
    // keep index 0, the small positive step of their codeword.
    Block block;
    block.Put(63, 60, 8).Put(59, 56, 1).Put(55, 52, 4).Put(51, 48, 2).Put(47, 44, 2).Put(43, 40, 3);
    block.Put(39, 37, 0).Put(36, 34, 7).Bit(33, 0).Bit(32, flip ? 1 : 0);
    block.Index(1, 0, 1).Index(0, 1, 2).Index(1, 1, 3).Index(2, 0, 1).Index(3, 3, 3);
    return block;
}

// Columns 0 and 1 use the first base, columns 2 and 3 the second. Indexes 0 to 3 add +small,
// +large, -small and -large, the same amount on all channels: (1, 0) is 136 + 8 = 144 in red, (2,
// 0) is 17 + 183 = 200. At (3, 3) 17 - 183 is clamped to 0.
TEST(Etc2DecoderTest, IndividualModeSideBySide) {
    // Bases (136, 68, 34) and (17, 34, 51).
    ExpectPixels(IndividualBlock(false), {{0, 0, {138, 70, 36, 255}},
                                          {1, 0, {144, 76, 42, 255}},
                                          {0, 1, {134, 66, 32, 255}},
                                          {1, 1, {128, 60, 26, 255}},
                                          {0, 3, {138, 70, 36, 255}},
                                          {2, 0, {200, 217, 234, 255}},
                                          {2, 1, {64, 81, 98, 255}},
                                          {3, 3, {0, 0, 0, 255}}});
}

TEST(Etc2DecoderTest, IndividualModeFlippedStacksTheSubBlocks) {
    // The bits are the same but for the flip, and now rows 0 and 1 use the first base. Pixel (2,
    // 0) keeps index 1 and changes from 200 to 144 in red; (0, 3) moves to the second base, 17 +
    // 47 = 64.
    ExpectPixels(IndividualBlock(true), {{2, 0, {144, 76, 42, 255}},
                                         {2, 1, {138, 70, 36, 255}},
                                         {0, 3, {64, 81, 98, 255}},
                                         {3, 3, {0, 0, 0, 255}}});
}

TEST(Etc2DecoderTest, DifferentialMode) {
    // Base (10, 20, 31) and deltas (+2, -3, 0) in 5 bits: (82, 165, 255) and (99, 140, 255).
    Block block;
    // Deltas are three-bit two's complement, so -3 is written as 5. Five bits widen to eight by
    // repeating the top three: 10 gives 80 + 2 = 82, and 10 + 2 = 12 gives 96 + 3 = 99.
    block.Put(63, 59, 10).Put(58, 56, 2).Put(55, 51, 20).Put(50, 48, 5).Put(47, 43, 31).Put(42, 40, 0);
    // Codeword 1 steps by 5 and 17, codeword 2 by 9 and 29. Pixel (2, 3) is in the second half
    // with index 1: 99 + 29 = 128, 140 + 29 = 169, and blue is clamped at 255.
    block.Put(39, 37, 1).Put(36, 34, 2).Bit(33).Bit(32, 0);
    block.Index(1, 2, 2).Index(3, 1, 3).Index(2, 3, 1);
    ExpectPixels(block, {{0, 0, {87, 170, 255, 255}},
                         {1, 2, {77, 160, 250, 255}},
                         {3, 1, {70, 111, 226, 255}},
                         {2, 3, {128, 169, 255, 255}}});
}

TEST(Etc2DecoderTest, TModeWhenTheRedDeltaOverflows) {
    // Red 30 + 3 leaves the 5-bit range. C1 (187, 51, 204), C2 (17, 136, 255), distance 32.
    Block block;
    // The 7 in bits 63 to 61 carries no colour; it lifts the red field to 30 so that the delta of
    // 3 overflows. The first red is split around bit 58: 2 and 3 join to 2 * 4 + 3 = 11, which
    // widens to 187.
    block.Put(63, 61, 7).Put(60, 59, 2).Bit(58, 0).Put(57, 56, 3).Put(55, 52, 3).Put(51, 48, 12);
    // Bits 35, 34 and 32 together form distance index 5, and bit 33 must be set, since a block in
    // individual mode has no deltas to overflow. Index 0 is C1 as it is, index 2 is C2, and
    // indexes 1 and 3 are C2 plus and minus 32, clamped: 255 + 32 stays 255 and 17 - 32 becomes 0.
    block.Put(47, 44, 1).Put(43, 40, 8).Put(39, 36, 15).Put(35, 34, 2).Bit(33).Bit(32, 1);
    block.Index(1, 0, 1).Index(2, 0, 2).Index(3, 0, 3);
    ExpectPixels(block, {{0, 0, {187, 51, 204, 255}},
                         {1, 0, {49, 168, 255, 255}},
                         {2, 0, {17, 136, 255, 255}},
                         {3, 0, {0, 104, 223, 255}}});
}

// An H block: the first colour's 4-bit channels are split around the bits that make green overflow.
Block HBlock(int r1, int g1, int b1, int r2, int g2, int b2, int da, int db) {
    // The mode depends on the colours passed in: red must stay in range and green must not.
    // Green's base is 2 * (g1 & 1) + (b1 >> 3) and its delta is -4 to -1. An odd g1 with b1 = 15
    // gives 3 - 1 = 2, which does not overflow, so such arguments make no H block.
    Block block;
    block.Bit(63, 0).Put(62, 59, r1).Put(58, 56, g1 >> 1).Put(55, 53, 0).Bit(52, g1 & 1).Bit(51, b1 >> 3);
    block.Bit(50, 1).Put(49, 47, b1 & 7).Put(46, 43, r2).Put(42, 39, g2).Put(38, 35, b2);
    block.Bit(34, da).Bit(33).Bit(32, db);
    block.Index(0, 1, 1).Index(0, 2, 2).Index(0, 3, 3);
    return block;
}

// Indexes 0 and 1 are C1 plus and minus the distance, 2 and 3 are C2 plus and minus it. The low
// bit of the distance index isn't stored: it is 1 when C1, read as one RGB number, is not below
// C2. Swapping the colours therefore changes the distance from 41 to 64 with da and db unchanged.
TEST(Etc2DecoderTest, HModeWhenTheGreenDeltaOverflowsAndTheColourOrderGivesTheDistancesLowBit) {
    // Green 2 - 3 leaves the range (red 5 - 4 does not). C1 (85, 153, 51) below C2 (170, 34, 119):
    // distance index 1, 1, 0 = 6, distance 41.
    ExpectPixels(HBlock(5, 9, 3, 10, 2, 7, 1, 1), {{0, 0, {126, 194, 92, 255}},
                                                   {0, 1, {44, 112, 10, 255}},
                                                   {0, 2, {211, 75, 160, 255}},
                                                   {0, 3, {129, 0, 78, 255}}});
    // The colours swapped (red 10 + 1 in range, green 0 - 1 not): C1 now above C2, index 7, distance 64.
    ExpectPixels(HBlock(10, 2, 7, 5, 9, 3, 1, 1), {{0, 0, {234, 98, 183, 255}},
                                                   {0, 1, {106, 0, 55, 255}},
                                                   {0, 2, {149, 217, 115, 255}},
                                                   {0, 3, {21, 89, 0, 255}}});
}

TEST(Etc2DecoderTest, PlanarModeWhenTheBlueDeltaOverflows) {
    // O (130, 2, 125), H (255, 0, 125), V (0, 255, 125).
    Block block;
    // Bits 63, 55, 47 to 45 and 42 only steer the mode. With them red reads 8 + 0 and green 0 + 2,
    // both in range, while blue reads 31 + 3 and overflows. O's blue is spread over bits 48, 44 to
    // 43 and 41 to 39: 0, 3 and 7 join to 31, which widens to 125.
    block.Bit(63, 0).Put(62, 57, 32).Bit(56, 0).Bit(55, 0).Put(54, 49, 1).Bit(48, 0).Put(47, 45, 7);
    block.Put(44, 43, 3).Bit(42, 0).Put(41, 39, 7).Put(38, 34, 31).Bit(33).Bit(32, 1);
    block.Put(31, 25, 0).Put(24, 19, 31).Put(18, 13, 0).Put(12, 6, 127).Put(5, 0, 31);
    // Each channel is (x * (H - O) + y * (V - O) + 4 * O + 2) >> 2. Red at (3, 0) is (3 * 125 +
    // 520 + 2) >> 2 = 224.
    ExpectPixels(block, {{0, 0, {130, 2, 125, 255}},
                         {3, 0, {224, 1, 125, 255}},
                         {0, 3, {33, 192, 125, 255}},
                         {3, 3, {126, 190, 125, 255}},
                         {1, 2, {96, 128, 125, 255}}});
}

TEST(Etc2DecoderTest, EacAlphaBlocks) {
    struct Case {
        int base;
        int multiplier;
        int table;
        std::vector<std::array<int, 3>> indexes; // x, y, index
        std::vector<std::array<int, 3>> alphas;  // x, y, alpha
    };
    // Alpha is base + table entry * multiplier, clamped to 0 to 255: 100 + 9 * 3 = 127 for index 7
    // of table 13. Pixels not listed have index 0, which is not a zero offset: it gives 100 - 1 *
    // 3 = 97 at (3, 3).
    const Case cases[] = {
        // Table 13: -1, -2, -3, -10, 0, 1, 2, 9.
        {100, 3, 13, {{0, 0, 7}, {0, 1, 3}, {1, 0, 4}}, {{0, 0, 127}, {0, 1, 70}, {1, 0, 100}, {3, 3, 97}}},
        // Table 0: -3, -6, -9, -15, 2, 5, 8, 14; clamped at both ends.
        {250, 15, 0, {{0, 0, 7}, {2, 1, 3}}, {{0, 0, 255}, {2, 1, 25}, {1, 1, 205}}},
        {5, 15, 0, {{3, 2, 3}, {1, 3, 6}}, {{3, 2, 0}, {1, 3, 125}, {0, 0, 0}}},
        // A zero multiplier leaves every pixel at the base.
        {77, 0, 5, {{0, 0, 7}, {2, 2, 3}}, {{0, 0, 77}, {2, 2, 77}}},
    };
    for (const Case& c : cases) {
        Block block;
        block.Put(63, 56, static_cast<std::uint64_t>(c.base))
            .Put(55, 52, static_cast<std::uint64_t>(c.multiplier))
            .Put(51, 48, static_cast<std::uint64_t>(c.table));
        for (const auto& [x, y, index] : c.indexes) {
            block.AlphaIndex(x, y, index);
        }
        const auto bytes = block.Bytes();
        const auto alpha = Etc2Decoder::DecodeAlphaBlock(bytes);
        for (const auto& [x, y, value] : c.alphas) {
            EXPECT_EQ(int(alpha[static_cast<std::size_t>(y * 4 + x)]), value)
                << "base " << c.base << " pixel " << x << ", " << y;
        }
    }
}

// The list order is the order in the data, eight bytes per block. In ETC2_RGBA8 data an alpha
// block is an element of its own, placed before its colour block.
std::vector<std::uint8_t> Concat(std::initializer_list<Block> blocks) {
    std::vector<std::uint8_t> data;
    for (const Block& block : blocks) {
        const auto bytes = block.Bytes();
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    return data;
}

// One colour in the whole block: individual mode, index 0 everywhere (+2).
Block Flat(int r, int g, int b) {
    // Both halves get the same base, and the bits left at zero select individual mode, codeword 0
    // and index 0, so the flip bit makes no difference.
    Block block;
    block.Put(63, 60, r).Put(59, 56, r).Put(55, 52, g).Put(51, 48, g).Put(47, 44, b).Put(43, 40, b);
    return block;
}
Color32 FlatColour(int r, int g, int b) {
    // Valid for channels 0 to 14. For 15 the sum is 257, which the cast would wrap to 1 while the
    // decoder clamps to 255; a test with a 15 has to spell out its colour.
    return {static_cast<std::uint8_t>(r * 17 + 2), static_cast<std::uint8_t>(g * 17 + 2),
            static_cast<std::uint8_t>(b * 17 + 2), 255};
}

// Blocks run left to right from the bottom row of blocks up; sizes off the block grid drop the
// pixels outside; ETC2_RGBA8 reads the alpha block before each colour block.
TEST(Etc2DecoderTest, TexturesPlaceBlocksFromTheBottomAndCropPartialBlocks) {
    const auto rgb = Concat({Flat(1, 0, 0), Flat(0, 1, 0), Flat(0, 0, 1), Flat(1, 1, 1)});
    // Sizes round up to whole blocks: 6 x 5 needs 2 x 2 blocks of 8 bytes, 32 in all.
    EXPECT_EQ(Etc2Decoder::DataSize(TextureFormat::ETC2_RGB, 6, 5), rgb.size());
    std::vector<Color32> pixels(6 * 5);
    ASSERT_TRUE(Etc2Decoder::Decode(TextureFormat::ETC2_RGB, 6, 5, rgb, pixels));
    EXPECT_EQ(pixels[0], FlatColour(1, 0, 0));
    EXPECT_EQ(pixels[5], FlatColour(0, 1, 0));
    EXPECT_EQ(pixels[3 * 6 + 3], FlatColour(1, 0, 0));
    EXPECT_EQ(pixels[4 * 6 + 0], FlatColour(0, 0, 1));
    EXPECT_EQ(pixels[4 * 6 + 5], FlatColour(1, 1, 1));

    Block alpha;
    // Multiplier 0 gives all sixteen pixels the base alpha, here 128, whatever their index.
    alpha.Put(63, 56, 128);
    Block opaque;
    opaque.Put(63, 56, 255);
    const auto rgba = Concat({alpha, Flat(1, 0, 0), opaque, Flat(0, 1, 0)});
    EXPECT_EQ(Etc2Decoder::DataSize(TextureFormat::ETC2_RGBA8, 8, 4), rgba.size());
    std::vector<Color32> wide(8 * 4);
    ASSERT_TRUE(Etc2Decoder::Decode(TextureFormat::ETC2_RGBA8, 8, 4, rgba, wide));
    Color32 translucent = FlatColour(1, 0, 0);
    translucent.a = 128;
    EXPECT_EQ(wide[3 * 8 + 1], translucent);
    EXPECT_EQ(wide[3 * 8 + 7], FlatColour(0, 1, 0));

    // Wrong lengths and formats change nothing.
    std::vector<Color32> untouched(8 * 4, Color32{9, 9, 9, 9});
    EXPECT_FALSE(Etc2Decoder::Decode(TextureFormat::ETC2_RGBA8, 8, 4, std::span(rgba).first(rgba.size() - 1),
                                     untouched));
    // These are the 32 bytes that decoded above, so the format alone makes the call fail.
    EXPECT_FALSE(Etc2Decoder::Decode(TextureFormat::RGBA32, 8, 4, rgba, untouched));
    EXPECT_EQ(untouched[0], (Color32{9, 9, 9, 9}));
}

TEST(Etc2DecoderTest, TexturesDecodeRawEtc2Data) {
    engine::testing::EngineHarness harness;
    const auto data = Concat({Flat(0, 0, 15)});
    auto texture = engine::Object::Create<engine::Texture2D>(4, 4, TextureFormat::ETC2_RGB, false);
    ASSERT_TRUE(texture->LoadRawTextureData(data));
    EXPECT_EQ(texture->GetPixel32(2, 3), (Color32{2, 2, 255, 255}));
    // Too much data is refused as well: 16 bytes, where one 4 x 4 ETC2_RGB block takes 8.
    EXPECT_FALSE(texture->LoadRawTextureData(std::vector<std::uint8_t>(16)));
    // 64 x 64 is 256 blocks, at 16 bytes with alpha and 8 without.
    EXPECT_EQ(engine::RawDataSize(TextureFormat::ETC2_RGBA8, 64, 64), 4096u);
    EXPECT_EQ(engine::RawDataSize(TextureFormat::ETC2_RGB, 64, 64), 2048u);
}

} // namespace
