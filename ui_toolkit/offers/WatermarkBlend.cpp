/*
 * Pixel arithmetic for stamping a watermark, on plain buffers without any texture. MipLevel picks
 * how many times to halve the watermark, Downscale does the halving, and Composite places the
 * result and blends it pixel by pixel with Over. Buffers are row by row, with row 0 at the bottom
 * of the picture.
 */
#include "ui_toolkit/offers/WatermarkBlend.h"

#include <algorithm>
#include <cmath>

namespace WatermarkBlend {

int MipLevel(int watermarkWidth, int targetWidth) {
    if (targetWidth <= 0 || watermarkWidth <= 0) {
        return 0;
    }
    const double ratio = static_cast<double>(watermarkWidth) / static_cast<double>(targetWidth);
    // The width ratio itself, rounded, is the number of halvings: 1200 over 1000 gives 1, and so a
    // watermark 600 wide. In the default rounding mode halves go to the even number, so 2.5 gives
    // 2. A watermark less than half as wide as the target gives 0 and keeps its size.
    return static_cast<int>(std::nearbyint(ratio));
}

Pixels Downscale(const Pixels& source, int level) {
    Pixels current = source;
    // Stops early at 1 x 1, so a level that is too high does no harm. Level 0 returns a plain
    // copy.
    for (int step = 0; step < level && (current.width > 1 || current.height > 1); ++step) {
        Pixels next;
        // An odd size rounds down: width 5 becomes 2, and the fifth column is not sampled.
        next.width = std::max(1, current.width >> 1);
        next.height = std::max(1, current.height >> 1);
        next.pixels.resize(static_cast<std::size_t>(next.width) * next.height);
        for (int y = 0; y < next.height; ++y) {
            for (int x = 0; x < next.width; ++x) {
                int sum[4] = {0, 0, 0, 0};
                int count = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        // The limit matters when a side is already 1: the missing neighbour is
                        // replaced by the same pixel, so four samples are still counted.
                        const int sx = std::min(x * 2 + dx, current.width - 1);
                        const int sy = std::min(y * 2 + dy, current.height - 1);
                        const engine::Color32 p =
                            current.pixels[static_cast<std::size_t>(sx + sy * current.width)];
                        sum[0] += p.r;
                        sum[1] += p.g;
                        sum[2] += p.b;
                        sum[3] += p.a;
                        ++count;
                    }
                }
                auto mean = [count](int total) {
                    // Adding half the count rounds to nearest: a total of 10 over 4 samples gives
                    // 3, where plain division would give 2.
                    return static_cast<std::uint8_t>((total + count / 2) / count);
                };
                next.pixels[static_cast<std::size_t>(x + y * next.width)] = {mean(sum[0]), mean(sum[1]),
                                                                             mean(sum[2]), mean(sum[3])};
            }
        }
        current = std::move(next);
    }
    return current;
}

engine::Color32 Over(engine::Color32 target, engine::Color32 watermark) {
    const float a = watermark.a / 255.0f;
    const float b = target.a / 255.0f;
    // Colours are not premultiplied by alpha, so the weighted sum below is divided by this result.
    // White at alpha 51 over opaque black gives outAlpha 1 and channels of 0.2, stored as 51.
    const float outAlpha = a + b * (1.0f - a);
    // Both pixels are fully transparent; returning here avoids a division by zero.
    if (outAlpha <= 0.0f) {
        return {0, 0, 0, 0};
    }
    auto channel = [&](std::uint8_t top, std::uint8_t bottom) {
        const float value = (top / 255.0f * a + bottom / 255.0f * b * (1.0f - a)) / outAlpha;
        return static_cast<std::uint8_t>(std::nearbyint(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(watermark.r, target.r), channel(watermark.g, target.g), channel(watermark.b, target.b),
            static_cast<std::uint8_t>(std::nearbyint(std::clamp(outAlpha, 0.0f, 1.0f) * 255.0f))};
}

bool Composite(Pixels& target, const Pixels& watermark) {
    if (!target.valid() || !watermark.valid()) {
        return false;
    }
    const int W = target.width;
    const int H = target.height;
    const int w = watermark.width;
    const int h = watermark.height;
    // The row that takes the watermark's top edge. For H = 1000 it is 999 / 2.8, cut to 356; a
    // watermark 60 high then fills rows 297 to 356.
    const int top = static_cast<int>(static_cast<double>(H - 1) / 2.8);
    for (int r = h - 1; r >= 0; --r) {
        const int y = top - (h - 1 - r);
        // A watermark taller than the space below `top` loses its lowest rows and is not moved up.
        if (y < 0 || y >= H) {
            continue;
        }
        for (int c = w - 1; c >= 0; --c) {
            // Aligns the right edges: w = 250 in W = 1000 covers columns 750 to 999. A watermark
            // wider than the target gives negative x on its left side, and those columns are
            // skipped.
            const int x = W - w + c;
            if (x < 0 || x >= W) {
                continue;
            }
            engine::Color32& pixel = target.pixels[static_cast<std::size_t>(x + y * W)];
            pixel = Over(pixel, watermark.pixels[static_cast<std::size_t>(c + r * w)]);
        }
    }
    return true;
}

} // namespace WatermarkBlend
