/*
 * Turns an RGBA picture into flat-coloured, 4-connected regions. Segment sorts pixels into
 * outside, line art and fill, builds a small palette from a coarse histogram and gives fill pixels
 * their nearest entry; LabelComponents then numbers the connected runs. Tiny regions are merged by
 * rewriting the per-pixel colour array and labelling again, so that array carries the state from
 * one pass to the next. Non-fill pixels are negative in it and in the labels, so a test for below
 * zero is enough to skip them.
 */
#include "tools/picturebuilder/Segmentation.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace picturebuilder {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

// Squared distance, to be compared with squared limits. The bytes are promoted to int before the
// subtraction, so a negative difference survives, and the largest sum, 3 * 255 * 255 = 195075,
// fits.
int Distance2(const Rgb& a, const Rgb& b) {
    int sum = 0;
    for (int c = 0; c < 3; ++c) {
        const int d = a[static_cast<std::size_t>(c)] - b[static_cast<std::size_t>(c)];
        sum += d * d;
    }
    return sum;
}

// Needs at least one palette entry, as entry 0 is read unconditionally. On equal distances the
// lower index wins.
int Nearest(const std::vector<Rgb>& palette, const Rgb& colour) {
    int best = 0;
    int bestDistance = Distance2(palette[0], colour);
    for (std::size_t i = 1; i < palette.size(); ++i) {
        const int d = Distance2(palette[i], colour);
        if (d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

// Disjoint sets over 0..n-1; an element that is its own parent is the root of its set. Segment
// joins sets by writing `parent` itself and must link roots only, or part of a set would be cut
// off.
struct UnionFind {
    std::vector<int> parent;
    explicit UnionFind(int n) : parent(static_cast<std::size_t>(n)) {
        std::iota(parent.begin(), parent.end(), 0);
    }
    int Find(int x) {
        while (parent[static_cast<std::size_t>(x)] != x) {
            // Points x at its grandparent while climbing, which shortens later lookups and leaves
            // the root unchanged.
            parent[static_cast<std::size_t>(x)] =
                parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(x)])];
            x = parent[static_cast<std::size_t>(x)];
        }
        return x;
    }
};

// Labels connected runs of equal `colourOf` (negative values are not fill) in reading order.
int LabelComponents(int width, int height, const std::vector<int>& colourOf, std::vector<int>& labels,
                    std::vector<int>& regionColour) {
    labels.assign(colourOf.size(), -1);
    regionColour.clear();
    // An explicit stack rather than recursion: one region can span a whole picture, 16,777,216
    // pixels at 4096 x 4096.
    std::vector<int> stack;
    for (int start = 0; start < width * height; ++start) {
        if (colourOf[static_cast<std::size_t>(start)] < 0 || labels[static_cast<std::size_t>(start)] >= 0) {
            continue;
        }
        const int region = static_cast<int>(regionColour.size());
        const int colour = colourOf[static_cast<std::size_t>(start)];
        regionColour.push_back(colour);
        labels[static_cast<std::size_t>(start)] = region;
        stack.push_back(start);
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            const int x = p % width;
            const int y = p / width;
            const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : neighbours) {
                // Checked before the index is formed: x - 1 at x = 0 would otherwise reach the
                // last pixel of the row above.
                if (n[0] < 0 || n[1] < 0 || n[0] >= width || n[1] >= height) {
                    continue;
                }
                const auto q = static_cast<std::size_t>(n[1] * width + n[0]);
                if (labels[q] < 0 && colourOf[q] == colour) {
                    // Labelled when pushed, not when popped, so a pixel enters the stack only
                    // once.
                    labels[q] = region;
                    stack.push_back(static_cast<int>(q));
                }
            }
        }
    }
    return static_cast<int>(regionColour.size());
}

} // namespace

Segmentation Segment(const RgbaImage& image, const SegmentationSettings& settings) {
    Segmentation result;
    result.width = image.width;
    result.height = image.height;
    const int width = image.width;
    const int height = image.height;
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);

    // Line art and outside first; the rest are fill pixels with their colour.
    std::vector<int> kind(count, 0);
    std::vector<Rgb> colours(count);
    std::map<std::uint32_t, int> histogram;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = image.At(x, y);
            const auto i = static_cast<std::size_t>(y) * width + x;
            // Alpha is tested before brightness, so a transparent black pixel counts as outside
            // and not as line art.
            if (p[3] < settings.minAlpha) {
                kind[i] = Segmentation::Outside;
                continue;
            }
            // With the default of 72, (60, 70, 71) is line art while the dark blue (0, 0, 72) is
            // fill.
            if (std::max({p[0], p[1], p[2]}) < settings.outlineValue) {
                kind[i] = Segmentation::Outline;
                continue;
            }
            colours[i] = {p[0], p[1], p[2]};
            // 5 bits per channel for the histogram.
            histogram[(static_cast<std::uint32_t>(p[0] >> 3) << 10) |
                      (static_cast<std::uint32_t>(p[1] >> 3) << 5) | static_cast<std::uint32_t>(p[2] >> 3)] +=
                1;
        }
    }

    // Palette: the most frequent colours first; a colour near an entry joins it.
    std::vector<std::pair<int, std::uint32_t>> bins;
    for (const auto& [key, n] : histogram) {
        bins.emplace_back(n, key);
    }
    // Equal counts are ordered by key, since std::sort is not stable and the palette order must
    // not depend on it.
    std::sort(bins.begin(), bins.end(), [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });
    const int mergeDistance2 = settings.colourMergeDistance * settings.colourMergeDistance;
    for (const auto& [n, key] : bins) {
        // Unpacks the key to the middle of its bin: a red of 200 is stored as 25 and comes back as
        // 25 * 8 + 4 = 204.
        const Rgb colour = {static_cast<std::uint8_t>(((key >> 10) & 31) * 8 + 4),
                            static_cast<std::uint8_t>(((key >> 5) & 31) * 8 + 4),
                            static_cast<std::uint8_t>((key & 31) * 8 + 4)};
        if (!result.palette.empty()) {
            const int nearest = Nearest(result.palette, colour);
            // The limit is inclusive. With the default of 48 it is 2304: a bin 32 away in two
            // channels (2048) joins, one 56 away in a single channel (3136) gets its own entry.
            // Once the palette is full the remaining bins are dropped, and their pixels take the
            // nearest entry below. The first bin skips this test, so any fill pixel guarantees the
            // entry Nearest needs.
            if (Distance2(result.palette[static_cast<std::size_t>(nearest)], colour) <= mergeDistance2 ||
                static_cast<int>(result.palette.size()) >= settings.maxColours) {
                continue;
            }
        }
        result.palette.push_back(colour);
    }

    std::vector<int> colourOf(count);
    std::map<std::uint32_t, int> nearestCache;
    for (std::size_t i = 0; i < count; ++i) {
        if (kind[i] < 0) {
            colourOf[i] = kind[i];
            continue;
        }
        const Rgb& c = colours[i];
        const std::uint32_t key =
            (static_cast<std::uint32_t>(c[0]) << 16) | (static_cast<std::uint32_t>(c[1]) << 8) | c[2];
        // The search uses the pixel's full 8-bit colour, so two pixels of one histogram bin may
        // land on different entries. The cache spares flat artwork a palette search per pixel.
        auto found = nearestCache.find(key);
        if (found == nearestCache.end()) {
            found = nearestCache.emplace(key, Nearest(result.palette, c)).first;
        }
        colourOf[i] = found->second;
    }

    std::vector<int> labels;
    std::vector<int> regionColour;
    int regionCount = LabelComponents(width, height, colourOf, labels, regionColour);

    // Tiny regions join the neighbour they share most border with; repeat while chains of tiny
    // regions keep merging.
    for (int pass = 0; pass < 16; ++pass) {
        // Sizes and borders are counted afresh in each pass, because labelling again renumbers the
        // regions.
        std::vector<int> sizes(static_cast<std::size_t>(regionCount), 0);
        for (int label : labels) {
            if (label >= 0) {
                ++sizes[static_cast<std::size_t>(label)];
            }
        }
        std::vector<std::map<int, int>> borders(static_cast<std::size_t>(regionCount));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int a = labels[static_cast<std::size_t>(y) * width + x];
                if (a < 0 || sizes[static_cast<std::size_t>(a)] >= settings.minRegionPixels) {
                    continue;
                }
                const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const auto& n : neighbours) {
                    if (n[0] < 0 || n[1] < 0 || n[0] >= width || n[1] >= height) {
                        continue;
                    }
                    const int b = labels[static_cast<std::size_t>(n[1]) * width + n[0]];
                    if (b >= 0 && b != a) {
                        // Lengths are in pixel edges: a pixel with two sides against b adds 2.
                        ++borders[static_cast<std::size_t>(a)][b];
                    }
                }
            }
        }
        UnionFind groups(regionCount);
        bool changed = false;
        std::vector<bool> toLineArt(static_cast<std::size_t>(regionCount), false);
        for (int r = 0; r < regionCount; ++r) {
            if (sizes[static_cast<std::size_t>(r)] >= settings.minRegionPixels) {
                continue;
            }
            const auto& border = borders[static_cast<std::size_t>(r)];
            if (border.empty()) {
                // No other region can have chosen this one, since touching is mutual, so it needs
                // no group.
                toLineArt[static_cast<std::size_t>(r)] = true;
                changed = true;
                continue;
            }
            // Longest border; ties to the larger, then the lower-numbered neighbour.
            int best = -1;
            // Neighbours come in rising number and only a strict gain replaces the best, so a full
            // tie keeps the lower number. Regions 2, 5 and 7 with borders 6, 9, 9 and sizes 50,
            // 30, 80: 5 beats 2 on length, then 7 beats 5 on size.
            for (const auto& [neighbour, length] : border) {
                if (best < 0 || length > border.at(best) ||
                    (length == border.at(best) &&
                     sizes[static_cast<std::size_t>(neighbour)] > sizes[static_cast<std::size_t>(best)])) {
                    best = neighbour;
                }
            }
            // Both sides are taken to their roots first: when two tiny regions choose each other,
            // the second finds the group already joined and links nothing.
            const int ra = groups.Find(r);
            const int rb = groups.Find(best);
            if (ra != rb) {
                groups.parent[static_cast<std::size_t>(ra)] = rb;
                changed = true;
            }
        }
        // Reached only when no tiny region is left, as each one either turns into line art or ends
        // up in a neighbour's group. Tiny regions that remain after the sixteenth pass are kept.
        if (!changed) {
            break;
        }
        // A merged group takes the colour of its largest member.
        std::vector<int> groupColour(static_cast<std::size_t>(regionCount), -1);
        std::vector<int> groupBest(static_cast<std::size_t>(regionCount), -1);
        for (int r = 0; r < regionCount; ++r) {
            const int g = groups.Find(r);
            // The root may be a small member, so sizes have to be compared: a group of 5, 10 and
            // 400 pixels takes the colour of the 400. Equal sizes keep the lower-numbered region's
            // colour.
            if (groupBest[static_cast<std::size_t>(g)] < sizes[static_cast<std::size_t>(r)]) {
                groupBest[static_cast<std::size_t>(g)] = sizes[static_cast<std::size_t>(r)];
                groupColour[static_cast<std::size_t>(g)] = regionColour[static_cast<std::size_t>(r)];
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            const int label = labels[i];
            if (label < 0) {
                continue;
            }
            colourOf[i] = toLineArt[static_cast<std::size_t>(label)]
                              ? Segmentation::Outline
                              : groupColour[static_cast<std::size_t>(groups.Find(label))];
        }
        // Labelling again does more than renumber: a group whose new colour matches another region
        // it touches becomes one with it.
        regionCount = LabelComponents(width, height, colourOf, labels, regionColour);
    }

    result.labels = labels;
    // LabelComponents leaves -1 on all non-fill pixels, so Outside has to be recovered from
    // colourOf.
    for (std::size_t i = 0; i < count; ++i) {
        if (labels[i] < 0) {
            result.labels[i] =
                colourOf[i] == Segmentation::Outside ? Segmentation::Outside : Segmentation::Outline;
        }
    }
    result.regions.resize(static_cast<std::size_t>(regionCount));
    for (int r = 0; r < regionCount; ++r) {
        auto& region = result.regions[static_cast<std::size_t>(r)];
        // An index into the palette, which is not trimmed after merging; an entry may therefore
        // have no region.
        region.colour = regionColour[static_cast<std::size_t>(r)];
        // The bounds start inverted so that the first pixel sets all four. A region has at least
        // one pixel, so none stays inverted.
        region.minX = width;
        region.minY = height;
        region.maxX = -1;
        region.maxY = -1;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int label = result.LabelAt(x, y);
            if (label < 0) {
                continue;
            }
            auto& region = result.regions[static_cast<std::size_t>(label)];
            ++region.pixelCount;
            region.minX = std::min(region.minX, x);
            region.minY = std::min(region.minY, y);
            region.maxX = std::max(region.maxX, x);
            region.maxY = std::max(region.maxY, y);
        }
    }
    return result;
}

} // namespace picturebuilder
