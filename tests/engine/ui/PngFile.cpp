/*
 * Converts between a pixel buffer and an RGBA PNG file through libpng's simplified API, reporting
 * libpng's failures as false or an empty optional.
 */
#include "PngFile.h"

#include <cstring>
#include <png.h>

namespace uitest {

bool WritePng(const std::string& path, const engine::UIPixelBuffer& buffer) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(buffer.width);
    image.height = static_cast<png_uint_32>(buffer.height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 means tightly packed rows, so pixels must hold width times height RGBA
    // values, top row first.
    return png_image_write_to_file(&image, path.c_str(), 0, buffer.pixels.data(), 0, nullptr) != 0;
}

std::optional<engine::UIPixelBuffer> ReadPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return std::nullopt;
    }
    // Set between begin and finish, this makes libpng convert the file's own format to the
    // buffer's 8-bit RGBA.
    image.format = PNG_FORMAT_RGBA;
    engine::UIPixelBuffer buffer(static_cast<int>(image.width), static_cast<int>(image.height));
    if (png_image_finish_read(&image, nullptr, buffer.pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    return buffer;
}

} // namespace uitest
