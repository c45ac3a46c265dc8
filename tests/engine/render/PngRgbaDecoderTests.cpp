/*
 * Builds PNG files in memory and checks what PngRgbaDecoder makes of them, partly against
 * ImageCodec::DecodePng. Rows supplies the source bytes, EncodeByHand filters, compresses and
 * wraps them as an Options value asks, and Expected turns the same source bytes into the pixels a
 * decoder has to return. Since encoder and expectation share one source, a test needs no stored
 * image. The later tests also hand the decoder different band runners, to show that the order in
 * which bands run does not reach the pixels.
 */
#include "engine/render/ImageCodec.h"
#include "engine/render/PngRgbaDecoder.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

constexpr int Width = 7;
constexpr int Height = 6;

// Top row first, as the file stores them.
std::vector<uint8_t> Rows(int width = Width, int height = Height) {
    // The bytes follow from the index alone, so two calls with the same size agree and a test may
    // call this again instead of keeping the result. The second term shifts the pattern every 5
    // bytes, out of step with the 4-byte pixels: index 4 gives 292, stored as 36, and index 5
    // gives 365 + 151 = 516, stored as 4.
    std::vector<uint8_t> rows;
    for (int i = 0; i < width * height * 4; ++i) {
        rows.push_back(static_cast<uint8_t>((i * 73 + (i / 5) * 151) & 0xff));
    }
    return rows;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    // The cast keeps the low 8 bits of each shifted value, so the highest byte goes out first: 7
    // is written as 0, 0, 0, 7.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void Chunk(std::vector<uint8_t>& png, const std::string& type, const std::vector<uint8_t>& body) {
    // The length counts the body alone, while the checksum at the end covers the type and the body
    // but not the length. That is why the two are joined in `typed` before the checksum is taken.
    PutBigEndian(png, static_cast<uint32_t>(body.size()));
    std::vector<uint8_t> typed(type.begin(), type.end());
    typed.insert(typed.end(), body.begin(), body.end());
    png.insert(png.end(), typed.begin(), typed.end());
    PutBigEndian(png, libdeflate_crc32(0, typed.data(), typed.size()));
}

// Works on plain ints, so `left + up` is not cut to a byte before it is halved: 255 and 254
// average to 254. Numbers outside 1 to 4 predict 0, which lets a test write an undefined filter
// number and still get a well-formed stream.
int Predict(int filter, int left, int up, int upLeft) {
    switch (filter) {
    case 1:
        return left;
    case 2:
        return up;
    case 3:
        return (left + up) / 2;
    case 4: {
        const int p = left + up - upLeft;
        const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
        // Ties go to left, then up, then upLeft, and the decoder must break them the same way.
        // With left 10, up 20 and upLeft 15, p is 15 and the distances are 5, 5 and 0, so upLeft
        // is chosen.
        return pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
    }
    default:
        return 0;
    }
}

// The tests fill this by position, as in {6, false, "", Height, 1}, so the order of the first five
// fields matters. Put new fields after them.
struct Options {
    int colourType = 6;
    bool splitData = false;
    std::string extraChunk;
    // The height the header gives.
    int declaredHeight = Height;
    // The filter of the first row; each next row takes the next type.
    int firstFilter = 0;
    int width = Width;
    int height = Height;
    // When set, each row's filter instead.
    std::function<int(int row)> filterOf = {};
};

// Every filter type in turn by row, from `firstFilter` on the first row (where there is no row above).
std::vector<uint8_t> EncodeByHand(const std::vector<uint8_t>& rows, const Options& options) {
    const int channels = options.colourType == 6 ? 4 : 3;
    const int width = options.width;
    std::vector<uint8_t> raw;
    // Neighbours left of or above the image count as 0, as the PNG format requires. The lookup
    // reads the unfiltered source, because a decoder predicts from pixels it has already restored.
    auto at = [&](int x, int y, int c) {
        return x < 0 || y < 0 ? 0 : int(rows[(y * width + x) * 4 + c]);
    };
    for (int y = 0; y < options.height; ++y) {
        // With `firstFilter` 3 the six default rows use 3, 4, 0, 1, 2, 3. A set `filterOf` takes
        // over completely, and `firstFilter` is then not read.
        const int filter = options.filterOf ? options.filterOf(y) : (y + options.firstFilter) % 5;
        raw.push_back(static_cast<uint8_t>(filter));
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const int value =
                    at(x, y, c) - Predict(filter, at(x - 1, y, c), at(x, y - 1, c), at(x - 1, y - 1, c));
                // Differences are stored modulo 256. A byte of 3 predicted as 10 gives -7, stored
                // as 249; the decoder adds 10, gets 259 and keeps 3.
                raw.push_back(static_cast<uint8_t>(value & 0xff));
            }
        }
    }
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    // The bound is large enough for any input of this length, so the compression cannot run out of
    // room. The resize then trims the buffer to the size actually written.
    std::vector<uint8_t> stream(libdeflate_zlib_compress_bound(compressor, raw.size()));
    stream.resize(libdeflate_zlib_compress(compressor, raw.data(), raw.size(), stream.data(), stream.size()));
    libdeflate_free_compressor(compressor);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    // `declaredHeight` counts only while `filterOf` is empty. A test that sets `filterOf` gets a
    // header that agrees with the rows written.
    PutBigEndian(header, static_cast<uint32_t>(options.filterOf ? options.height : options.declaredHeight));
    header.insert(header.end(), {8, static_cast<uint8_t>(options.colourType), 0, 0, 0});
    Chunk(png, "IHDR", header);
    // The extra chunk goes before the image data, where a gamma has to stand to apply to it.
    if (!options.extraChunk.empty()) {
        Chunk(png, options.extraChunk, {0, 0, 0xb1, 0x8f});
    }
    // Without a split, `half` is the whole stream and the first IDAT carries everything. With one,
    // the cut falls at an arbitrary byte of the zlib stream, so neither chunk can be inflated
    // alone and the decoder has to join the bodies.
    const size_t half = options.splitData ? stream.size() / 2 : stream.size();
    Chunk(png, "IDAT",
          std::vector<uint8_t>(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(half)));
    if (options.splitData) {
        Chunk(png, "IDAT",
              std::vector<uint8_t>(stream.begin() + static_cast<std::ptrdiff_t>(half), stream.end()));
    }
    Chunk(png, "IEND", {});
    return png;
}

// The pixels as textures keep them: bottom row first.
std::vector<Color32> Expected(const std::vector<uint8_t>& rows, bool alpha, int width = Width,
                              int height = Height) {
    std::vector<Color32> pixels;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rows[(y * width + x) * 4];
            pixels.emplace_back(p[0], p[1], p[2], alpha ? p[3] : 255);
        }
    }
    return pixels;
}

// For tests that are not about the size check: it accepts whatever width and height the decoder
// asks about.
bool AnySize(uint32_t, uint32_t) {
    return true;
}

} // namespace

TEST(PngRgbaDecoder, DecodesEveryFilterAsLibpngDoes) {
    const std::vector<uint8_t> rows = Rows();
    struct Case {
        const char* name;
        Options options;
        bool fastPath;
    };
    const Case cases[] = {
        {"RGBA", {}, true},
        {"RGBA with the data in two chunks", {6, true, ""}, true},
        {"RGBA with a chunk that leaves the pixels alone", {6, false, "pHYs"}, true},
        // A file gamma asks for a conversion; RGB needs widening: both are libpng's.
        {"RGBA with a gamma", {6, false, "gAMA"}, false},
        {"RGB", {2, false, ""}, false},
        {"RGBA, the first row by its left neighbours", {6, false, "", Height, 1}, true},
        {"RGBA, the first row from the row above", {6, false, "", Height, 2}, true},
        {"RGBA, the first row by the average", {6, false, "", Height, 3}, true},
        {"RGBA, the first row by Paeth", {6, false, "", Height, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> png = EncodeByHand(rows, c.options);
        DecodedImage fast;
        std::vector<uint8_t> scratch;
        // The result itself is under test: false means the fast decoder declined the file.
        // ImageCodec::DecodePng must still return an image for those cases.
        EXPECT_EQ(PngRgbaDecoder::Decode(png, AnySize, fast, scratch), c.fastPath);
        const std::optional<DecodedImage> decoded = ImageCodec::DecodePng(png);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, Width);
        EXPECT_EQ(decoded->height, Height);
        // The gamma changes the colour values, so for that case only the size is checked. An RGB
        // file has no alpha, and its pixels are expected with alpha 255.
        if (c.options.extraChunk != "gAMA") {
            EXPECT_EQ(decoded->pixels, Expected(rows, c.options.colourType == 6));
        }
        if (c.fastPath) {
            EXPECT_EQ(fast.pixels, decoded->pixels);
            EXPECT_TRUE(fast.hasAlpha);
        }
    }
}

TEST(PngRgbaDecoder, DamagedOrOversizedFilesAreRefused) {
    const std::vector<uint8_t> good = EncodeByHand(Rows(), {});
    DecodedImage out;
    std::vector<uint8_t> scratch;
    // The image is 7 by 6, so the callback sees 42 pixels and returns false. The file is otherwise
    // intact, which leaves the callback as the one reason to refuse.
    EXPECT_FALSE(PngRgbaDecoder::Decode(
        good, [](uint32_t w, uint32_t h) { return w * h < 10; }, out, scratch));
    // A byte of the image data changed (its chunk's checksum no longer matches), a cut file, a
    // stream that ends short of the rows.
    std::vector<uint8_t> flipped = good;
    // The closing IEND chunk takes the last 12 bytes and the IDAT checksum the 4 before it, so the
    // byte 20 from the end lies inside the IDAT body.
    flipped[flipped.size() - 20] ^= 0x40;
    // Of the 30 bytes removed, 16 are the IEND chunk and the IDAT checksum, and 14 are compressed
    // data.
    std::vector<uint8_t> cut(good.begin(), good.end() - 30);
    Options taller;
    // The header promises 7 rows of 29 bytes, 203 in all, but the stream inflates to 6 rows, 174
    // bytes. The chunk checksums are right, so the shortage has to be noticed from the inflated
    // size.
    taller.declaredHeight = Height + 1;
    for (const auto& png : {flipped, cut, EncodeByHand(Rows(), taller)}) {
        EXPECT_FALSE(PngRgbaDecoder::Decode(png, AnySize, out, scratch));
        EXPECT_FALSE(ImageCodec::DecodePng(png));
    }
}

// Bands begin at rows that read nothing from above (None, Sub) and may run in any order or at once:
// each band's first row overwrites the end of the band before's last input row, which is then read
// from its copy. Images taller than their rows are long stay in one band.
TEST(PngRgbaDecoder, BandsGiveTheSamePixelsInAnyOrder) {
    struct Case {
        const char* name;
        int width, height;
        std::function<int(int)> filterOf;
        size_t bands;
    };
    // Paeth, average and up between the rows that begin bands; rows too close to a band's start, or
    // to the end, begin none.
    const auto spread = [](int y) {
        return y == 40 || y == 97 || y == 200 ? 1 : y == 120 ? 0 : y == 60 || y == 230 ? 1 : 2 + y % 3;
    };
    // A row is 4 bytes a pixel: 252 bytes for 250 rows, 148 for 148 rows, and 12 for 200 rows. The
    // middle case sits exactly on the limit and must still be split.
    const Case cases[] = {
        {"wide, odd width", 63, 250, spread, 4},
        {"as high as its rows are long", 37, 148, [](int y) { return y % 40 == 0 ? 1 : 4; }, 3},
        {"taller than its rows are long", 3, 200, [](int y) { return y % 40 == 0 ? 1 : 4; }, 1},
    };
    const auto inTurn = [](size_t count, const std::function<void(size_t)>& band) {
        for (size_t i = 0; i < count; ++i) {
            band(i);
        }
    };
    const auto backwards = [](size_t count, const std::function<void(size_t)>& band) {
        // The test runs before the decrement, so a count of 3 visits 2, 1, 0 and a count of 0
        // visits nothing, without the unsigned index wrapping in the body.
        for (size_t i = count; i-- > 0;) {
            band(i);
        }
    };
    const auto together = [](size_t count, const std::function<void(size_t)>& band) {
        std::vector<std::thread> threads;
        for (size_t i = 0; i < count; ++i) {
            // The index is captured by value because the loop goes on changing it. `band` is
            // captured by reference, which holds only because the threads are joined before this
            // runner returns.
            threads.emplace_back([&band, i] { band(i); });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> rows = Rows(c.width, c.height);
        Options options;
        options.width = c.width;
        options.height = c.height;
        options.filterOf = c.filterOf;
        const std::vector<uint8_t> png = EncodeByHand(rows, options);
        const std::vector<Color32> expected = Expected(rows, true, c.width, c.height);
        for (const BandRunner& run : {BandRunner(inTurn), BandRunner(backwards), BandRunner(together)}) {
            // Keeps the largest count if the decoder calls the runner more than once. It would
            // stay 0 without a call, so the one-band case also checks that a single band goes
            // through the runner.
            size_t unfilterBands = 0;
            const BandRunner counted = [&](size_t count, const std::function<void(size_t)>& band) {
                unfilterBands = std::max(unfilterBands, count);
                run(count, band);
            };
            DecodedImage out;
            std::vector<uint8_t> scratch;
            ASSERT_TRUE(PngRgbaDecoder::Decode(png, AnySize, out, scratch, counted));
            EXPECT_EQ(unfilterBands, c.bands);
            EXPECT_EQ(out.pixels, expected);
        }
    }
}

// A bad filter byte in any band refuses the file, however the bands ran.
TEST(PngRgbaDecoder, BadFilterInALaterBandIsRefused) {
    Options options;
    options.width = 40;
    options.height = 120;
    options.filterOf = [](int y) {
        // Row 100 carries the undefined filter 7, while rows 0, 40 and 80 use Sub and can begin
        // bands. The encoder predicts 0 for filter 7, so the stream and checksums are valid and
        // the filter byte is the only thing to object to.
        return y == 100 ? 7 : y % 40 == 0 ? 1 : 4;
    };
    const std::vector<uint8_t> png = EncodeByHand(Rows(40, 120), options);
    DecodedImage out;
    std::vector<uint8_t> scratch;
    // Running backwards puts the failing band ahead of the first one, so a success that comes
    // later must not hide the failure.
    const BandRunner backwards = [](size_t count, const std::function<void(size_t)>& band) {
        for (size_t i = count; i-- > 0;) {
            band(i);
        }
    };
    EXPECT_FALSE(PngRgbaDecoder::Decode(png, AnySize, out, scratch, backwards));
    EXPECT_FALSE(PngRgbaDecoder::Decode(png, AnySize, out, scratch));
}
