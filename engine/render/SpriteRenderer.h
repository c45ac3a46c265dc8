#pragma once

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

// Draws a sprite as a quad of its size in world units around its pivot, tinted by `color` (times the
// material's "_Color"). Without a material it uses a shared "Sprites/Default" one.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) {
        _sprite = std::move(sprite);
        DrawnChanges::Note();
    }
    Color color() const { return _color; }
    void SetColor(Color colour) {
        _color = colour;
        DrawnChanges::Note();
    }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool flip) {
        _flipX = flip;
        DrawnChanges::Note();
    }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool flip) {
        _flipY = flip;
        DrawnChanges::Note();
    }

    bool LocalBounds(Bounds& bounds) const override;
    void Draw(Rasterizer& raster, const Matrix4x4& toPixels, const PixelRect& clip) const override;

    static std::shared_ptr<Material> DefaultMaterial();

protected:
    bool NotesChanges() const override { return true; }

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
};

} // namespace engine
