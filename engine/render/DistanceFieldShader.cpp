#include "engine/render/DistanceFieldShader.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::uint8_t DistanceFieldShader::Encode(float signedTexels) {
    const float value = 128.0f + signedTexels * (127.0f / RangeTexels);
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

float DistanceFieldShader::Coverage(float alpha, float texelsPerPixel) {
    const float texels = (alpha - 128.0f) * (RangeTexels / 127.0f);
    // Minified far below a texel per pixel, the field still gives the line's share of the pixel.
    const float pixels = texels / std::max(texelsPerPixel, 1e-3f);
    return std::clamp(pixels + 0.5f, 0.0f, 1.0f);
}

} // namespace engine
