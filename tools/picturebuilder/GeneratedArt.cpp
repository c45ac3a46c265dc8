/*
 * Draws artwork by giving each pixel of a square image a cell number, -1 outside the circle, and
 * then painting the cells. Generate checks the name, side and count and picks StainedGlass or
 * Mandala. Both fill an array of cell numbers and one colour index per cell, and DrawCells turns
 * these into pixels. The only randomness comes from Hash, so equal arguments give equal pictures.
 */
#include "tools/picturebuilder/GeneratedArt.h"

#include <array>
#include <cmath>
#include <vector>

namespace picturebuilder {
namespace {

constexpr std::array<std::array<std::uint8_t, 3>, 10> Glass = {{{196, 42, 52},
                                                                {236, 156, 38},
                                                                {246, 214, 72},
                                                                {82, 168, 76},
                                                                {40, 120, 196},
                                                                {116, 72, 168},
                                                                {96, 196, 206},
                                                                {232, 112, 160},
                                                                {150, 96, 56},
                                                                {236, 236, 226}}};

// Scrambles the bits so that neighbouring inputs give unrelated values. Each step can be undone
// (the multipliers are odd), so different inputs never share a result; unsigned overflow simply
// wraps.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

void Put(RgbaImage& image, int x, int y, const std::array<std::uint8_t, 3>& rgb) {
    std::uint8_t* p = image.At(x, y);
    p[0] = rgb[0];
    p[1] = rgb[1];
    p[2] = rgb[2];
    p[3] = 255;
}

// Pixels whose cell differs from a neighbour's within `lead` pixels become lead (black).
void DrawCells(RgbaImage& image, const std::vector<int>& cell, int lead,
               const std::vector<int>& colourOfCell) {
    // `cell` holds one number per pixel, row by row, and `colourOfCell` must hold a valid Glass
    // index for each number that is not negative.
    const int w = image.width;
    const int h = image.height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int c = cell[static_cast<std::size_t>(y) * w + x];
            // Pixels outside the circle are not painted, but they still count as different
            // neighbours below, so the rim gets its black line too.
            if (c < 0) {
                continue;
            }
            bool border = false;
            // With `lead` 1 this is the 3x3 square around the pixel. Pixels on both sides of a
            // boundary see each other, so the line is two pixels wide.
            for (int dy = -lead; dy <= lead && !border; ++dy) {
                for (int dx = -lead; dx <= lead && !border; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h &&
                        cell[static_cast<std::size_t>(ny) * w + nx] != c) {
                        border = true;
                    }
                }
            }
            Put(image, x, y,
                border ? std::array<std::uint8_t, 3>{0, 0, 0}
                       : Glass[static_cast<std::size_t>(colourOfCell[static_cast<std::size_t>(c)])]);
        }
    }
}

} // namespace

RgbaImage StainedGlass(int side, int cells, std::uint32_t seed) {
    RgbaImage image(side, side);
    const float radius = side * 0.5f - 2;
    // Jittered grid over the window's square; a cell's seed lies in its grid square.
    const int grid = std::max(2, static_cast<int>(std::lround(std::sqrt(cells * 4.0 / 3.14159))));
    const float step = static_cast<float>(side) / grid;
    std::vector<float> sx(static_cast<std::size_t>(grid * grid));
    std::vector<float> sy(sx.size());
    std::vector<int> colour(sx.size());
    for (int gy = 0; gy < grid; ++gy) {
        for (int gx = 0; gx < grid; ++gx) {
            const auto i = static_cast<std::size_t>(gy * grid + gx);
            const std::uint32_t h = Hash(seed * 7919u + static_cast<std::uint32_t>(i));
            // The low 16 bits of the hash place the seed across and the high 16 bits down, each
            // between 0.15 and 0.85 of the grid square, so seeds in neighbouring squares stay
            // apart.
            sx[i] = (gx + 0.15f + 0.7f * (h & 0xffff) / 65535.0f) * step;
            sy[i] = (gy + 0.15f + 0.7f * (h >> 16) / 65535.0f) * step;
            // Colour bands by distance from the centre, broken up by the hash.
            const float dx = sx[i] - side * 0.5f;
            const float dy = sy[i] - side * 0.5f;
            const int band = static_cast<int>(std::sqrt(dx * dx + dy * dy) / (side * 0.09f));
            // Each band has three colours to choose from, wrapping round the table: band 4 gives
            // 12 to 14, which is Glass 2 to 4.
            colour[i] = static_cast<int>((band * 3 + (Hash(h) % 3)) % Glass.size());
        }
    }
    std::vector<int> cell(static_cast<std::size_t>(side) * side, -1);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float px = x + 0.5f;
            const float py = y + 0.5f;
            const float dx = px - side * 0.5f;
            const float dy = py - side * 0.5f;
            if (dx * dx + dy * dy > radius * radius) {
                continue;
            }
            // Rounding in the division could give `grid` itself at the far edge, hence the limit.
            const int gx = std::min(grid - 1, static_cast<int>(px / step));
            const int gy = std::min(grid - 1, static_cast<int>(py / step));
            float best = 1e30f;
            int bestCell = 0;
            // Two squares each way are enough: the seed of the pixel's own square is at most about
            // 1.2 steps away, while one three squares off is at least 2.15.
            for (int ny = std::max(0, gy - 2); ny <= std::min(grid - 1, gy + 2); ++ny) {
                for (int nx = std::max(0, gx - 2); nx <= std::min(grid - 1, gx + 2); ++nx) {
                    const auto i = static_cast<std::size_t>(ny * grid + nx);
                    const float d = (sx[i] - px) * (sx[i] - px) + (sy[i] - py) * (sy[i] - py);
                    if (d < best) {
                        best = d;
                        bestCell = static_cast<int>(i);
                    }
                }
            }
            cell[static_cast<std::size_t>(y) * side + x] = bestCell;
        }
    }
    DrawCells(image, cell, 1, colour);
    return image;
}

// Cells are numbered ring by ring from the centre. `rings` and `petals` must be at least 1;
// Generate ensures this for its calls.
RgbaImage Mandala(int side, int rings, int petals) {
    RgbaImage image(side, side);
    const float radius = side * 0.5f - 2;
    const float ringWidth = radius / rings;
    // Entry r is the first cell number of ring r, and the last entry is the total. Three rings of
    // 6 petals give 0, 6, 18, 36, so sector 4 of ring 1 is cell 10.
    std::vector<int> offsets(static_cast<std::size_t>(rings) + 1, 0);
    for (int r = 0; r < rings; ++r) {
        offsets[static_cast<std::size_t>(r) + 1] = offsets[static_cast<std::size_t>(r)] + petals * (r + 1);
    }
    std::vector<int> colour(static_cast<std::size_t>(offsets.back()));
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < petals * (r + 1); ++s) {
            // Sectors alternate between two colours, and each ring moves on by two: ring 4 uses
            // Glass 8 and 9, ring 5 wraps to 0 and 1.
            colour[static_cast<std::size_t>(offsets[static_cast<std::size_t>(r)] + s)] =
                static_cast<int>((r * 2 + (s % 2)) % static_cast<int>(Glass.size()));
        }
    }
    std::vector<int> cell(static_cast<std::size_t>(side) * side, -1);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float dx = x + 0.5f - side * 0.5f;
            const float dy = y + 0.5f - side * 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > radius) {
                continue;
            }
            // A pixel exactly on the radius would fall into a ring past the last one.
            const int ring = std::min(rings - 1, static_cast<int>(d / ringWidth));
            const int sectors = petals * (ring + 1);
            // atan2 gives -pi to pi; the shift makes it 0 to 2 pi. A full turn would yield
            // `sectors` itself, so the next line limits it to the last sector.
            const float angle = std::atan2(dy, dx) + 3.14159265f;
            const int sector = std::min(sectors - 1, static_cast<int>(angle / (2 * 3.14159265f) * sectors));
            cell[static_cast<std::size_t>(y) * side + x] = offsets[static_cast<std::size_t>(ring)] + sector;
        }
    }
    DrawCells(image, cell, 1, colour);
    return image;
}

bool Generate(const std::string& name, int side, int count, std::uint32_t seed, RgbaImage& image,
              std::string& error) {
    // The side is checked first because the limit on `count` is computed from it: at side 1024,
    // 128 rings or 16384 cells.
    if (side < MinSide || side > MaxSide) {
        error = "side " + std::to_string(side) + " is outside " + std::to_string(MinSide) + ".." +
                std::to_string(MaxSide);
        return false;
    }
    const int maxCount = name == "mandala" ? side / 8 : side * side / 64;
    if (name != "mandala" && name != "stained-glass") {
        error = "unknown generated artwork \"" + name + "\"";
        return false;
    }
    if (count < 1 || count > maxCount) {
        error = name + ": count " + std::to_string(count) + " is outside 1.." + std::to_string(maxCount);
        return false;
    }
    // A mandala has six petals in its innermost ring and ignores `seed`.
    image = name == "mandala" ? Mandala(side, count, 6) : StainedGlass(side, count, seed);
    return true;
}

} // namespace picturebuilder
