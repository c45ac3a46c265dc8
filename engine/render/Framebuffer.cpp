/*
 * Keeps the shared screen image as one row-major pixel vector whose length is width times height,
 * both changed together in Resize.
 */
#include "engine/render/Framebuffer.h"

#include <algorithm>

namespace engine {

Framebuffer& Framebuffer::Main() {
    static Framebuffer framebuffer;
    return framebuffer;
}

// Negative sizes count as 0. A new size discards the image and may move the storage, so pointers
// from Pixels() must be fetched again.
void Framebuffer::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == _width && height == _height) {
        return;
    }
    _width = width;
    _height = height;
    _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32(0, 0, 0, 255));
}

void Framebuffer::Clear(Color32 colour) {
    std::fill(_pixels.begin(), _pixels.end(), colour);
}

Color32 Framebuffer::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return {};
    }
    return _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
}

} // namespace engine
