#pragma once

#include "tools/picturebuilder/Segmentation.h"

#include <vector>

namespace picturebuilder {

// Where a region's number label goes: the pixel farthest from the region's edge (the centre of its
// largest inscribed square, by a chessboard distance transform) and that distance in pixels.
struct LabelSpot {
    float x = 0;
    float y = 0;
    int radius = 0;
};

std::vector<LabelSpot> PlaceLabels(const Segmentation& segmentation);

} // namespace picturebuilder
