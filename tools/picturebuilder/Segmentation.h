#pragma once

#include "tools/picturebuilder/RgbaImage.h"

#include <array>
#include <cstdint>
#include <vector>

namespace picturebuilder {

struct SegmentationSettings {
    // Pixels whose brightest channel is below this are line art: near-black, not merely dark colours.
    int outlineValue = 72;
    // Pixels more transparent than this are outside the picture.
    int minAlpha = 128;
    // Regions smaller than this many pixels merge into the neighbour they share most border with
    // (or into the line art when they touch no other region).
    int minRegionPixels = 24;
    // Colours closer than this (RGB distance) share a palette entry; at most maxColours entries.
    int colourMergeDistance = 48;
    int maxColours = 40;
};

struct Region {
    int colour = 0;
    int pixelCount = 0;
    // Inclusive pixel bounds.
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
};

// Each fill pixel belongs to one region: a connected (4-neighbour) run of one palette colour.
struct Segmentation {
    static constexpr int Outline = -1;
    static constexpr int Outside = -2;

    int width = 0;
    int height = 0;
    // Per pixel: a region index, Outline or Outside.
    std::vector<int> labels;
    std::vector<Region> regions;
    std::vector<std::array<std::uint8_t, 3>> palette;

    int LabelAt(int x, int y) const { return labels[static_cast<std::size_t>(y) * width + x]; }
};

// Deterministic: the same image and settings give the same regions in the same order (by first
// pixel in reading order).
Segmentation Segment(const RgbaImage& image, const SegmentationSettings& settings);

} // namespace picturebuilder
