#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// Line art stored as a signed distance field in a texture's alpha: 128 on the line's edge, each texel
// of distance `RangeTexels` / 127 of the way towards 255 inside the line and 0 outside. Drawn with
// the edge anti-aliased over one screen pixel, so edges stay smooth and thin lines stay lines however
// far the texture is magnified.
struct DistanceFieldShader {
    static constexpr float RangeTexels = 4.0f;

    static std::uint8_t Encode(float signedTexels);
    // Coverage 0..1 of a screen pixel whose sample (bilinear) is `alpha`, where one screen pixel spans
    // `texelsPerPixel` texels.
    // Inline: the line-art loop calls it for every pixel near a line.
    static float Coverage(float alpha, float texelsPerPixel) {
        const float texels = (alpha - 128.0f) * (RangeTexels / 127.0f);
        // Minified far below a texel per pixel, the field still gives the line's share of the pixel.
        const float pixels = texels / std::max(texelsPerPixel, 1e-3f);
        return std::clamp(pixels + 0.5f, 0.0f, 1.0f);
    }
};

} // namespace engine
