#pragma once

#include "engine/base/Color32.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::detail {

// Channels as floats 0..255, the rasteriser's working form.
struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

[[gnu::always_inline]] inline int WrapIndex(int i, int size, bool repeat) {
    if (repeat) {
        // The samplers reduce coordinates to [0, 1) first, so one step either way is the common case.
        if (i >= 0 && i < size) {
            return i;
        }
        if (i < 0 && i >= -size) {
            return i + size;
        }
        if (i >= size && i < 2 * size) {
            return i - size;
        }
        int m = i % size;
        return m < 0 ? m + size : m;
    }
    return i < 0 ? 0 : (i >= size ? size - 1 : i);
}

// std::floor for finite and infinite x without the library call the x86-64 baseline makes of it.
[[gnu::always_inline]] inline float FastFloor(float x) {
    // From 2^23 on every float is an integer.
    if (!(std::fabs(x) < 8388608.0f)) {
        return x;
    }
    const float truncated = static_cast<float>(static_cast<int>(x));
    return truncated > x ? truncated - 1.0f : truncated;
}

// The four texels a bilinear sample at (u, v) weighs and their 8-bit weights. Fetching comes apart from
// weighing so a caller can skip the weighing when the texels already decide (no alpha at all).
struct BilinearTexels {
    const Color32* a;
    const Color32* b;
    const Color32* c;
    const Color32* d;
    int tx;
    int ty;
    // The first texel's position.
    int x0;
    int y0;

    uint8_t MaxAlpha() const {
        const uint8_t ab = a->a > b->a ? a->a : b->a;
        const uint8_t cd = c->a > d->a ? c->a : d->a;
        return ab > cd ? ab : cd;
    }
    [[gnu::always_inline]] Rgba Combine() const {
        const int w00 = (256 - tx) * (256 - ty);
        const int w10 = tx * (256 - ty);
        const int w01 = (256 - tx) * ty;
        const int w11 = tx * ty;
        constexpr float Scale = 1.0f / 65536.0f;
        return {float(a->r * w00 + b->r * w10 + c->r * w01 + d->r * w11) * Scale,
                float(a->g * w00 + b->g * w10 + c->g * w01 + d->g * w11) * Scale,
                float(a->b * w00 + b->b * w10 + c->b * w01 + d->b * w11) * Scale,
                float(a->a * w00 + b->a * w10 + c->a * w01 + d->a * w11) * Scale};
    }
};

// `pixels` must be non-empty and (u, v) finite.
template <bool Repeat>
[[gnu::always_inline]] inline BilinearTexels FetchBilinear(const Color32* pixels, int width, int height,
                                                           float u, float v) {
    constexpr bool repeat = Repeat;
    if constexpr (repeat) {
        // Keeps the float-to-int conversion in range for large pattern offsets.
        u -= FastFloor(u);
        v -= FastFloor(v);
    } else {
        // Beyond the edge a clamped sample is the edge texel; this keeps the fixed-point values in range.
        u = u < -1.0f ? -1.0f : (u > 2.0f ? 2.0f : u);
        v = v < -1.0f ? -1.0f : (v > 2.0f ? 2.0f : v);
    }
    // Texel position in 8.8 fixed point, half a texel back so weights centre on texel middles; the
    // shift floors negative positions too.
    const int sx = static_cast<int>(u * static_cast<float>(width) * 256.0f + 0.5f) - 128;
    const int sy = static_cast<int>(v * static_cast<float>(height) * 256.0f + 0.5f) - 128;
    const int x0 = WrapIndex(sx >> 8, width, repeat);
    const int x1 = WrapIndex((sx >> 8) + 1, width, repeat);
    const int y0 = WrapIndex(sy >> 8, height, repeat);
    const int y1 = WrapIndex((sy >> 8) + 1, height, repeat);
    const Color32* row0 = pixels + static_cast<size_t>(y0) * width;
    const Color32* row1 = pixels + static_cast<size_t>(y1) * width;
    return {row0 + x0, row0 + x1, row1 + x0, row1 + x1, sx & 255, sy & 255, x0, y0};
}

// FetchBilinear of a clamped texture where the sample lies well inside it (InsideClamped): the same
// texels and weights without the clamping.
[[gnu::always_inline]] inline BilinearTexels FetchBilinearInside(const Color32* pixels, int width, int height,
                                                                 float u, float v) {
    const int sx = static_cast<int>(u * static_cast<float>(width) * 256.0f + 0.5f) - 128;
    const int sy = static_cast<int>(v * static_cast<float>(height) * 256.0f + 0.5f) - 128;
    const int x0 = sx >> 8;
    const int y0 = sy >> 8;
    const Color32* row0 = pixels + static_cast<size_t>(y0) * width;
    const Color32* row1 = row0 + width;
    return {row0 + x0, row0 + x0 + 1, row1 + x0, row1 + x0 + 1, sx & 255, sy & 255, x0, y0};
}

// Where a bilinear sample of a one-byte-per-texel alpha plane reads and how it weighs: FetchBilinear's
// texels and weights for a clamped texture. The texels are read only when asked for, so a caller that
// decides from the position alone (AlphaBlocks) reads none.
struct BilinearAlpha {
    const uint8_t* row0;
    const uint8_t* row1;
    int x0;
    int x1;
    // The first texel's row.
    int y0;
    int tx;
    int ty;

    uint8_t Max() const {
        const uint8_t a = row0[x0], b = row0[x1], c = row1[x0], d = row1[x1];
        const uint8_t ab = a > b ? a : b;
        const uint8_t cd = c > d ? c : d;
        return ab > cd ? ab : cd;
    }
    // BilinearTexels::Combine's alpha, bit for bit: the weighted sum is an integer below 2^24.
    float Combine() const {
        const int top = row0[x0] * (256 - tx) + row0[x1] * tx;
        const int bottom = row1[x0] * (256 - tx) + row1[x1] * tx;
        return float(top * (256 - ty) + bottom * ty) * (1.0f / 65536.0f);
    }
};

// FetchBilinear<false> (or, `Inside`, FetchBilinearInside) on an alpha plane of width x height.
template <bool Inside>
[[gnu::always_inline]] inline BilinearAlpha FetchBilinearAlpha(const uint8_t* alpha, int width, int height,
                                                               float u, float v) {
    if constexpr (!Inside) {
        u = u < -1.0f ? -1.0f : (u > 2.0f ? 2.0f : u);
        v = v < -1.0f ? -1.0f : (v > 2.0f ? 2.0f : v);
    }
    const int sx = static_cast<int>(u * static_cast<float>(width) * 256.0f + 0.5f) - 128;
    const int sy = static_cast<int>(v * static_cast<float>(height) * 256.0f + 0.5f) - 128;
    int x0 = sx >> 8, x1 = x0 + 1, y0 = sy >> 8, y1 = y0 + 1;
    if constexpr (!Inside) {
        x0 = WrapIndex(x0, width, false);
        x1 = WrapIndex(x1, width, false);
        y0 = WrapIndex(y0, height, false);
        y1 = WrapIndex(y1, height, false);
    }
    return {alpha + static_cast<size_t>(y0) * width,
            alpha + static_cast<size_t>(y1) * width,
            x0,
            x1,
            y0,
            sx & 255,
            sy & 255};
}

// Whether FetchBilinearInside may stand in for a clamped FetchBilinear at every point between (u0, v0)
// and (u1, v1): a texel of margin on each side absorbs the rounding of coordinates stepped along a row.
inline bool InsideClamped(int width, int height, float u0, float v0, float u1, float v1) {
    if (!std::isfinite(u0) || !std::isfinite(v0) || !std::isfinite(u1) || !std::isfinite(v1)) {
        return false;
    }
    const float lowU = 1.5f / float(width), highU = 1.0f - 2.5f / float(width);
    const float lowV = 1.5f / float(height), highV = 1.0f - 2.5f / float(height);
    return std::min(u0, u1) >= lowU && std::max(u0, u1) <= highU && std::min(v0, v1) >= lowV &&
           std::max(v0, v1) <= highV;
}

// Samples `pixels` (width x height, row 0 at the bottom) at (u, v); the modes are template arguments so
// the rasteriser's per-pixel loop is compiled for each.
template <bool Repeat, bool Bilinear>
[[gnu::always_inline]] inline Rgba SampleTexelsAs(const Color32* pixels, int width, int height, float u,
                                                  float v) {
    constexpr bool repeat = Repeat;
    constexpr bool bilinear = Bilinear;
    if (!pixels || width <= 0 || height <= 0 || !std::isfinite(u) || !std::isfinite(v)) {
        return {};
    }
    if constexpr (!bilinear) {
        if constexpr (repeat) {
            // Keeps the float-to-int conversion in range for large pattern offsets.
            u -= std::floor(u);
            v -= std::floor(v);
        }
        int x = WrapIndex(static_cast<int>(std::floor(u * width)), width, repeat);
        int y = WrapIndex(static_cast<int>(std::floor(v * height)), height, repeat);
        Color32 c = pixels[static_cast<size_t>(y) * width + x];
        return {float(c.r), float(c.g), float(c.b), float(c.a)};
    }
    BilinearTexels q = FetchBilinear<repeat>(pixels, width, height, u, v);
    return q.Combine();
}

inline Rgba SampleTexels(const Color32* pixels, int width, int height, bool repeat, bool bilinear, float u,
                         float v) {
    if (repeat) {
        return bilinear ? SampleTexelsAs<true, true>(pixels, width, height, u, v)
                        : SampleTexelsAs<true, false>(pixels, width, height, u, v);
    }
    return bilinear ? SampleTexelsAs<false, true>(pixels, width, height, u, v)
                    : SampleTexelsAs<false, false>(pixels, width, height, u, v);
}

} // namespace engine::detail
