#pragma once

#include "engine/base/Color32.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureSampler.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::detail {

// The four channels of a pixel as floats 0..255 in one register (SSE2, the x86-64 baseline; plain floats
// elsewhere). The operations are the scalar ones of Shade, BlendOver and BilinearTexels::Combine lane by
// lane, in the same order, so a pixel comes out bit for bit as the scalar path gives it.
#if defined(__SSE2__)
struct Pixel4 {
    __m128 v;

    static Pixel4 Of(float r, float g, float b, float a) { return {_mm_setr_ps(r, g, b, a)}; }
    static Pixel4 Splat(float x) { return {_mm_set1_ps(x)}; }
    static Pixel4 Load(Color32 c) {
        const uint32_t bits = std::bit_cast<uint32_t>(c);
        const __m128i zero = _mm_setzero_si128();
        const __m128i wide =
            _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bits)), zero), zero);
        return {_mm_cvtepi32_ps(wide)};
    }
    friend Pixel4 operator+(Pixel4 x, Pixel4 y) { return {_mm_add_ps(x.v, y.v)}; }
    friend Pixel4 operator-(Pixel4 x, Pixel4 y) { return {_mm_sub_ps(x.v, y.v)}; }
    friend Pixel4 operator*(Pixel4 x, Pixel4 y) { return {_mm_mul_ps(x.v, y.v)}; }
    float a() const { return _mm_cvtss_f32(_mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3))); }
    void Store(float out[4]) const { _mm_storeu_ps(out, v); }
    // This colour with alpha `alpha`.
    Pixel4 WithAlpha(float alpha) const {
        const __m128 rgb = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
        return {_mm_or_ps(_mm_and_ps(rgb, v), _mm_andnot_ps(rgb, _mm_set1_ps(alpha)))};
    }
    // Unit(a() * (1 / 255)) in every lane, without leaving the register.
    Pixel4 AlphaUnit() const {
        const __m128 alpha =
            _mm_mul_ps(_mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3)), _mm_set1_ps(1.0f / 255.0f));
        // maxps and minps give their second operand for NaN, as Unit does.
        return {_mm_min_ps(_mm_max_ps(alpha, _mm_setzero_ps()), _mm_set1_ps(1.0f))};
    }
    // Rounded to nearest and clamped, as ToByte.
    Color32 ToColor32() const {
        const __m128 clamped = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(255.0f));
        const __m128i ints = _mm_cvttps_epi32(_mm_add_ps(clamped, _mm_set1_ps(0.5f)));
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(ints, ints), _mm_setzero_si128());
        return std::bit_cast<Color32>(static_cast<uint32_t>(_mm_cvtsi128_si32(bytes)));
    }
};

// BilinearTexels::Combine: the horizontal weights in 16-bit lanes (each sum fits 16 bits unsigned), the
// vertical ones in float on exact integers.
[[gnu::always_inline]] inline Pixel4 CombineVector(const BilinearTexels& q) {
    const __m128i zero = _mm_setzero_si128();
    auto pair = [&](const Color32* left, const Color32* right) {
        const uint32_t l = std::bit_cast<uint32_t>(*left);
        const uint32_t r = std::bit_cast<uint32_t>(*right);
        const __m128i both = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(l)),
                                                _mm_cvtsi32_si128(static_cast<int>(r)));
        return _mm_unpacklo_epi8(both, zero);
    };
    const __m128i weights = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - q.tx)),
                                               _mm_set1_epi16(static_cast<short>(q.tx)));
    __m128i top = _mm_mullo_epi16(pair(q.a, q.b), weights);
    __m128i bottom = _mm_mullo_epi16(pair(q.c, q.d), weights);
    top = _mm_add_epi16(top, _mm_srli_si128(top, 8));
    bottom = _mm_add_epi16(bottom, _mm_srli_si128(bottom, 8));
    const __m128 topF = _mm_cvtepi32_ps(_mm_unpacklo_epi16(top, zero));
    const __m128 bottomF = _mm_cvtepi32_ps(_mm_unpacklo_epi16(bottom, zero));
    const __m128 sum = _mm_add_ps(_mm_mul_ps(topF, _mm_set1_ps(float(256 - q.ty))),
                                  _mm_mul_ps(bottomF, _mm_set1_ps(float(q.ty))));
    return {_mm_mul_ps(sum, _mm_set1_ps(1.0f / 65536.0f))};
}
#else
struct Pixel4 {
    float c[4];

    static Pixel4 Of(float r, float g, float b, float a) { return {{r, g, b, a}}; }
    static Pixel4 Splat(float x) { return {{x, x, x, x}}; }
    static Pixel4 Load(Color32 p) { return {{float(p.r), float(p.g), float(p.b), float(p.a)}}; }
    friend Pixel4 operator+(Pixel4 x, Pixel4 y) {
        return {{x.c[0] + y.c[0], x.c[1] + y.c[1], x.c[2] + y.c[2], x.c[3] + y.c[3]}};
    }
    friend Pixel4 operator-(Pixel4 x, Pixel4 y) {
        return {{x.c[0] - y.c[0], x.c[1] - y.c[1], x.c[2] - y.c[2], x.c[3] - y.c[3]}};
    }
    friend Pixel4 operator*(Pixel4 x, Pixel4 y) {
        return {{x.c[0] * y.c[0], x.c[1] * y.c[1], x.c[2] * y.c[2], x.c[3] * y.c[3]}};
    }
    float a() const { return c[3]; }
    void Store(float out[4]) const {
        for (int i = 0; i < 4; ++i) {
            out[i] = c[i];
        }
    }
    Pixel4 AlphaUnit() const {
        const float alpha = c[3] * (1.0f / 255.0f);
        const float low = 0.0f < alpha ? alpha : 0.0f;
        return Splat(low < 1.0f ? low : 1.0f);
    }
    Pixel4 WithAlpha(float alpha) const { return {{c[0], c[1], c[2], alpha}}; }
    Color32 ToColor32() const {
        auto byte = [](float x) {
            return static_cast<uint8_t>(x <= 0 ? 0 : (x >= 255 ? 255 : x + 0.5f));
        };
        return Color32(byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3]));
    }
};

inline Pixel4 CombineVector(const BilinearTexels& q) {
    const Rgba c = q.Combine();
    return Pixel4::Of(c.r, c.g, c.b, c.a);
}
#endif

// Shade with the tint (0..1) as a vector.
[[gnu::always_inline]] inline Pixel4 ShadeVector(ShaderKind kind, Pixel4 tex, Pixel4 tint, float opacity) {
    const Pixel4 full = Pixel4::Splat(255.0f);
    Pixel4 out;
    switch (kind) {
    case ShaderKind::UnlitColor:
    case ShaderKind::NumbersView:
        out = full * tint;
        break;
    case ShaderKind::SelectionView:
        out = (tex + (full * tint - tex) * Pixel4::Splat(opacity)).WithAlpha(tex.a() * tint.a());
        break;
    default:
        out = tex * tint;
        break;
    }
    if (kind == ShaderKind::PatternView || kind == ShaderKind::NumbersView) {
        out = out.WithAlpha(out.a() * opacity);
    }
    if (kind == ShaderKind::UnlitColor || kind == ShaderKind::UnlitTexture) {
        out = out.WithAlpha(255.0f);
    }
    return out;
}

// `x` clamped to 0..1, NaN to 0; compiles to min/max, no branch.
[[gnu::always_inline]] inline float Unit(float x) {
    const float low = 0.0f < x ? x : 0.0f;
    return low < 1.0f ? low : 1.0f;
}

// BlendOverVector of `src` by its own alpha (0..255): the area layer's runs.
[[gnu::always_inline]] inline void BlendOverOwnAlpha(Color32& dst, Pixel4 src) {
    const Pixel4 alpha = src.AlphaUnit();
    const Pixel4 colour = src.WithAlpha(255.0f);
    dst = (colour * alpha + Pixel4::Load(dst) * (Pixel4::Splat(1.0f) - alpha)).ToColor32();
}

// BlendOver of `src` (its alpha unused) with `alpha` 0..1. Without branches: at alpha 1 the sum is the
// colour exactly and at 0 the destination exactly, as BlendOver's shortcuts give them, and textures
// whose alpha varies from texel to texel cost no mispredicted jumps.
[[gnu::always_inline]] inline void BlendOverVector(Color32& dst, Pixel4 src, float alpha) {
    alpha = Unit(alpha);
    const Pixel4 colour = src.WithAlpha(255.0f);
    dst = (colour * Pixel4::Splat(alpha) + Pixel4::Load(dst) * Pixel4::Splat(1.0f - alpha)).ToColor32();
}

} // namespace engine::detail
