#pragma once

#include "engine/base/Color32.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureSampler.h"

#include <cstdint>

namespace engine::detail {

inline uint8_t ToByte(float x) {
    return static_cast<uint8_t>(x <= 0 ? 0 : (x >= 255 ? 255 : x + 0.5f));
}

// A shader's colour for a texel (0..255 channels; white when the shader takes no texture) and a tint
// (0..1), before vertex colours and coverage. Opaque shaders give alpha 255.
[[gnu::always_inline]] inline Rgba Shade(ShaderKind kind, const Rgba& tex, const float tint[4],
                                         float opacity) {
    Rgba out;
    switch (kind) {
    case ShaderKind::UnlitColor:
    case ShaderKind::NumbersView:
        out = {255 * tint[0], 255 * tint[1], 255 * tint[2], 255 * tint[3]};
        break;
    case ShaderKind::SelectionView:
        out = {tex.r + (255 * tint[0] - tex.r) * opacity, tex.g + (255 * tint[1] - tex.g) * opacity,
               tex.b + (255 * tint[2] - tex.b) * opacity, tex.a * tint[3]};
        break;
    default:
        out = {tex.r * tint[0], tex.g * tint[1], tex.b * tint[2], tex.a * tint[3]};
        break;
    }
    if (kind == ShaderKind::PatternView || kind == ShaderKind::NumbersView) {
        out.a *= opacity;
    }
    if (kind == ShaderKind::UnlitColor || kind == ShaderKind::UnlitTexture) {
        out.a = 255;
    }
    return out;
}

// "Over": dst = src * alpha + dst * (1 - alpha), destination alpha accumulating the same way; values
// round to nearest. `alpha` in 0..1.
[[gnu::always_inline]] inline void BlendOver(Color32& dst, float r, float g, float b, float alpha) {
    if (alpha <= 0) {
        return;
    }
    if (alpha >= 1.0f) {
        dst = Color32(ToByte(r), ToByte(g), ToByte(b), 255);
        return;
    }
    const float keep = 1.0f - alpha;
    dst.r = ToByte(r * alpha + dst.r * keep);
    dst.g = ToByte(g * alpha + dst.g * keep);
    dst.b = ToByte(b * alpha + dst.b * keep);
    dst.a = ToByte(255.0f * alpha + dst.a * keep);
}

} // namespace engine::detail
