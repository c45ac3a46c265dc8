#pragma once

#include "tools/picturebuilder/PictureOutlines.h"
#include "tools/picturebuilder/RgbaImage.h"

namespace picturebuilder {

// The line art as a distance field at the picture's resolution: black, with the signed distance from
// each pixel centre to the traced (simplified) outline of the line art in alpha, encoded as
// engine::DistanceFieldShader reads it (positive inside the lines).
RgbaImage LineArtDistanceField(const Segmentation& segmentation, const PictureOutlines& outlines);

} // namespace picturebuilder
