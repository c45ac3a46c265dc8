#pragma once

#include "tools/picturebuilder/Segmentation.h"

#include <vector>

namespace picturebuilder {

// A pixel corner: x right, y down, (0, 0) the picture's top-left corner.
struct LatticePoint {
    int x = 0;
    int y = 0;
    bool operator==(const LatticePoint&) const = default;
};

// A point of an outline in pixels, same axes.
struct OutlinePoint {
    double x = 0;
    double y = 0;
    bool operator==(const OutlinePoint&) const = default;
};

// One stretch of border between two labels, from junction to junction (or a closed loop), simplified
// once so that both sides use the very same points. `positive` is the label on the side where the
// cross product of the direction of travel and the offset to a pixel centre is positive.
struct OutlineChain {
    std::vector<OutlinePoint> points;
    // A region's border with line art wider than a pixel, as the region's cover runs: simplified anew
    // with the pixels beneath the line art free to fall on either side (the line art is drawn over
    // them), same ends as `points`. Empty where the cover follows `points`.
    std::vector<OutlinePoint> coverPoints;
    int positive = 0;
    int negative = 0;
};

// The borders of every label of a segmentation, traced along pixel edges and simplified with
// straight segments that keep every pixel centre on its own side: rasterised at pixel centres, the
// outlines of a region cover exactly its pixels (its cover's, give or take pixels beneath line art),
// and neighbours share their borders point for point.
// Chains end at pixel corners (junctions, the picture's corners); their inner points lie between
// pixel centres.
class PictureOutlines {
public:
    static PictureOutlines Trace(const Segmentation& segmentation);

    const std::vector<OutlineChain>& Chains() const { return _chains; }
    // Closed loops of a region's cover (outer borders and holes; the fill is by odd crossings):
    // rasterised at pixel centres, exactly the region's pixels, give or take line-art pixels.
    std::vector<std::vector<OutlinePoint>> Loops(int region) const { return Joined(region, true); }
    // The same along the traced borders (`points` only): exactly the region's pixels.
    std::vector<std::vector<OutlinePoint>> TracedLoops(int region) const { return Joined(region, false); }

private:
    std::vector<std::vector<OutlinePoint>> Joined(int region, bool cover) const;

    std::vector<OutlineChain> _chains;
    std::vector<std::vector<int>> _chainsOfRegion;
};

} // namespace picturebuilder
