#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/render/Texture2D.h"

#include <memory>

namespace engine {

// A rectangle of a texture (in pixels, lower-left origin) with a pivot (normalised within the rect)
// and a size of pixelsPerUnit pixels per world unit.
class Sprite : public Object {
public:
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);

    // Null for no texture; the rect is clamped into the texture, a pixelsPerUnit below 0.0001 is 100.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& texture() const { return _texture; }
    const Rect& rect() const { return _rect; }
    // Pivot in pixels from the rect's lower left corner.
    Vector2 pivot() const { return {_pivot.x * _rect.width, _pivot.y * _rect.height}; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    // Local-space box of the sprite's quad (z extent 0).
    Bounds bounds() const;
    // UV rectangle (0..1) of the sprite within its texture.
    Rect textureUvRect() const;

protected:
    void ReleaseResources() override { _texture.reset(); }

private:
    std::shared_ptr<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit = 100.0f;
};

} // namespace engine
