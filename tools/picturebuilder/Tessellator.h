#pragma once

#include <array>
#include <vector>

namespace picturebuilder {

struct Triangulation {
    std::vector<std::array<double, 2>> points;
    // Three point indices per triangle, counter-clockwise in a y-up frame.
    std::vector<int> triangles;
};

// Triangles that fill closed loops by the odd-crossings rule (outer borders, holes, islands in
// holes), through the GLU tessellator. Loops cross nowhere in practice; where they do, the crossing
// points are added.
Triangulation Tessellate(const std::vector<std::vector<std::array<double, 2>>>& loops);

} // namespace picturebuilder
