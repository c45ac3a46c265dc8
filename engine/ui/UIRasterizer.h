#pragma once

#include "engine/base/Color32.h"
#include "engine/ui/UIDrawList.h"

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
};

// Pixels someone else owns (the main framebuffer): RGBA8, rows top-down, `width` pixels a row.
struct UIPixelView {
    Color32* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// Draws a UI draw list into a pixel buffer, source-over, with partial coverage at rectangle edges (so
// fractional positions anti-alias). Deterministic. Draws only what lies inside the target.
class UIRasterizer {
public:
    static void Draw(const UIDrawList& list, UIPixelBuffer& target);
    static void Draw(const UIDrawCommand& command, UIPixelBuffer& target);
    static void Draw(const UIDrawList& list, UIPixelView target);
    static void Draw(const UIDrawCommand& command, UIPixelView target);
};

} // namespace engine
