#pragma once

#include "engine/base/Color32.h"

#include <vector>

namespace engine::testing {

// Two drawings of the same dark shape on the same light paper, `width` x `height` pixels, compared the
// way a reader would: single pixels may differ along anti-aliased edges, but the ink's amount and centre
// must agree (a shape drawn a fraction of a pixel off, or bolder or thinner, shows there).
struct InkComparison {
    // Largest channel difference of any pixel, and the pixels more than 24 apart.
    int largest = 0;
    int far = 0;
    // Pixels of `reference` darker than the paper.
    int inkPixels = 0;
    // Sums of (paper - red) over all pixels, and their centres in pixels.
    double amount = 0;
    double referenceAmount = 0;
    double centreShiftX = 0;
    double centreShiftY = 0;

    // `pixels` (`factor` times `width` x `height`) averaged over each factor x factor block: a drawing
    // made that much larger stands for the exact coverage.
    static std::vector<Color32> BoxFiltered(const std::vector<Color32>& pixels, int width, int height,
                                            int factor);
    static InkComparison Of(const std::vector<Color32>& drawn, const std::vector<Color32>& reference,
                            int width, int height, Color32 paper);
};

} // namespace engine::testing
