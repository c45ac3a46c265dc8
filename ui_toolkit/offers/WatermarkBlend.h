#pragma once

#include "engine/base/Color32.h"

#include <span>
#include <vector>

// The pixel work of stamping the watermark into an exported picture. Pixel arrays are in texture order:
// rows from the bottom up, index x + y * width.
namespace WatermarkBlend {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<engine::Color32> pixels;

    bool valid() const {
        return width > 0 && height > 0 &&
               pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
};

// The mip level that brings the watermark near the target's scale: watermark width / target width,
// rounded half to even.
int MipLevel(int watermarkWidth, int targetWidth);
// The image halved `level` times (each output pixel the mean of its 2 x 2 block); the size of level n
// is the full size shifted right by n, at least 1.
Pixels Downscale(const Pixels& source, int level);
// Normal "over" compositing of one pixel (straight alpha): an opaque target stays opaque.
engine::Color32 Over(engine::Color32 target, engine::Color32 watermark);
// Stamps `watermark` into `target`: its last column on the target's last column, its top row on row
// (height - 1) / 2.8 (truncated). Pixels that fall outside the target are skipped. False, and the
// target untouched, when either array does not match its size.
bool Composite(Pixels& target, const Pixels& watermark);

} // namespace WatermarkBlend
