#pragma once

#include "engine/base/Color32.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// RGBA pixels that an Image or RawImage shows, rows bottom-up (row 0 is the bottom). It stands for a
// texture until the renderer's textures take its place.
struct UIBitmap {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    UIBitmap() = default;
    UIBitmap(int w, int h, Color32 fill = {255, 255, 255, 255})
        : width(w), height(h), pixels(static_cast<std::size_t>(w > 0 && h > 0 ? w * h : 0), fill) {}
    Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// An 8-bit coverage mask (a rendered glyph), rows top-down.
struct UIMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

} // namespace engine
