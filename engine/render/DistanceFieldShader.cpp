/*
 * Packs a signed texel distance into an alpha byte.
 */
#include "engine/render/DistanceFieldShader.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::uint8_t DistanceFieldShader::Encode(float signedTexels) {
    // Two texels inside give 191.5, stored as 192.
    const float value = 128.0f + signedTexels * (127.0f / RangeTexels);
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace engine
