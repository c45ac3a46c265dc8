/*
 * Measures how a drawing departs from a reference in two ways: by channel differences pixel by
 * pixel, and by the total and centre of the ink, where a pixel weighs as much as its red lies
 * below the paper's. Green and blue count in the pixel differences but not in the ink figures.
 * Images are stored row by row, and a larger drawing can first be averaged down to the compared
 * size.
 */
#include "engine/testing/InkComparison.h"

#include <algorithm>
#include <cstdlib>

namespace engine::testing {

namespace {

struct Ink {
    double amount = 0;
    double x = 0;
    double y = 0;
};

Ink InkOf(const std::vector<Color32>& pixels, int width, int height, Color32 paper) {
    Ink ink;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // On paper of red 255 a pixel of red 55 weighs 200; one lighter than the paper weighs
            // negative and lowers the sum.
            const double weight = paper.r - pixels[static_cast<size_t>(y) * width + x].r;
            ink.amount += weight;
            // Uses the pixel's middle, so a lone dark pixel in column 3 has its centre at 3.5.
            ink.x += weight * (x + 0.5);
            ink.y += weight * (y + 0.5);
        }
    }
    // Without net ink the centre stays at 0, 0 rather than dividing by zero.
    if (ink.amount != 0) {
        ink.x /= ink.amount;
        ink.y /= ink.amount;
    }
    return ink;
}

} // namespace

std::vector<Color32> InkComparison::BoxFiltered(const std::vector<Color32>& pixels, int width, int height,
                                                int factor) {
    std::vector<Color32> out(static_cast<size_t>(width) * height);
    const int pitch = width * factor, area = factor * factor;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < factor; ++j) {
                for (int i = 0; i < factor; ++i) {
                    const Color32 c = pixels[static_cast<size_t>(y * factor + j) * pitch + x * factor + i];
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
                }
            }
            auto average = [&](int s) {
                // Half the area is added to round to nearest: with factor 2, a sum of 510 gives
                // (510 + 2) / 4 = 128, not 127.
                return static_cast<uint8_t>((s + area / 2) / area);
            };
            out[static_cast<size_t>(y) * width + x] =
                Color32(average(sum[0]), average(sum[1]), average(sum[2]), average(sum[3]));
        }
    }
    return out;
}

InkComparison InkComparison::Of(const std::vector<Color32>& drawn, const std::vector<Color32>& reference,
                                int width, int height, Color32 paper) {
    InkComparison c;
    // Bounds this loop only: InkOf below reads width * height pixels from both images.
    const size_t count = std::min(drawn.size(), reference.size());
    for (size_t i = 0; i < count; ++i) {
        const int diff =
            std::max({std::abs(drawn[i].r - reference[i].r), std::abs(drawn[i].g - reference[i].g),
                      std::abs(drawn[i].b - reference[i].b)});
        c.largest = std::max(c.largest, diff);
        c.far += diff > 24;
        c.inkPixels += reference[i].r < paper.r;
    }
    const Ink a = InkOf(drawn, width, height, paper), b = InkOf(reference, width, height, paper);
    c.amount = a.amount;
    c.referenceAmount = b.amount;
    c.centreShiftX = a.x - b.x;
    c.centreShiftY = a.y - b.y;
    return c;
}

} // namespace engine::testing
