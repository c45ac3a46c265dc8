// Quads drawn from a coverage field (the number labels): thousands a frame, each a few hundred pixels,
// most of which the shape does not reach. The box is cut to what the shape can cover at the quad's scale
// and its rows are drawn by RasterizerFieldRows.cpp.
#include "engine/render/DistanceFieldShader.h"
#include "engine/render/PixelShading.h"
#include "engine/render/PixelVector.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RasterizerFieldRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Texels per screen pixel along the field's steeper axis (the mapping is affine per quad).
float TexelsPerPixel(const float* dx, const float* dy, const RasterField& field) {
    const float w = float(field.width), h = float(field.height);
    return std::max(std::hypot(dx[0] * w, dy[0] * w), std::hypot(dx[1] * h, dy[1] * h));
}

} // namespace

bool Rasterizer::SetUpFieldQuad(Setup& t) const {
    const RasterField& field = *_brushes[t.brush].field;
    if (!field.texels || field.width < 4 || field.height < 4 || field.width > RasterField::MaxWidth) {
        return false;
    }
    const float w = float(field.width), h = float(field.height);
    const float texelsPerPixel = TexelsPerPixel(t.dx, t.dy, field);
    // How far beyond the shape's box a pixel can still be covered: half a pixel of anti-aliased edge (at
    // most the field's range), a texel the bilinear sample reaches across and one for the encoding's
    // rounding.
    const float reach = std::min(DistanceFieldShader::RangeTexels, 0.5f * texelsPerPixel) + 2.0f;
    const float u[2] = {(field.shapeX0 - reach) / w, (field.shapeX1 + reach) / w};
    const float v[2] = {(field.shapeY0 - reach) / h, (field.shapeY1 + reach) / h};
    // The pixels of those texture coordinates, through the inverse of the gradients.
    const float det = t.dx[0] * t.dy[1] - t.dy[0] * t.dx[1];
    if (!std::isfinite(det) || std::fabs(det) < 1e-20f) {
        return false;
    }
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const float cu : u) {
        for (const float cv : v) {
            const float du = cu - t.base[0], dv = cv - t.base[1];
            const float x = (t.dy[1] * du - t.dy[0] * dv) / det;
            const float y = (t.dx[0] * dv - t.dx[1] * du) / det;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    if (!(std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY))) {
        return false;
    }
    const float limitX = float(_surface.width) + 1, limitY = float(_surface.height) + 1;
    const PixelRect reached{static_cast<int>(std::floor(std::clamp(minX, -1.0f, limitX))),
                            static_cast<int>(std::floor(std::clamp(minY, -1.0f, limitY))),
                            static_cast<int>(std::ceil(std::clamp(maxX, -1.0f, limitX))),
                            static_cast<int>(std::ceil(std::clamp(maxY, -1.0f, limitY)))};
    t.box = t.box.Intersect(reached);
    return !t.box.IsEmpty();
}

void Rasterizer::DrawFieldQuad(const Setup& t, const PixelRect& tileArea, const uint8_t* hidden) {
    const PixelRect area = t.box.Intersect(tileArea);
    if (area.IsEmpty()) {
        return;
    }
    const RasterBrush& brush = _brushes[t.brush];
    const RasterField& field = *brush.field;
    FieldShading shading;
    shading.texels = field.texels;
    shading.width = field.width;
    shading.height = field.height;
    shading.scale =
        (DistanceFieldShader::RangeTexels / 127.0f) / std::max(TexelsPerPixel(t.dx, t.dy, field), 1e-3f);
    shading.opacity = detail::Unit(brush.tint.a);
    shading.colour = Color32(detail::ToByte(255 * brush.tint.r), detail::ToByte(255 * brush.tint.g),
                             detail::ToByte(255 * brush.tint.b), 255);
    int skip = static_cast<int>(std::floor(std::clamp(128.0f - 0.5f / shading.scale, -1.0f, 255.0f)));
    auto covers = [&](int alpha) {
        return (float(alpha) - 128.0f) * shading.scale + 0.5f > 0.0f;
    };
    while (skip >= 0 && covers(skip)) {
        --skip;
    }
    while (skip < 255 && !covers(skip + 1)) {
        ++skip;
    }
    shading.skipAlpha = std::max(skip, 0);
    shading.highX = float((field.width - 1) * 256 - 1);
    shading.highY = float((field.height - 1) * 256 - 1);
    // Sample positions in 8.8 fixed point texels, half a texel back so weights centre on texel middles
    // (as the bilinear sampler); clamped so the four texels lie inside, where the outer rings hold nothing.
    const float toFixedU = float(field.width) * 256.0f, toFixedV = float(field.height) * 256.0f;
    const float stepX = t.dx[0] * toFixedU, stepY = t.dx[1] * toFixedV;
    for (int y = area.y0; y < area.y1; ++y) {
        const float py = y + 0.5f, px = area.x0 + 0.5f;
        const float rowX = (t.base[0] + t.dx[0] * px + t.dy[0] * py) * toFixedU - 127.5f;
        const float rowY = (t.base[1] + t.dx[1] * px + t.dy[1] * py) * toFixedV - 127.5f;
        const uint8_t* hiddenRow =
            hidden ? hidden + static_cast<ptrdiff_t>(y - tileArea.y0) * TileSize - tileArea.x0 : nullptr;
        if (y + 2 < area.y1) {
            const Color32* ahead = _surface.Row(y + 2);
            __builtin_prefetch(ahead + area.x0, 1);
            __builtin_prefetch(ahead + area.x1 - 1, 1);
        }
        if (stepY == 0) {
            DrawFieldRow(shading, _surface.Row(y), area.x0, area.x1, rowX, stepX, rowY, hiddenRow);
        } else {
            DrawFieldRowSkewed(shading, _surface.Row(y), area.x0, area.x1, rowX, stepX, rowY, stepY,
                               hiddenRow);
        }
    }
}

} // namespace engine
