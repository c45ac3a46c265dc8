/*
 * Converts float colours to bytes and blends byte colours one channel at a time, saturating at 0
 * and 255 instead of wrapping.
 */
#include "engine/base/Color32.h"

#include "engine/base/Mathf.h"

#include <cmath>

namespace engine {
namespace {

uint8_t ToByte(float channel) {
    // NaN reads as 0 rather than an undefined conversion.
    if (!(channel > 0.0f)) {
        return 0;
    }
    // In the default rounding mode halves go to the even number: 0.5 becomes 127.5 and is stored
    // as 128.
    return static_cast<uint8_t>(std::nearbyint(Mathf::Clamp01(channel) * 255.0f));
}

uint8_t LerpByte(uint8_t x, uint8_t y, float t) {
    // The bytes promote to int, so y - x can be negative. The result is later truncated, not
    // rounded: 0 to 255 at t 0.5 gives 127.
    const float value = x + (y - x) * t;
    if (!(value > 0.0f)) {
        return 0;
    }
    return value >= 255.0f ? uint8_t{255} : static_cast<uint8_t>(value);
}

} // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(Color32 x, Color32 y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

Color32 Color32::LerpUnclamped(Color32 x, Color32 y, float t) {
    return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
}

} // namespace engine
