/*
 * Turns a flat, one-coloured mesh into a grid of signed distances to its outline. Of checks that
 * the mesh qualifies, sizes a grid around its box, marks the texels its triangles cover and
 * measures the distance to the outer edges. The two results combine into one signed value per
 * texel, stored both as plain bytes for the rasteriser and as a texture's alpha. LevelFor picks
 * the resolution a caller should ask for from the size on screen.
 */
#include "engine/render/MeshCoverageField.h"

#include "engine/render/DistanceFieldShader.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

bool Flat(const Mesh& mesh) {
    return std::all_of(mesh.vertices().begin(), mesh.vertices().end(),
                       [](const Vector3& v) { return v.z == 0; });
}

// A mesh without vertex colours passes: the test never runs on an empty list, so colours[0] is not
// read.
bool OneColour(const Mesh& mesh) {
    const auto& colours = mesh.colors32();
    return std::all_of(colours.begin(), colours.end(), [&](const Color32& c) {
        return c.r == colours[0].r && c.g == colours[0].g && c.b == colours[0].b && c.a == colours[0].a;
    });
}

// Maps the mesh's local x and y onto the texel grid. The scale is the same on both axes, so
// distances measured in texels are not distorted.
struct Grid {
    int width;
    int height;
    Vector2 origin;
    float texelsPerUnit;
    // In field texels from `origin`: texel (x, y)'s centre is (x + 0.5, y + 0.5).
    Vector2 ToTexels(const Vector3& p) const {
        return {(p.x - origin.x) * texelsPerUnit, (p.y - origin.y) * texelsPerUnit};
    }
};

// Twice the signed area of a, b, p: positive when p lies to the left of a-b with y up, zero on the
// line. For (0, 0), (1, 0) and (0, 1) it is 1.
float Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Marks the texel centres a triangle covers (edges included, so centres on an edge shared inside the
// mesh are never left out).
void MarkInside(const Grid& grid, Vector2 a, Vector2 b, Vector2 c, std::vector<uint8_t>& inside) {
    const float area = Cross(a, b, c);
    // With no area, all three edge tests below would be zero along the triangle's line and would
    // mark centres there as inside.
    if (area == 0) {
        return;
    }
    // The half texel converts positions to indices of centres: a left end at 2.5 starts at texel
    // 2, whose centre is 2.5. Clamping to the grid keeps the writes in range.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}) - 0.5f)));
    const int x1 = std::min(grid.width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}) - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}) - 0.5f)));
    const int y1 = std::min(grid.height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}) - 0.5f)));
    // Flips the tests for clockwise triangles, so either winding marks the same texels.
    const float sign = area > 0 ? 1.0f : -1.0f;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vector2 p{x + 0.5f, y + 0.5f};
            if (sign * Cross(a, b, p) >= 0 && sign * Cross(b, c, p) >= 0 && sign * Cross(c, a, p) >= 0) {
                inside[static_cast<size_t>(y) * grid.width + x] = 1;
            }
        }
    }
}

// Lowers each texel's distance to the segment a-b where it is within the field's range.
void SplatEdge(const Grid& grid, Vector2 a, Vector2 b, std::vector<float>& distance) {
    // One texel past the range, the same value the distances start from, so texels outside this
    // box could not be lowered by the edge anyway.
    const float reach = DistanceFieldShader::RangeTexels + 1.0f;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
    const int x1 = std::min(grid.width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
    const int y1 = std::min(grid.height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f - a.x, py = y + 0.5f - a.y;
            // The nearest point of the segment as a fraction from a to b, clamped so that texels
            // beyond an end measure to that end. An edge of zero length is treated as the point a.
            const float t =
                lengthSquared > 0 ? std::clamp((px * dx + py * dy) / lengthSquared, 0.0f, 1.0f) : 0.0f;
            const float ex = px - t * dx, ey = py - t * dy;
            float& d = distance[static_cast<size_t>(y) * grid.width + x];
            d = std::min(d, std::sqrt(ex * ex + ey * ey));
        }
    }
}

} // namespace

float MeshCoverageField::TexelsPerUnitFor(const Bounds& bounds, int level) {
    const float side = std::min(bounds.size().x, bounds.size().y);
    // 0 for a box without area: nothing can be drawn from a field of it.
    return side > 0 ? std::ldexp(SideTexels, level) / side : 0.0f;
}

int MeshCoverageField::LevelFor(const Bounds& bounds, float pixelsPerUnit) {
    for (int level = 0; level <= MaxLevel; ++level) {
        // With 8, 16 and 32 texels per unit the limits are 12, 24 and 48 pixels per unit: 20 takes
        // level 1, and 50 takes none.
        if (pixelsPerUnit <= TexelsPerUnitFor(bounds, level) * MaxMagnification) {
            return level;
        }
    }
    return -1;
}

size_t MeshCoverageField::HeldBytes() const {
    size_t bytes = alpha.capacity();
    if (texture) {
        const auto inkAlpha = texture->InkAlpha();
        // A texture that offers no separate alpha is counted at a full Color32 per texel.
        bytes += inkAlpha ? inkAlpha->size() : size_t(texture->width()) * texture->height() * sizeof(Color32);
    }
    return bytes;
}

std::shared_ptr<const MeshCoverageField> MeshCoverageField::Of(const Mesh& mesh, int level) {
    const auto& vertices = mesh.vertices();
    const auto& triangles = mesh.triangles();
    if (triangles.size() < MinTriangles * 3 || !Flat(mesh) || !OneColour(mesh)) {
        return nullptr;
    }
    const Bounds& bounds = mesh.bounds();
    if (level < 0 || level > MaxLevel) {
        return nullptr;
    }
    const float texelsPerUnit = TexelsPerUnitFor(bounds, level);
    // The margin is added on both sides: a 4 by 6 box at 8 texels per unit spans 44 by 60 texels.
    const float spanX = bounds.size().x * texelsPerUnit + 2 * MarginTexels;
    const float spanY = bounds.size().y * texelsPerUnit + 2 * MarginTexels;
    // Written as negated comparisons so that NaN bounds are refused too, before the spans are
    // converted to int.
    if (!(texelsPerUnit > 0) || !(spanX <= MaxTexels) || !(spanY <= MaxTexels)) {
        return nullptr;
    }
    const float margin = MarginTexels / texelsPerUnit;
    Grid grid{static_cast<int>(std::ceil(spanX)),
              static_cast<int>(std::ceil(spanY)),
              {bounds.min().x - margin, bounds.min().y - margin},
              texelsPerUnit};

    std::vector<uint8_t> inside(static_cast<size_t>(grid.width) * grid.height, 0);
    // Texels that no outer edge reaches keep this value, just past the range, and only their sign
    // tells inside from outside.
    std::vector<float> distance(inside.size(), DistanceFieldShader::RangeTexels + 1.0f);
    const auto& outer = mesh.OuterEdges();
    for (size_t t = 0; t * 3 < triangles.size(); ++t) {
        const Vector2 corner[3] = {grid.ToTexels(vertices[triangles[t * 3]]),
                                   grid.ToTexels(vertices[triangles[t * 3 + 1]]),
                                   grid.ToTexels(vertices[triangles[t * 3 + 2]])};
        MarkInside(grid, corner[0], corner[1], corner[2], inside);
        for (int e = 0; e < 3; ++e) {
            // Edges shared by two triangles are skipped; measured, they would pull the distance to
            // zero along seams within the shape.
            if (outer[t] & (1 << e)) {
                SplatEdge(grid, corner[e], corner[(e + 1) % 3], distance);
            }
        }
    }

    auto field = std::make_shared<MeshCoverageField>();
    // Zeros past the last texel: the rasteriser reads a field's rows 16 bytes at a time.
    field->alpha.resize(inside.size() + 16);
    std::vector<Color32> texels(inside.size());
    for (size_t i = 0; i < texels.size(); ++i) {
        // Positive inside and negative outside. The covering test alone decides the sign, as the
        // measured distances carry none.
        field->alpha[i] = DistanceFieldShader::Encode(inside[i] ? distance[i] : -distance[i]);
        texels[i] = Color32(255, 255, 255, field->alpha[i]);
    }
    // Points into this object's own alpha, so it is set after the resize; resizing alpha later, or
    // copying the struct, would leave the pointer on the wrong storage.
    field->raster = {field->alpha.data(),
                     grid.width,
                     grid.height,
                     float(MarginTexels),
                     float(MarginTexels),
                     MarginTexels + bounds.size().x * texelsPerUnit,
                     MarginTexels + bounds.size().y * texelsPerUnit};
    field->texture = Object::Create<Texture2D>(grid.width, grid.height, TextureFormat::RGBA32);
    field->texture->SetPixels32(texels);
    // White throughout: held as one alpha a texel.
    field->texture->KeepAsInkAndAlpha();
    field->texture->SetName("Mesh coverage field");
    field->origin = grid.origin;
    // Taken from the whole-texel grid rather than the box plus margins, as the spans were rounded
    // up: texture coordinate 1 must land on the grid's far edge or the shape would be stretched.
    field->size = {grid.width / texelsPerUnit, grid.height / texelsPerUnit};
    field->texelsPerUnit = texelsPerUnit;
    field->level = level;
    return field;
}

} // namespace engine
