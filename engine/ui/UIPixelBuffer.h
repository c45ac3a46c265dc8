#pragma once

#include "engine/base/Color32.h"
#include "engine/render/RenderSurface.h"

#include <vector>

namespace engine {

// RGBA8 pixels of a screen-sized target, rows top-down as a window shows them.
struct UIPixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    UIPixelBuffer() = default;
    UIPixelBuffer(int w, int h, Color32 fill = {0, 0, 0, 255})
        : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}
    Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    // The buffer as something to draw into (lower-left origin, top row first in memory).
    RenderSurface Surface() { return {pixels.data(), width, height, true}; }
};

} // namespace engine
