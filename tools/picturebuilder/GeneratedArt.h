#pragma once

#include "tools/picturebuilder/RgbaImage.h"

#include <cstdint>
#include <string>

namespace picturebuilder {

// Artwork drawn by the tool itself, for demo pictures with many areas: black-leaded glass.
// A stained-glass window of about `cells` jittered Voronoi cells in a round window.
RgbaImage StainedGlass(int side, int cells, std::uint32_t seed);
// A mandala: `rings` concentric rings, ring r split into petals * (r + 1) sectors.
RgbaImage Mandala(int side, int rings, int petals);

// By name ("stained-glass" or "mandala"). `side` is MinSide..MaxSide; `count` is 1..side * side / 64
// cells or 1..side / 8 rings (a ring at least four pixels wide, fewer than a million petals). False
// with a reason in `error` for an unknown name or a number out of range.
bool Generate(const std::string& name, int side, int count, std::uint32_t seed, RgbaImage& image,
              std::string& error);

} // namespace picturebuilder
