/*
 * Cuts a pixel rectangle out of a texture and derives the two shapes a renderer needs from it, a
 * box in world units and a UV rectangle. Create checks the texture and clamps the rect before it
 * constructs. The constructor replaces a pixelsPerUnit that is too small or NaN, so bounds can
 * divide by it.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : Object("Sprite"), _texture(std::move(texture)), _rect(rect), _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit >= 0.0001f ? pixelsPerUnit : 100.0f) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture || !texture->IsAlive()) {
        return nullptr;
    }
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    float x0 = std::clamp(rect.xMin(), 0.0f, w);
    float y0 = std::clamp(rect.yMin(), 0.0f, h);
    // The lower limit is x0, so a rect beyond the edge collapses to zero width: 120 to 150 on a
    // 100 pixel texture becomes 100 to 100.
    float x1 = std::clamp(rect.xMax(), x0, w);
    float y1 = std::clamp(rect.yMax(), y0, h);
    return Object::Create<Sprite>(std::move(texture), Rect::MinMaxRect(x0, y0, x1, y1), pivot, pixelsPerUnit);
}

Bounds Sprite::bounds() const {
    const Vector2 p = pivot();
    Bounds b;
    b.SetMinMax(Vector3(-p.x / _pixelsPerUnit, -p.y / _pixelsPerUnit, 0),
                Vector3((_rect.width - p.x) / _pixelsPerUnit, (_rect.height - p.y) / _pixelsPerUnit, 0));
    return b;
}

Rect Sprite::textureUvRect() const {
    if (!_texture || _texture->width() == 0 || _texture->height() == 0) {
        return {0, 0, 1, 1};
    }
    const float w = static_cast<float>(_texture->width());
    const float h = static_cast<float>(_texture->height());
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

} // namespace engine
