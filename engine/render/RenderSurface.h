#pragma once

#include "engine/base/Color32.h"

namespace engine {

class Framebuffer;
class RenderTexture;

// Pixels a draw goes into. Coordinates are always pixels from the lower left corner (y up); `topDown`
// says the memory keeps the top row first (the framebuffer does, render textures do not).
struct RenderSurface {
    Color32* pixels = nullptr;
    int width = 0;
    int height = 0;
    bool topDown = false;

    bool IsValid() const { return pixels && width > 0 && height > 0; }
    Color32* Row(int y) const { return pixels + static_cast<size_t>(topDown ? height - 1 - y : y) * width; }

    static RenderSurface Of(Framebuffer& framebuffer);
    // Allocates the texture's pixels when they are not yet.
    static RenderSurface Of(RenderTexture& texture);
};

// A pixel rectangle [x0, x1) x [y0, y1), lower-left origin.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect Intersect(const PixelRect& o) const;
};

} // namespace engine
