/*
 * Reads PNG and SVG artwork into RgbaImage and encodes an RgbaImage as PNG in memory. LoadArtwork
 * picks the loader by file extension; a PNG keeps its own size, while an SVG is scaled so that its
 * longer side is `side`. EncodePng creates the libpng objects and WritePngRows does the writing;
 * libpng calls back into the small functions between them, which share one PngWriteState for
 * output bytes and the error text.
 */
#include "tools/picturebuilder/RgbaImage.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <librsvg/rsvg.h>
#include <png.h>

namespace picturebuilder {

bool LoadPng(const std::string& path, RgbaImage& image, std::string& error) {
    png_image png{};
    // libpng needs the structure zeroed and the version set before the first call.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = path + ": " + png.message;
        return false;
    }
    // Only the header has been read so far, so an oversized picture is refused before its pixels
    // are allocated.
    if (png.width == 0 || png.height == 0 || png.width > static_cast<png_uint_32>(MaxSide) ||
        png.height > static_cast<png_uint_32>(MaxSide)) {
        png_image_free(&png);
        error = path + ": unsupported size";
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    image = RgbaImage(static_cast<int>(png.width), static_cast<int>(png.height));
    // A row stride of 0 means tightly packed rows, which is how `pixels` is laid out. No
    // background is needed because the output keeps its alpha.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        error = path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

bool LoadSvg(const std::string& path, int side, RgbaImage& image, std::string& error) {
    if (side < MinSide || side > MaxSide) {
        error = path + ": side " + std::to_string(side) + " is outside " + std::to_string(MinSide) + ".." +
                std::to_string(MaxSide);
        return false;
    }
    // Checked before the XML library sees it: it expands entities before any limit of its own.
    constexpr std::uintmax_t MaxSvgBytes = 32u << 20;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // On an error `size` is the largest possible value, so `ec` also decides which message is
    // given.
    if (ec || size > MaxSvgBytes) {
        error = path + (ec ? ": " + ec.message() : ": larger than 32 MiB");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Reading fewer bytes than the size found above sets the fail bit, so a file that shrank is
    // reported here.
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    if (text.find("<!ENTITY") != std::string::npos) {
        error = path + ": declares XML entities, which are refused";
        return false;
    }
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
    if (!handle) {
        error = path + ": " + (gerror ? gerror->message : "cannot be read");
        if (gerror) {
            g_error_free(gerror);
        }
        return false;
    }
    double w = 0;
    double h = 0;
    // A document with no usable width and height, such as one given in percentages, is measured by
    // the extent of what it draws.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        RsvgRectangle ink{};
        RsvgRectangle logical{};
        if (!rsvg_handle_get_geometry_for_element(handle, nullptr, &ink, &logical, nullptr) ||
            ink.width <= 0) {
            g_object_unref(handle);
            error = path + ": no size";
            return false;
        }
        w = ink.width;
        h = ink.height;
    }
    // The proportions are kept: 200x100 at side 1024 becomes 1024x512. A very thin drawing could
    // round to 0 pixels, hence the minimum of 1.
    const double scale = side / std::max(w, h);
    const int width = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(h * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        error = path + ": " + (gerror ? gerror->message : "cannot be drawn");
        if (gerror) {
            g_error_free(gerror);
        }
        cairo_surface_destroy(surface);
        return false;
    }
    // Cairo asks for a flush before its pixels are read directly. The stride comes from Cairo as
    // well, since rows may be padded.
    cairo_surface_flush(surface);
    image = RgbaImage(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Cairo keeps premultiplied native-endian ARGB.
            std::uint32_t argb;
            std::copy_n(data + y * stride + x * 4, 4, reinterpret_cast<unsigned char*>(&argb));
            const std::uint32_t a = argb >> 24;
            std::uint8_t* out = image.At(x, y);
            for (int c = 0; c < 3; ++c) {
                // The shift is 16, 8 and 0 for red, green and blue.
                const std::uint32_t premultiplied = (argb >> (16 - 8 * c)) & 0xff;
                // Undoes the premultiplying: 64 at alpha 128 becomes 127. The limit of 255 covers
                // a channel slightly above its alpha, and alpha 0 must not be divided by.
                out[c] =
                    static_cast<std::uint8_t>(a ? std::min<std::uint32_t>(255, premultiplied * 255 / a) : 0);
            }
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

bool LoadArtwork(const std::string& path, int side, RgbaImage& image, std::string& error) {
    // The text after the last dot counts, in any case, so "A.PNG" is accepted. For a dot in a
    // directory name, as in "art.d/file", the result matches neither type and the path is refused.
    const auto dot = path.rfind('.');
    std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (extension == "png") {
        return LoadPng(path, image, error);
    }
    if (extension == "svg") {
        return LoadSvg(path, side, image, error);
    }
    error = path + ": not a PNG or SVG file";
    return false;
}

namespace {

// Every this many rows one is filtered from its left neighbour only: it does not depend on the row
// above, so a reader may unfilter the bands between such rows side by side.
constexpr int IndependentRowInterval = 128;

// Must outlive the libpng writer, which keeps a pointer to it for both output and errors.
struct PngWriteState {
    std::vector<std::uint8_t>* out = nullptr;
    std::string message;
};

void AppendPngBytes(png_structp png, png_bytep data, size_t length) {
    auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}

// Has to exist: given no flush function, libpng would use its own, which treats the output pointer
// as a FILE.
void NoFlush(png_structp) {}

// libpng requires that an error handler does not return. The message is copied first, then control
// goes back to the setjmp in WritePngRows.
[[noreturn]] void PngWriteError(png_structp png, png_const_charp message) {
    static_cast<PngWriteState*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void PngWriteWarning(png_structp, png_const_charp) {}

// Kept apart from EncodePng: no object with a destructor lives between setjmp and a longjmp.
bool WritePngRows(png_structp png, png_infop info, const RgbaImage& image) {
    // Returns a second time, with a non-zero value, when PngWriteError jumps here.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    // Every filter is allowed from the first row (the first row has no row above in any case), so the
    // writer keeps the row above for the rows after each left-only one.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    for (int y = 0; y < image.height; ++y) {
        // Rows 128, 256 and so on switch to the left-only filter, and rows 129, 257 and so on
        // switch back. Row 1 also passes the test but merely sets all filters again.
        if (y > 0 && y % IndependentRowInterval <= 1) {
            png_set_filter(png, PNG_FILTER_TYPE_BASE,
                           y % IndependentRowInterval == 0 ? PNG_FILTER_SUB : PNG_ALL_FILTERS);
        }
        png_write_row(png, image.pixels.data() + static_cast<std::size_t>(y) * rowBytes);
    }
    png_write_end(png, info);
    return true;
}

} // namespace

// `png` is replaced, not appended to; after a failure it may hold part of a file.
bool EncodePng(const RgbaImage& image, std::vector<std::uint8_t>& png, std::string& error) {
    png.clear();
    PngWriteState state{&png, {}};
    png_structp writer =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, PngWriteError, PngWriteWarning);
    png_infop info = writer != nullptr ? png_create_info_struct(writer) : nullptr;
    if (info == nullptr) {
        // Also correct when the writer itself could not be created, as libpng accepts a null one
        // here.
        png_destroy_write_struct(&writer, nullptr);
        error = "PNG: out of memory";
        return false;
    }
    png_set_write_fn(writer, &state, AppendPngBytes, NoFlush);
    const bool written = WritePngRows(writer, info, image);
    // Runs on success and failure alike. The message survives because `state` holds its own copy.
    png_destroy_write_struct(&writer, &info);
    if (!written) {
        error = "PNG: " + state.message;
        return false;
    }
    return true;
}

} // namespace picturebuilder
