#pragma once

#include "tools/picturebuilder/RgbaImage.h"
#include "tools/picturebuilder/Segmentation.h"

namespace picturebuilder {

// The flat-coloured artwork drawn beneath the covers (what a finished area shows). Line-art pixels take
// the colour of the nearest region, so that wherever a cover or the line art's anti-aliased edge lets
// the artwork through it shows the area's colour, never the line pixels' staircase; line art within two
// pixels of the outside is left transparent, so no colour reaches past the picture's outer line.
RgbaImage ColouredArtwork(const Segmentation& segmentation);

} // namespace picturebuilder
