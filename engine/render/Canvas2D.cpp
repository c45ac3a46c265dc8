/*
 * Turns rects, quads, glyph masks and fans into brushes and triangles queued in one rasteriser.
 * Each draw call builds a brush, narrows its clip through ClipOf, adds it once and then adds
 * geometry that names it by index. ClipOf reads the current surface, so the surface has to be set
 * before anything is drawn. Nothing is drawn until a Flush, which the destructor also runs.
 */
#include "engine/render/Canvas2D.h"

#include "engine/render/Texture.h"

namespace engine {

Canvas2D::Canvas2D(RenderSurface surface) {
    _raster.Begin(surface);
}

void Canvas2D::Begin(RenderSurface surface) {
    _raster.Begin(surface);
}

// Draws whatever is still queued, so textures and masks handed to earlier calls must outlive the
// canvas unless it was flushed before.
Canvas2D::~Canvas2D() {
    Flush();
}

// A clip reaching past the surface is cut to it, so no brush is queued with a clip wider than its
// target.
PixelRect Canvas2D::ClipOf(std::optional<PixelRect> clip) const {
    const PixelRect all{0, 0, _raster.surface().width, _raster.surface().height};
    return clip ? clip->Intersect(all) : all;
}

void Canvas2D::Quad(const RasterBrush& brush, const Vector2 (&corners)[4], const Vector2 (&uvs)[4]) {
    const int index = _raster.AddBrush(brush);
    RasterVertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].x = corners[i].x;
        v[i].y = corners[i].y;
        v[i].u = uvs[i].x;
        v[i].v = uvs[i].y;
    }
    // The diagonal (edge 2 of both halves) is inside the quad: not anti-aliased.
    _raster.AddTriangle(index, v[0], v[1], v[2], 0b011);
    // Starting from v[2] makes the diagonal edge 2 here as well (v[0] back to v[2]), so the same
    // mask fits both halves.
    _raster.AddTriangle(index, v[2], v[3], v[0], 0b011);
}

void Canvas2D::Rectangle(const RasterBrush& brush, const Rect& rect, const Rect& uvRect) {
    // Written as negated comparisons so that a NaN size is rejected along with zero and negative
    // ones.
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) {
        return;
    }
    const int index = _raster.AddBrush(brush);
    // Three corners are enough: lower left, lower right and upper right fix the fourth of an
    // axis-aligned rect.
    RasterVertex a, b, c;
    a.x = rect.xMin(), a.y = rect.yMin(), a.u = uvRect.xMin(), a.v = uvRect.yMin();
    b.x = rect.xMax(), b.y = rect.yMin(), b.u = uvRect.xMax(), b.v = uvRect.yMin();
    c.x = rect.xMax(), c.y = rect.yMax(), c.u = uvRect.xMax(), c.v = uvRect.yMax();
    _raster.AddQuad(index, a, b, c);
}

void Canvas2D::FillRect(const Rect& rect, Color colour, std::optional<PixelRect> clip) {
    RasterBrush brush;
    brush.shader = ShaderKind::UIDefault;
    brush.tint = colour;
    brush.clip = ClipOf(clip);
    Rectangle(brush, rect, Rect(0, 0, 1, 1));
}

void Canvas2D::DrawTexture(const Rect& rect, const Texture* texture, const Rect& uvRect, Color tint,
                           std::optional<PixelRect> clip) {
    RasterBrush brush;
    brush.shader = ShaderKind::UIDefault;
    brush.texture = texture;
    brush.tint = tint;
    brush.clip = ClipOf(clip);
    Rectangle(brush, rect, uvRect);
}

void Canvas2D::DrawQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Texture* texture,
                        Color tint, std::optional<PixelRect> clip) {
    RasterBrush brush;
    brush.shader = ShaderKind::UIDefault;
    brush.texture = texture;
    brush.tint = tint;
    brush.clip = ClipOf(clip);
    Quad(brush, corners, uvs);
}

void Canvas2D::DrawGlyph(const Rect& rect, const uint8_t* mask, int width, int height, int pitch,
                         Color colour, std::optional<PixelRect> clip) {
    // A pitch below the width would make each row run into the next one.
    if (!mask || width <= 0 || height <= 0 || pitch < width) {
        return;
    }
    RasterBrush brush;
    brush.shader = ShaderKind::UIDefault;
    brush.tint = colour;
    brush.mask = mask;
    brush.maskWidth = width;
    brush.maskHeight = height;
    brush.maskPitch = pitch;
    brush.clip = ClipOf(clip);
    const Vector2 corners[4] = {{rect.xMin(), rect.yMin()},
                                {rect.xMax(), rect.yMin()},
                                {rect.xMax(), rect.yMax()},
                                {rect.xMin(), rect.yMax()}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Quad(brush, corners, uvs);
}

void Canvas2D::DrawFan(const Vector2* points, const Vector2* uvs, int count, const Texture* texture,
                       Color tint, std::optional<PixelRect> clip) {
    // Fewer than three points enclose no area, and the hub below needs at least one.
    if (!points || !uvs || count < 3) {
        return;
    }
    RasterBrush brush;
    brush.shader = ShaderKind::UIDefault;
    brush.texture = texture;
    brush.tint = tint;
    brush.clip = ClipOf(clip);
    const int index = _raster.AddBrush(brush);
    auto vertex = [&](int i) {
        RasterVertex v;
        v.x = points[i].x;
        v.y = points[i].y;
        v.u = uvs[i].x;
        v.v = uvs[i].y;
        return v;
    };
    const RasterVertex hub = vertex(0);
    for (int i = 1; i + 1 < count; ++i) {
        // Edge 1 (i to i + 1) is outline; edge 0 (hub to i) only for the first triangle, edge 2 (i + 1
        // back to the hub) only for the last.
        uint8_t outer = 0b010;
        outer |= i == 1 ? 0b001 : 0;
        // With five points the masks are 0b011, 0b010 and 0b110; with three, the single triangle
        // is both first and last and gets 0b111.
        outer |= i + 2 == count ? 0b100 : 0;
        _raster.AddTriangle(index, hub, vertex(i), vertex(i + 1), outer);
    }
}

void Canvas2D::Flush() {
    _raster.Flush();
}

void Canvas2D::Flush(RenderWorkers& workers) {
    _raster.Flush(workers);
}

} // namespace engine
