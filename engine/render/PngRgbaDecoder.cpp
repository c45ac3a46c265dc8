#include "engine/render/PngRgbaDecoder.h"

#include "engine/render/PngRowFilters.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <string_view>

namespace engine {

namespace {

uint32_t BigEndian(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Ancillary chunks that leave the decoded pixels as they are; sRGB is what the other path assumes.
bool LeavesPixelsAlone(std::string_view type) {
    return type == "tEXt" || type == "zTXt" || type == "iTXt" || type == "tIME" || type == "pHYs" ||
           type == "sRGB";
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

constexpr int Channels = 4;

// Bands shorter than this are not worth a thread of their own.
constexpr size_t MinBandRows = 32;

void RunInTurn(size_t count, const std::function<void(size_t)>& band) {
    for (size_t i = 0; i < count; ++i) {
        band(i);
    }
}

} // namespace

size_t PngRgbaDecoder::StorageFor(uint32_t width, uint32_t height) {
    const size_t rawSize = (size_t(width) * Channels + 1) * height;
    return (rawSize + sizeof(Color32) - 1) / sizeof(Color32);
}

bool PngRgbaDecoder::Decode(std::span<const uint8_t> data,
                            const std::function<bool(uint32_t, uint32_t)>& allowed, DecodedImage& out,
                            std::vector<uint8_t>& scratch, const BandRunner& bands) {
    constexpr size_t SignatureSize = 8;
    size_t at = SignatureSize;
    uint32_t width = 0, height = 0;
    // The zlib stream of the IDAT chunks, which must follow each other.
    std::vector<uint8_t>& stream = scratch;
    stream.clear();
    bool sawHeader = false, sawData = false, dataEnded = false, sawEnd = false;
    while (!sawEnd) {
        if (data.size() - at < 12) {
            return false;
        }
        const uint32_t length = BigEndian(&data[at]);
        if (length > data.size() - at - 12) {
            return false;
        }
        const std::string_view type(reinterpret_cast<const char*>(&data[at + 4]), 4);
        const uint8_t* body = &data[at + 8];
        if (libdeflate_crc32(0, &data[at + 4], length + 4) != BigEndian(body + length)) {
            return false;
        }
        if (!sawHeader) {
            // 8-bit RGBA, deflate, adaptive filters, no interlacing.
            if (type != "IHDR" || length != 13 || body[8] != 8 || body[9] != 6 || body[10] != 0 ||
                body[11] != 0 || body[12] != 0) {
                return false;
            }
            width = BigEndian(body);
            height = BigEndian(body + 4);
            if (width == 0 || height == 0 || !allowed(width, height)) {
                return false;
            }
            sawHeader = true;
        } else if (type == "IDAT") {
            if (dataEnded) {
                return false;
            }
            sawData = true;
            stream.insert(stream.end(), body, body + length);
        } else if (type == "IEND") {
            sawEnd = true;
        } else if (LeavesPixelsAlone(type)) {
            dataEnded = sawData;
        } else {
            return false;
        }
        at += size_t(length) + 12;
    }
    if (!sawData) {
        return false;
    }

    const size_t rowBytes = size_t(width) * Channels;
    const size_t rawSize = (rowBytes + 1) * height;
    // The filtered rows are one byte longer than the pixel rows: the storage holds them with room to
    // spare, and unfiltering moves each row down onto its place, never past rows still to be read.
    std::vector<Color32>& pixels = out.pixels;
    pixels.clear();
    pixels.resize(StorageFor(width, height));
    std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(libdeflate_alloc_decompressor());
    if (!inflater) {
        return false;
    }
    uint8_t* bytes = reinterpret_cast<uint8_t*>(pixels.data());
    size_t produced = 0;
    if (libdeflate_zlib_decompress(inflater.get(), stream.data(), stream.size(), bytes, rawSize, &produced) !=
            LIBDEFLATE_SUCCESS ||
        produced != rawSize) {
        return false;
    }
    const size_t stride = rowBytes + 1;
    // A band begins at a row that does not read the row above. Unfiltered in place, a band's first
    // output row overwrites the last bytes of the band before's last input row (each output row sits
    // one byte per row lower than its input); that row is read from a copy. The overwritten bytes stay
    // within that one row while the rows are at least as long as the image is high.
    std::vector<size_t> starts{0};
    if (bands && height <= rowBytes) {
        for (size_t y = MinBandRows; y + MinBandRows <= height; ++y) {
            const uint8_t filter = bytes[y * stride];
            if ((filter == 0 || filter == 1) && y - starts.back() >= MinBandRows) {
                starts.push_back(y);
            }
        }
    }
    const size_t bandCount = starts.size();
    starts.push_back(height);
    // The image data is inflated: its storage holds the copies of the bands' last rows.
    std::vector<uint8_t>& lastRows = scratch;
    lastRows.resize((bandCount - 1) * stride);
    for (size_t b = 0; b + 1 < bandCount; ++b) {
        std::memcpy(lastRows.data() + b * stride, bytes + (starts[b + 1] - 1) * stride, stride);
    }
    const std::vector<uint8_t> noRowAbove(rowBytes, 0);
    std::atomic<bool> unfiltered{true};
    const std::function<void(size_t)> unfilterBand = [&](size_t b) {
        for (size_t y = starts[b]; y < starts[b + 1]; ++y) {
            const uint8_t* in = y + 1 == starts[b + 1] && b + 1 < bandCount ? lastRows.data() + b * stride
                                                                            : bytes + y * stride;
            uint8_t* row = bytes + y * rowBytes;
            // A band's first row reads nothing from above (or has nothing above).
            const uint8_t* prior = y == starts[b] ? noRowAbove.data() : row - rowBytes;
            if (!UnfilterRgbaRow(in[0], in + 1, prior, row, rowBytes)) {
                unfiltered = false;
                return;
            }
        }
    };
    const BandRunner& run = bands ? bands : BandRunner(RunInTurn);
    run(bandCount, unfilterBand);
    if (!unfiltered) {
        return false;
    }
    pixels.resize(size_t(width) * height);
    // Textures keep the bottom row first.
    const size_t pairs = height / 2;
    const size_t flipBands = std::min(bandCount, std::max<size_t>(pairs, 1));
    run(flipBands, [&](size_t b) {
        for (size_t top = pairs * b / flipBands; top < pairs * (b + 1) / flipBands; ++top) {
            const size_t bottom = height - 1 - top;
            std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * width),
                             pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * width),
                             pixels.begin() + static_cast<std::ptrdiff_t>(bottom * width));
        }
    });
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.hasAlpha = true;
    return true;
}

} // namespace engine
