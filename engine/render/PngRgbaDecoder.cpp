#include "engine/render/PngRgbaDecoder.h"

#include "engine/render/PngRowFilters.h"

#include <algorithm>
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

} // namespace

size_t PngRgbaDecoder::StorageFor(uint32_t width, uint32_t height) {
    const size_t rawSize = (size_t(width) * Channels + 1) * height;
    return (rawSize + sizeof(Color32) - 1) / sizeof(Color32);
}

bool PngRgbaDecoder::Decode(std::span<const uint8_t> data,
                            const std::function<bool(uint32_t, uint32_t)>& allowed, DecodedImage& out,
                            std::vector<uint8_t>& scratch) {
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
    const std::vector<uint8_t> noRowAbove(rowBytes, 0);
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* in = bytes + y * (rowBytes + 1);
        uint8_t* row = bytes + y * rowBytes;
        if (!UnfilterRgbaRow(in[0], in + 1, y > 0 ? row - rowBytes : noRowAbove.data(), row, rowBytes)) {
            return false;
        }
    }
    pixels.resize(size_t(width) * height);
    // Textures keep the bottom row first.
    for (size_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * width),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * width),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * width));
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.hasAlpha = true;
    return true;
}

} // namespace engine
