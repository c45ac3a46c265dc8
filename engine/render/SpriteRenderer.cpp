/*
 * Draws a sprite as one textured, tinted quad in pixel space. Draw registers a brush for the
 * material and texture, carries the corners of the sprite's local box through the object's
 * transform into pixels, and pairs each with a UV corner. A missing or destroyed sprite gives
 * neither bounds nor a quad.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/MaterialBrush.h"
#include "engine/scene/Transform.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    SetSharedMaterial(DefaultMaterial());
}

std::shared_ptr<Material> SpriteRenderer::DefaultMaterial() {
    // Rebuilt when a reset destroyed the previous one.
    static std::shared_ptr<Material> material;
    if (!material || !material->IsAlive()) {
        material = Object::Create<Material>(Shader::Get(ShaderKind::SpritesDefault));
        material->SetName("Sprites-Default");
    }
    return material;
}

bool SpriteRenderer::LocalBounds(Bounds& bounds) const {
    if (!_sprite || !_sprite->IsAlive()) {
        return false;
    }
    bounds = _sprite->bounds();
    return true;
}

void SpriteRenderer::Draw(Rasterizer& raster, const Matrix4x4& toPixels, const PixelRect& clip) const {
    const Material* material = sharedMaterial().get();
    if (!_sprite || !_sprite->IsAlive() || !material || !material->IsAlive()) {
        return;
    }
    const Texture* texture = _sprite->texture().get();
    const int brush = raster.AddBrush(detail::BrushOf(*material, texture, clip));
    const Bounds b = _sprite->bounds();
    const Rect uv = _sprite->textureUvRect();
    const Matrix4x4 transform = toPixels * GetTransform()->localToWorld();
    const Color32 tint(_color);
    RasterVertex corners[4];
    for (int i = 0; i < 4; ++i) {
        // Corners run lower left, lower right, upper right, upper left, so the first three span
        // the parallelogram.
        const bool right = i == 1 || i == 2;
        const bool top = i >= 2;
        const Vector3 p = transform.MultiplyPoint3x4(
            Vector3(right ? b.max().x : b.min().x, top ? b.max().y : b.min().y, 0));
        corners[i].x = p.x;
        corners[i].y = p.y;
        // A flip swaps texture coordinates and leaves positions alone: with flipX the left corners
        // read uv.xMax, and the quad stays where LocalBounds reports it.
        corners[i].u = (right != _flipX) ? uv.xMax() : uv.xMin();
        corners[i].v = (top != _flipY) ? uv.yMax() : uv.yMin();
        corners[i].colour = tint;
    }
    // The transform is affine, so the corners form a parallelogram.
    raster.AddQuad(brush, corners[0], corners[1], corners[2]);
}

} // namespace engine
