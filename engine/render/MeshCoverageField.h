#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Vector2.h"
#include "engine/render/Rasterizer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh;
class Texture2D;

// A flat mesh's shape as a signed distance field of its outline (its outer edges), in the encoding
// DistanceFieldShader reads: drawn as one quad with the "Coloring/LineArt" formula, a small mesh of many
// triangles (a number label) costs one set-up and the pixels of its box.
struct MeshCoverageField {
    // Texels across the smaller side of the mesh's box at level 0, and the texels of margin around the
    // box: the field fades to nothing before the texture's border, so its wrap mode never shows.
    static constexpr float SideTexels = 32.0f;
    // Each level doubles the resolution of the one before, so a label magnified past one level's
    // sharpness is drawn from the next instead of its triangles (up to MaxTexels a side).
    static constexpr int MaxLevel = 2;
    static constexpr int MarginTexels = 6;
    // At most this many texels a side (a long, thin mesh keeps its triangles).
    static constexpr int MaxTexels = RasterField::MaxWidth;
    // Drawn from a field up to 1.5 screen pixels per texel; magnified further, bilinear corners would
    // show as rounded, and the next level (or past the last, the triangles) is drawn instead.
    static constexpr float MaxMagnification = 1.5f;
    // A mesh of fewer triangles costs less drawn as they are than as the pixels of a field's box.
    static constexpr size_t MinTriangles = 8;

    // White texels, alpha = the field; its pixels version tracks the field for unchanged frames.
    std::shared_ptr<Texture2D> texture;
    // The same field one byte a texel, as the rasteriser's field quads read it (`raster` points into it).
    std::vector<uint8_t> alpha;
    RasterField raster;
    // The local rectangle the texture spans: texture coordinate (0, 0) at `origin`, (1, 1) at
    // `origin + size`.
    Vector2 origin;
    Vector2 size;
    float texelsPerUnit = 0;
    int level = 0;

    // The field resolution at `level` for a mesh of these bounds (x and y).
    static float TexelsPerUnitFor(const Bounds& bounds, int level = 0);
    // The lowest level sharp at `pixelsPerUnit` on screen, -1 when none is.
    static int LevelFor(const Bounds& bounds, float pixelsPerUnit);

    // The field of `mesh` at `level`, or null when the mesh cannot be drawn from one: not flat (z != 0),
    // vertex colours that differ, too few triangles, or too long for MaxTexels at that level.
    static std::shared_ptr<const MeshCoverageField> Of(const Mesh& mesh, int level = 0);

    // Bytes the field holds (its bytes and its texture's).
    size_t HeldBytes() const;
};

} // namespace engine
