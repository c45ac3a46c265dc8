/*
 * Paints each region in its palette colour and lets those colours run under the line art between
 * them. A flood from all region pixels at once fills `owner`, and a second pass over the picture
 * turns owners into colours and decides which pixels stay transparent.
 */
#include "tools/picturebuilder/ColouredArtwork.h"

#include <algorithm>
#include <vector>

namespace picturebuilder {

RgbaImage ColouredArtwork(const Segmentation& segmentation) {
    const int width = segmentation.width;
    const int height = segmentation.height;
    RgbaImage coloured(width, height);
    // Breadth first from the region pixels through the line art: each line pixel gets the region of the
    // neighbour it was reached from.
    std::vector<int> owner(segmentation.labels);
    std::vector<int> queue;
    queue.reserve(owner.size());
    for (int i = 0; i < width * height; ++i) {
        if (owner[static_cast<std::size_t>(i)] >= 0) {
            queue.push_back(i);
        }
    }
    // Walked by index because the queue grows meanwhile. Pixels leave it in order of distance, so
    // a line four pixels thick between regions 3 and 7 gets two pixels of each.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int i = queue[head];
        const int x = i % width;
        const int y = i / width;
        const int neighbours[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : neighbours) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= width || n[1] >= height) {
                continue;
            }
            int& next = owner[static_cast<std::size_t>(n[1]) * width + n[0]];
            // Only unclaimed line pixels are taken: each enters the queue at most once, and the
            // flood never crosses outside pixels.
            if (next == Segmentation::Outline) {
                next = owner[static_cast<std::size_t>(i)];
                queue.push_back(n[1] * width + n[0]);
            }
        }
    }
    // Looks at a 5x5 square. Beyond the picture's edge counts as outside: at width 100, columns 0,
    // 1, 98 and 99 qualify.
    const auto nearOutside = [&](int x, int y) {
        for (int ny = std::max(0, y - 2); ny <= std::min(height - 1, y + 2); ++ny) {
            for (int nx = std::max(0, x - 2); nx <= std::min(width - 1, x + 2); ++nx) {
                if (segmentation.LabelAt(nx, ny) == Segmentation::Outside) {
                    return true;
                }
            }
        }
        return x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int label = segmentation.LabelAt(x, y);
            const int region = owner[static_cast<std::size_t>(y) * width + x];
            std::uint8_t* c = coloured.At(x, y);
            // Region pixels are coloured even beside the outside; only line art is held back
            // there.
            if (label == Segmentation::Outside || (label == Segmentation::Outline && nearOutside(x, y))) {
                continue;
            }
            if (region >= 0) {
                const auto& rgb = segmentation.palette[static_cast<std::size_t>(
                    segmentation.regions[static_cast<std::size_t>(region)].colour)];
                std::copy(rgb.begin(), rgb.end(), c);
            }
            // Line art no region reaches stays black.
            c[3] = 255;
        }
    }
    return coloured;
}

} // namespace picturebuilder
