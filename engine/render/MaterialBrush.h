#pragma once

#include "engine/render/Material.h"
#include "engine/render/Rasterizer.h"

namespace engine::detail {

// The brush a material draws with: shader, "_MainTex", "_Color", "_Opacity".
inline RasterBrush BrushOf(const Material& material, const Texture* texture, const PixelRect& clip) {
    RasterBrush brush;
    brush.shader = material.shader() ? material.shader()->kind() : ShaderKind::UnlitColor;
    brush.texture = texture;
    const Material::DrawnProperties& drawn = material.drawnProperties();
    brush.tint = drawn.color;
    brush.opacity = drawn.opacity;
    brush.clip = clip;
    return brush;
}

} // namespace engine::detail
