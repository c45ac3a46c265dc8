#include "engine/render/Canvas2D.h"

#include "engine/render/Texture.h"

namespace engine {

Canvas2D::Canvas2D(RenderSurface surface) {
    _raster.Begin(surface);
}

Canvas2D::~Canvas2D() {
    Flush();
}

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
    _raster.AddTriangle(index, v[2], v[3], v[0], 0b011);
}

void Canvas2D::FillRect(const Rect& rect, Color colour, std::optional<PixelRect> clip) {
    RasterBrush brush;
    brush.shader = ShaderKind::UIDefault;
    brush.tint = colour;
    brush.clip = ClipOf(clip);
    const Vector2 corners[4] = {{rect.xMin(), rect.yMin()},
                                {rect.xMax(), rect.yMin()},
                                {rect.xMax(), rect.yMax()},
                                {rect.xMin(), rect.yMax()}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Quad(brush, corners, uvs);
}

void Canvas2D::DrawTexture(const Rect& rect, const Texture* texture, const Rect& uvRect, Color tint,
                           std::optional<PixelRect> clip) {
    const Vector2 corners[4] = {{rect.xMin(), rect.yMin()},
                                {rect.xMax(), rect.yMin()},
                                {rect.xMax(), rect.yMax()},
                                {rect.xMin(), rect.yMax()}};
    const Vector2 uvs[4] = {{uvRect.xMin(), uvRect.yMin()},
                            {uvRect.xMax(), uvRect.yMin()},
                            {uvRect.xMax(), uvRect.yMax()},
                            {uvRect.xMin(), uvRect.yMax()}};
    DrawQuad(corners, uvs, texture, tint, clip);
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

void Canvas2D::Flush() {
    _raster.Flush();
}

} // namespace engine
