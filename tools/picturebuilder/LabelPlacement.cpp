#include "tools/picturebuilder/LabelPlacement.h"

#include <algorithm>

namespace picturebuilder {

std::vector<LabelSpot> PlaceLabels(const Segmentation& segmentation) {
    const int width = segmentation.width;
    const int height = segmentation.height;
    // Two-pass chessboard distance to the nearest pixel outside the same region.
    std::vector<int> distance(static_cast<std::size_t>(width) * height, 0);
    auto at = [&](int x, int y) -> int& {
        return distance[static_cast<std::size_t>(y) * width + x];
    };
    auto same = [&](int x, int y, int label) {
        return x >= 0 && y >= 0 && x < width && y < height && segmentation.LabelAt(x, y) == label;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int label = segmentation.LabelAt(x, y);
            if (label < 0) {
                continue;
            }
            int d = 1 << 29;
            const int previous[4][2] = {{x - 1, y}, {x - 1, y - 1}, {x, y - 1}, {x + 1, y - 1}};
            for (const auto& p : previous) {
                d = std::min(d, same(p[0], p[1], label) ? at(p[0], p[1]) + 1 : 1);
            }
            at(x, y) = d;
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        for (int x = width - 1; x >= 0; --x) {
            const int label = segmentation.LabelAt(x, y);
            if (label < 0) {
                continue;
            }
            int d = at(x, y);
            const int following[4][2] = {{x + 1, y}, {x + 1, y + 1}, {x, y + 1}, {x - 1, y + 1}};
            for (const auto& p : following) {
                d = std::min(d, same(p[0], p[1], label) ? at(p[0], p[1]) + 1 : 1);
            }
            at(x, y) = d;
        }
    }
    std::vector<LabelSpot> spots(segmentation.regions.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int label = segmentation.LabelAt(x, y);
            if (label >= 0 && at(x, y) > spots[static_cast<std::size_t>(label)].radius) {
                spots[static_cast<std::size_t>(label)] = {x + 0.5f, y + 0.5f, at(x, y)};
            }
        }
    }
    return spots;
}

} // namespace picturebuilder
