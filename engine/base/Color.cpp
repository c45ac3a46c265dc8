/*
 * Implements the colour maths too long for inline code: the sRGB curve in both directions,
 * blending, and RGB to HSV and back. The curve helpers work on a single channel, and Linear and
 * Gamma apply them to r, g and b. Lerp limits t, then leaves the arithmetic to LerpUnclamped.
 */
#include "engine/base/Color.h"

#include "engine/base/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float ToLinear(float c) {
    if (c <= 0.04045f) {
        return c / 12.92f;
    }
    return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float ToGamma(float c) {
    if (c <= 0.0031308f) {
        return c * 12.92f;
    }
    return 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

} // namespace

float Color::MaxColorComponent() const {
    return std::max({r, g, b});
}

Color Color::Linear() const {
    return {ToLinear(r), ToLinear(g), ToLinear(b), a};
}

Color Color::Gamma() const {
    return {ToGamma(r), ToGamma(g), ToGamma(b), a};
}

Color Color::Lerp(Color x, Color y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    const float max = std::max({rgb.r, rgb.g, rgb.b});
    const float min = std::min({rgb.r, rgb.g, rgb.b});
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue, and returning here avoids dividing by a zero delta.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float hue = 0.0f;
    // Hue is counted in sixths of the circle, starting from red at 0, green at 2 and blue at 4.
    // Magenta (1, 0, 1) takes the red branch, gives -1, becomes -1/6 and wraps to 5/6.
    if (max == rgb.r) {
        hue = (rgb.g - rgb.b) / delta;
    } else if (max == rgb.g) {
        hue = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        hue = 4.0f + (rgb.r - rgb.g) / delta;
    }
    hue /= 6.0f;
    if (hue < 0.0f) {
        hue += 1.0f;
    }
    h = hue;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) {
        return {v, v, v, 1.0f};
    }
    const float scaled = Mathf::Repeat(h, 1.0f) * 6.0f;
    // The cap keeps the sector at 5 if scaled ever reaches 6. With h 0.5 and s and v at 1, scaled
    // is 3, f is 0, q is 1, and case 3 returns cyan (0, 1, 1).
    const int sector = std::min(static_cast<int>(scaled), 5);
    const float f = scaled - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0:
        return {v, t, p, 1.0f};
    case 1:
        return {q, v, p, 1.0f};
    case 2:
        return {p, v, t, 1.0f};
    case 3:
        return {p, q, v, 1.0f};
    case 4:
        return {t, p, v, 1.0f};
    default:
        return {v, p, q, 1.0f};
    }
}

} // namespace engine
