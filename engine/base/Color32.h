#pragma once

#include "engine/base/Color.h"

#include <cstdint>

namespace engine {

// A colour with 8-bit channels. From Color: each channel clamped to 0..1, times 255, rounded.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
    Color32(Color c);
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    static Color32 Lerp(Color32 x, Color32 y, float t);
    static Color32 LerpUnclamped(Color32 x, Color32 y, float t);

    // Packed as 0xRRGGBBAA.
    constexpr uint32_t ToRgba() const {
        return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | uint32_t(a);
    }

    friend constexpr bool operator==(Color32 x, Color32 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
};

} // namespace engine
