/*
 * Turns PNG and JPEG bytes into bottom-up RGBA pixels and writes such pixels back as PNG. PNG data
 * goes first to PngRgbaDecoder and, when that returns false, to libpng's simplified API; JPEG data
 * is read in two passes, size first and pixels second. The pixel vectors resized here grow only
 * after SizeAllowed has passed. libjpeg reports fatal errors by a long jump, so the JPEG helpers
 * work on plain pointers and structs while their callers own the vectors.
 */
#include "engine/render/ImageCodec.h"

#include "engine/render/PngRgbaDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

namespace engine {

namespace {

// The 64-bit parameters keep the product from overflowing. Both limits matter: 16384 x 16384
// passes the side test but has four times MaxPixels, while 8192 x 8192 is exactly MaxPixels and is
// accepted.
bool SizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= ImageCodec::MaxSide && height <= ImageCodec::MaxSide &&
           width * height <= ImageCodec::MaxPixels;
}

// The manager must stay the first member: libjpeg hands back only a pointer to it, and the
// handlers cast that pointer to the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    // libjpeg only warns about data that ends early and pads the image with grey; such an image is
    // refused like any other broken one.
    bool truncated;
};

// libjpeg requires that this handler never returns, and its default one ends the process. The jump
// lands in the setjmp of the helper that is running, which must still be on the stack.
void JpegErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(error->jump, 1);
}

// libjpeg passes level -1 for warnings and 0 or more for trace messages. Only the early end of
// data is remembered; other warnings are dropped and the image is still accepted.
void JpegSilence(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        reinterpret_cast<JpegError*>(info->err)->truncated = true;
    }
}
void JpegSilenceOutput(j_common_ptr) {}

// Holds no object with a destructor between setjmp and the reads, so the long jump out of libjpeg
// skips nothing. Returns false on any decoder error.
bool DecodeJpegInto(const uint8_t* data, size_t size, DecodedImage* out, bool* tooLarge) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegErrorExit;
    error.manager.emit_message = JpegSilence;
    error.manager.output_message = JpegSilenceOutput;
    error.truncated = false;
    // Set before jpeg_create_decompress, since that call can already report an error through the
    // manager.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (!SizeAllowed(info.image_width, info.image_height)) {
        *tooLarge = true;
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Must stand between the two calls: jpeg_read_header resets this field to its own default, and
    // jpeg_start_decompress fixes the conversion. Greyscale files are expanded to three channels
    // too; CMYK has no such conversion in libjpeg and ends in the error jump.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    out->width = static_cast<int>(info.output_width);
    out->height = static_cast<int>(info.output_height);
    // Sized before decoding starts; the long jump never leaves a half-built vector behind.
    uint8_t* rgb = reinterpret_cast<uint8_t*>(out->pixels.data());
    // Rows are packed at three bytes per pixel from the start of the buffer, which the caller has
    // sized at four: a 100 x 10 image fills 3000 of its 4000 bytes.
    const size_t rowBytes = static_cast<size_t>(out->width) * 3;
    while (info.output_scanline < info.output_height) {
        // Decoded rows go into the tail of the RGBA buffer and are widened afterwards.
        JSAMPROW row = rgb + static_cast<size_t>(info.output_scanline) * rowBytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Missing data shows only while rows are read, so the flag is tested after the last one.
    return !error.truncated;
}

// Reads the header alone, so DecodeJpeg can size its vector before DecodeJpegInto sets its jump
// point. The outputs mean nothing when this returns false.
bool ReadJpegSize(const uint8_t* data, size_t size, int* width, int* height) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegErrorExit;
    error.manager.emit_message = JpegSilence;
    error.manager.output_message = JpegSilenceOutput;
    error.truncated = false;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    bool ok = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    *width = static_cast<int>(info.image_width);
    *height = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    return ok;
}

// Swaps rows from both ends inwards; an odd middle row stays. With height 5, rows 0 and 4 then 1
// and 3 are swapped, and row 2 is kept.
void FlipRows(std::vector<Color32>& pixels, int width, int height) {
    for (int y = 0; y < height / 2; ++y) {
        Color32* a = pixels.data() + static_cast<size_t>(y) * width;
        Color32* b = pixels.data() + static_cast<size_t>(height - 1 - y) * width;
        std::swap_ranges(a, a + width, b);
    }
}

} // namespace

bool ImageCodec::IsPng(std::span<const uint8_t> data) {
    static constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return data.size() >= 8 && std::memcmp(data.data(), Signature, 8) == 0;
}

bool ImageCodec::IsJpeg(std::span<const uint8_t> data) {
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

std::optional<DecodedImage> ImageCodec::Decode(std::span<const uint8_t> data) {
    if (IsPng(data)) {
        return DecodePng(data);
    }
    if (IsJpeg(data)) {
        return DecodeJpeg(data);
    }
    return std::nullopt;
}

std::optional<DecodedImage> ImageCodec::DecodePng(std::span<const uint8_t> data) {
    std::vector<uint8_t> scratch;
    return DecodePng(data, {}, scratch);
}

std::optional<DecodedImage> ImageCodec::DecodePng(std::span<const uint8_t> data, std::vector<Color32> buffer,
                                                  std::vector<uint8_t>& scratch, const BandRunner& bands) {
    // libpng stops reading after the pixel data, so a file cut short after it would pass: the end
    // chunk (name and checksum) must be there.
    static constexpr uint8_t End[8] = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    if (!IsPng(data) || std::search(data.begin(), data.end(), std::begin(End), std::end(End)) == data.end()) {
        return std::nullopt;
    }
    DecodedImage out;
    out.pixels = std::move(buffer);
    // False is not final: libpng then gets the same data, and every field of `out` is set again
    // below, so nothing from the first attempt survives.
    if (PngRgbaDecoder::Decode(
            data, [](uint32_t width, uint32_t height) { return SizeAllowed(width, height); }, out, scratch,
            bands)) {
        return out;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // This call reads only the header, which lets the size be refused before pixels are allocated.
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        png_image_free(&image);
        return std::nullopt;
    }
    if (!SizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        return std::nullopt;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // Must be read before the next line replaces the file's format with the requested one, which
    // always has alpha.
    out.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    // A negative stride writes the bottom row first, the order textures keep.
    png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), stride, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    png_image_free(&image);
    return out;
}

std::optional<DecodedImage> ImageCodec::DecodeJpeg(std::span<const uint8_t> data) {
    if (!IsJpeg(data)) {
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    // The header's size is checked here because the vector is allocated from it.
    if (!ReadJpegSize(data.data(), data.size(), &width, &height) || !SizeAllowed(width, height)) {
        return std::nullopt;
    }
    DecodedImage out;
    out.pixels.resize(static_cast<size_t>(width) * height);
    bool tooLarge = false;
    // The second pass must report the same size, or the widening and the flip below would work
    // with the wrong row length.
    if (!DecodeJpegInto(data.data(), data.size(), &out, &tooLarge) || out.width != width ||
        out.height != height) {
        return std::nullopt;
    }
    // Widen the packed RGB rows in place, from the end so nothing is overwritten before it is read.
    const uint8_t* rgb = reinterpret_cast<const uint8_t*>(out.pixels.data());
    // Pixel i reads bytes 3i to 3i + 2 and writes 4i to 4i + 3. For pixel 1 these are 3 to 5 and 4
    // to 7, which overlap, so the three channels are copied out before the write.
    for (size_t i = out.pixels.size(); i-- > 0;) {
        uint8_t r = rgb[i * 3];
        uint8_t g = rgb[i * 3 + 1];
        uint8_t b = rgb[i * 3 + 2];
        out.pixels[i] = Color32(r, g, b, 255);
    }
    // JPEG rows arrive top first, while textures keep the bottom row first.
    FlipRows(out.pixels, width, height);
    return out;
}

std::vector<uint8_t> ImageCodec::EncodePng(int width, int height, std::span<const Color32> pixels,
                                           bool withAlpha) {
    if (!SizeAllowed(width, height) || pixels.size() != static_cast<size_t>(width) * height) {
        return {};
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    // Packed RGB or RGBA bytes, as the PNG will hold them.
    const int channels = withAlpha ? 4 : 3;
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<uint8_t> source(pixels.size() * channels);
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint8_t* p = source.data() + i * channels;
        p[0] = pixels[i].r;
        p[1] = pixels[i].g;
        p[2] = pixels[i].b;
        if (withAlpha) {
            p[3] = pixels[i].a;
        }
    }
    // The negative stride makes libpng start at the last row in memory, the top of the picture.
    // Rows take at most 16384 * 4 = 65536 bytes, so the value fits.
    png_int_32 stride = -static_cast<png_int_32>(width * channels);
    png_alloc_size_t size = 0;
    // Passing no memory makes libpng only work out the encoded size; the second call writes into a
    // buffer of that size.
    if (!png_image_write_get_memory_size(image, size, 0, source.data(), stride, nullptr)) {
        png_image_free(&image);
        return {};
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, source.data(), stride, nullptr)) {
        png_image_free(&image);
        return {};
    }
    // libpng has set `size` to the bytes written, so the vector ends where the PNG does.
    out.resize(size);
    png_image_free(&image);
    return out;
}

} // namespace engine
