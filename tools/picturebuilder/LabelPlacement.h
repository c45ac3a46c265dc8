#pragma once

#include "tools/picturebuilder/Segmentation.h"

#include <vector>

namespace picturebuilder {

// Where a region's number label goes: the centre of the largest circle inside the region (the pixel
// farthest from every pixel of another label, by an exact Euclidean distance transform) and that
// circle's radius in pixels, measured to the region's border.
struct LabelSpot {
    float x = 0;
    float y = 0;
    float radius = 0;
};

std::vector<LabelSpot> PlaceLabels(const Segmentation& segmentation);

// The label's height in pixels so that a number `inkWidth` heights wide fits inside the spot's circle
// with a margin: its box's half-diagonal is `fill` of the radius, less the half pixel by which the line
// art's drawn edge may come nearer than the pixels' border (at most half the radius).
float LabelHeight(const LabelSpot& spot, float inkWidth, float fill = 0.85f);

} // namespace picturebuilder
