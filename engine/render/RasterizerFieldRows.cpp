// The field quads' pixel rows (the number labels): texels that hold nothing are passed over, and the
// rest is blended as 16-bit integers four pixels at a time (SSE2) or eight (AVX2, chosen at run time).
// Both give the same pixels: the same float operations lane by lane (no fused multiply-add: the AVX2
// code is built without FMA) and the same integer blend.
#include "engine/render/RasterizerFieldRows.h"

#include "engine/render/CpuFeatures.h"
#include "engine/render/PixelShading.h"
#include "engine/render/PixelVector.h"
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(GAME_RENDER_AVX2)
#define GAME_AVX2 __attribute__((target("avx2")))
#endif

namespace engine {

namespace {

// "Over" of `colour` (alpha unused, 255 written) by `weight` 0..256, rounded: the blend of BlendOver in
// 8.8 fixed point, exact at 0 and 256.
inline uint8_t Mix(uint8_t dst, uint8_t colour, int weight) {
    return static_cast<uint8_t>((dst * (256 - weight) + colour * weight + 128) >> 8);
}

inline void BlendPixel(Color32& dst, Color32 colour, int weight) {
    dst = Color32(Mix(dst.r, colour.r, weight), Mix(dst.g, colour.g, weight), Mix(dst.b, colour.b, weight),
                  Mix(dst.a, 255, weight));
}

// The weight 0..256 of the pixel sampled at (sx, sy), 8.8 fixed point texels.
inline int WeightAt(const FieldShading& s, float sx, float sy) {
    const int ix = static_cast<int>(std::clamp(sx, 0.0f, s.highX));
    const int iy = static_cast<int>(std::clamp(sy, 0.0f, s.highY));
    const uint8_t* p = s.texels + static_cast<size_t>(iy >> 8) * s.width + (ix >> 8);
    const int tx = ix & 255, ty = iy & 255;
    const float top = float(p[0] * (256 - tx) + p[1] * tx);
    const float bottom = float(p[s.width] * (256 - tx) + p[s.width + 1] * tx);
    const float alpha = (top * float(256 - ty) + bottom * float(ty)) * (1.0f / 65536.0f);
    if (!(alpha > 0)) {
        return 0;
    }
    const float coverage = detail::Unit((alpha - 128.0f) * s.scale + 0.5f);
    return static_cast<int>(coverage * (s.opacity * 256.0f) + 0.5f);
}

#if defined(__SSE2__)
// The first and last texel of two field rows whose alpha exceeds `skip`; false when none does. The
// rows are read in 16-byte groups (the field is readable 16 bytes past its last texel).
inline bool InkedSpan(const uint8_t* row0, const uint8_t* row1, int width, int skip, int& first, int& last) {
    const __m128i bias = _mm_set1_epi8(static_cast<char>(skip));
    first = -1;
    for (int x = 0; x < width; x += 16) {
        const __m128i most = _mm_max_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + x)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + x)));
        unsigned mask =
            0xFFFFu ^
            unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(most, bias), _mm_setzero_si128())));
        if (width - x < 16) {
            mask &= (1u << (width - x)) - 1;
        }
        if (mask) {
            if (first < 0) {
                first = x + __builtin_ctz(mask);
            }
            last = x + 31 - __builtin_clz(mask);
        }
    }
    return first >= 0;
}

// What an unrotated row reads: its two texel rows at one vertical weight, the texels blended from them
// (those that can cover anything and two beyond each side), and the pixels that reach them.
struct RowSpan {
    const uint8_t* row0;
    const uint8_t* row1;
    int ty;
    int low;
    int high;
    int begin;
    int end;
};

// False when the row's texels cover nothing.
inline bool SpanOf(const FieldShading& s, int x0, int x1, float rowX, float stepX, float rowY,
                   RowSpan& span) {
    const int iy = static_cast<int>(std::clamp(rowY, 0.0f, s.highY));
    span.ty = iy & 255;
    span.row0 = s.texels + static_cast<size_t>(iy >> 8) * s.width;
    span.row1 = span.row0 + s.width;
    int first = 0, last = 0;
    if (!InkedSpan(span.row0, span.row1, s.width, s.skipAlpha, first, last)) {
        return false;
    }
    // Two texels beyond the inked ones each side, so a sample held inside them weighs only texels that
    // cover nothing when its own position lies further out.
    span.low = std::max(0, first - 2);
    span.high = std::min(s.width - 1, last + 2);
    // The pixels whose left texel lies among the blended ones.
    span.begin = x0;
    span.end = x1;
    if (stepX != 0) {
        const float a = (float(span.low) * 256.0f - rowX) / stepX;
        const float b = (float(span.high) * 256.0f - rowX) / stepX;
        const float pixels = float(x1 - x0);
        span.begin =
            std::max(x0, x0 + static_cast<int>(std::floor(std::clamp(std::min(a, b), -1.0f, pixels))) - 1);
        span.end =
            std::min(x1, x0 + static_cast<int>(std::ceil(std::clamp(std::max(a, b), -1.0f, pixels))) + 1);
    }
    return true;
}

// Room for the blended texels of the widest field and the group written past its last.
using Blended = float[RasterField::MaxWidth + 8];

// Weights 0..256 of four pixels from their bilinear alphas (0..255 as floats).
inline __m128i WeightsOf(__m128 alpha, const FieldShading& shading) {
    __m128 coverage = _mm_add_ps(
        _mm_mul_ps(_mm_sub_ps(alpha, _mm_set1_ps(128.0f)), _mm_set1_ps(shading.scale)), _mm_set1_ps(0.5f));
    coverage = _mm_min_ps(_mm_max_ps(coverage, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    // Where the four texels hold nothing the field covers nothing, however far it is minified.
    coverage = _mm_and_ps(coverage, _mm_cmpgt_ps(alpha, _mm_setzero_ps()));
    return _mm_cvttps_epi32(
        _mm_add_ps(_mm_mul_ps(coverage, _mm_set1_ps(shading.opacity * 256.0f)), _mm_set1_ps(0.5f)));
}

// Four pixels blended with `colour` by `weights` (32-bit lanes, 0..256) in 16-bit lanes.
inline void BlendFour(Color32* at, __m128i colourWide, __m128i weights) {
    __m128i* pixels = reinterpret_cast<__m128i*>(at);
    const __m128i dst = _mm_loadu_si128(pixels);
    const __m128i narrow = _mm_packs_epi32(weights, _mm_setzero_si128());
    const __m128i pairs = _mm_unpacklo_epi16(narrow, narrow);
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256), round = _mm_set1_epi16(128);
    // Each sum is at most 255 * 256: it fits the unsigned 16-bit lanes.
    auto mix = [&](__m128i d, __m128i w) {
        const __m128i sum =
            _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, w)), _mm_mullo_epi16(colourWide, w));
        return _mm_srli_epi16(_mm_add_epi16(sum, round), 8);
    };
    const __m128i low = mix(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi32(pairs, pairs));
    const __m128i high = mix(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi32(pairs, pairs));
    _mm_storeu_si128(pixels, _mm_packus_epi16(low, high));
}

// The pixels of a group past the area's end, one at a time: the pixels beyond belong to other tiles,
// drawn at the same time, and are neither loaded nor stored.
inline void BlendSome(Color32* at, Color32 colour, const int* weight, int count) {
    for (int k = 0; k < count; ++k) {
        if (weight[k]) {
            BlendPixel(at[k], colour, weight[k]);
        }
    }
}

void DrawFieldRowSse2(const FieldShading& s, Color32* row, int x0, int x1, float rowX, float stepX,
                      float rowY, const uint8_t* hiddenRow) {
    RowSpan span;
    if (!SpanOf(s, x0, x1, rowX, stepX, rowY, span)) {
        return;
    }
    alignas(16) Blended blended;
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128 above = _mm_set1_ps(float(256 - span.ty)), below = _mm_set1_ps(float(span.ty));
        auto widen = [&](const uint8_t* p) {
            uint32_t bytes;
            std::memcpy(&bytes, p, 4);
            const __m128i wide = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes)), zero);
            return _mm_cvtepi32_ps(_mm_unpacklo_epi16(wide, zero));
        };
        for (int x = span.low; x <= span.high; x += 4) {
            _mm_storeu_ps(blended + x, _mm_add_ps(_mm_mul_ps(widen(span.row0 + x), above),
                                                  _mm_mul_ps(widen(span.row1 + x), below)));
        }
    }
    const __m128 lowX = _mm_set1_ps(float(span.low) * 256.0f);
    const __m128 highX = _mm_set1_ps(float(span.high) * 256.0f - 1.0f);
    const __m128 lanes = _mm_setr_ps(0, 1, 2, 3), full = _mm_set1_ps(256.0f);
    const __m128i laneIndex = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i colourWide = _mm_unpacklo_epi8(
        _mm_set1_epi32(static_cast<int>(std::bit_cast<uint32_t>(s.colour))), _mm_setzero_si128());
    for (int x = span.begin; x < span.end; x += 4) {
        const int count = std::min(4, span.end - x);
        __m128 sx = _mm_add_ps(_mm_set1_ps(rowX),
                               _mm_mul_ps(_mm_add_ps(_mm_set1_ps(float(x - x0)), lanes), _mm_set1_ps(stepX)));
        sx = _mm_min_ps(_mm_max_ps(sx, lowX), highX);
        const __m128i ix = _mm_cvttps_epi32(sx);
        const __m128i left = _mm_srai_epi32(ix, 8);
        const int i0 = _mm_cvtsi128_si32(left), i1 = _mm_extract_epi16(left, 2);
        const int i2 = _mm_extract_epi16(left, 4), i3 = _mm_extract_epi16(left, 6);
        const __m128 l = _mm_setr_ps(blended[i0], blended[i1], blended[i2], blended[i3]);
        const __m128 r = _mm_setr_ps(blended[i0 + 1], blended[i1 + 1], blended[i2 + 1], blended[i3 + 1]);
        const __m128 tx = _mm_cvtepi32_ps(_mm_and_si128(ix, _mm_set1_epi32(255)));
        const __m128 alpha = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(l, _mm_sub_ps(full, tx)), _mm_mul_ps(r, tx)),
                                        _mm_set1_ps(1.0f / 65536.0f));
        __m128i weights =
            _mm_and_si128(WeightsOf(alpha, s), _mm_cmplt_epi32(laneIndex, _mm_set1_epi32(count)));
        if (hiddenRow) {
            const __m128i shown = _mm_setr_epi32(
                hiddenRow[x] ? 0 : -1, count > 1 && !hiddenRow[x + 1] ? -1 : 0,
                count > 2 && !hiddenRow[x + 2] ? -1 : 0, count > 3 && !hiddenRow[x + 3] ? -1 : 0);
            weights = _mm_and_si128(weights, shown);
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(weights, _mm_setzero_si128())) == 0xFFFF) {
            continue;
        }
        if (count == 4) {
            BlendFour(row + x, colourWide, weights);
            continue;
        }
        alignas(16) int weight[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(weight), weights);
        BlendSome(row + x, s.colour, weight, count);
    }
}
#endif

#if defined(GAME_RENDER_AVX2)
// (d * (256 - w) + colour * w + 128) >> 8 in 16-bit lanes: BlendFour's mix.
GAME_AVX2 inline __m256i MixEight(__m256i d, __m256i colourWide, __m256i w) {
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(256), w)),
                                         _mm256_mullo_epi16(colourWide, w));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

// Eight pixels blended with `colour` by `weights` (32-bit lanes, 0..256): BlendFour in each half.
GAME_AVX2 inline void BlendEight(Color32* at, __m256i colourWide, __m256i weights) {
    __m256i* pixels = reinterpret_cast<__m256i*>(at);
    const __m256i dst = _mm256_loadu_si256(pixels);
    const __m256i zero = _mm256_setzero_si256();
    // Per 128-bit half: the four weights as 16-bit lanes, each repeated for its pixel's four channels.
    const __m256i narrow = _mm256_packs_epi32(weights, zero);
    const __m256i pairs = _mm256_unpacklo_epi16(narrow, narrow);
    const __m256i low =
        MixEight(_mm256_unpacklo_epi8(dst, zero), colourWide, _mm256_unpacklo_epi32(pairs, pairs));
    const __m256i high =
        MixEight(_mm256_unpackhi_epi8(dst, zero), colourWide, _mm256_unpackhi_epi32(pairs, pairs));
    _mm256_storeu_si256(pixels, _mm256_packus_epi16(low, high));
}

// Eight texels as floats.
GAME_AVX2 inline __m256 WidenEight(const uint8_t* p) {
    return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
}

GAME_AVX2 void DrawFieldRowAvx2(const FieldShading& s, Color32* row, int x0, int x1, float rowX, float stepX,
                                float rowY, const uint8_t* hiddenRow) {
    RowSpan span;
    if (!SpanOf(s, x0, x1, rowX, stepX, rowY, span)) {
        return;
    }
    alignas(32) Blended blended;
    {
        const __m256 above = _mm256_set1_ps(float(256 - span.ty)), below = _mm256_set1_ps(float(span.ty));
        for (int x = span.low; x <= span.high; x += 8) {
            _mm256_storeu_ps(blended + x, _mm256_add_ps(_mm256_mul_ps(WidenEight(span.row0 + x), above),
                                                        _mm256_mul_ps(WidenEight(span.row1 + x), below)));
        }
    }
    const __m256 lowX = _mm256_set1_ps(float(span.low) * 256.0f);
    const __m256 highX = _mm256_set1_ps(float(span.high) * 256.0f - 1.0f);
    const __m256 lanes = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7), full = _mm256_set1_ps(256.0f);
    const __m256 step = _mm256_set1_ps(stepX), start = _mm256_set1_ps(rowX);
    const __m256 unit = _mm256_set1_ps(1.0f / 65536.0f), half = _mm256_set1_ps(0.5f);
    const __m256 scale = _mm256_set1_ps(s.scale), weightScale = _mm256_set1_ps(s.opacity * 256.0f);
    const __m256 middle = _mm256_set1_ps(128.0f), one = _mm256_set1_ps(1.0f), none = _mm256_setzero_ps();
    const __m256i laneIndex = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i colourWide = _mm256_unpacklo_epi8(
        _mm256_set1_epi32(static_cast<int>(std::bit_cast<uint32_t>(s.colour))), _mm256_setzero_si256());
    for (int x = span.begin; x < span.end; x += 8) {
        const int count = std::min(8, span.end - x);
        __m256 sx =
            _mm256_add_ps(start, _mm256_mul_ps(_mm256_add_ps(_mm256_set1_ps(float(x - x0)), lanes), step));
        sx = _mm256_min_ps(_mm256_max_ps(sx, lowX), highX);
        const __m256i ix = _mm256_cvttps_epi32(sx);
        const __m256i left = _mm256_srai_epi32(ix, 8);
        const __m256 l = _mm256_i32gather_ps(blended, left, 4);
        const __m256 r = _mm256_i32gather_ps(blended + 1, left, 4);
        const __m256 tx = _mm256_cvtepi32_ps(_mm256_and_si256(ix, _mm256_set1_epi32(255)));
        const __m256 alpha = _mm256_mul_ps(
            _mm256_add_ps(_mm256_mul_ps(l, _mm256_sub_ps(full, tx)), _mm256_mul_ps(r, tx)), unit);
        // WeightsOf's formula, lane for lane.
        __m256 coverage = _mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(alpha, middle), scale), half);
        coverage = _mm256_min_ps(_mm256_max_ps(coverage, none), one);
        coverage = _mm256_and_ps(coverage, _mm256_cmp_ps(alpha, none, _CMP_GT_OQ));
        __m256i weights =
            _mm256_and_si256(_mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(coverage, weightScale), half)),
                             _mm256_cmpgt_epi32(_mm256_set1_epi32(count), laneIndex));
        if (hiddenRow) {
            __m256i shown;
            if (count == 8) {
                const __m256i hidden =
                    _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(hiddenRow + x)));
                shown = _mm256_cmpeq_epi32(hidden, _mm256_setzero_si256());
            } else {
                alignas(32) int lane[8] = {};
                for (int k = 0; k < count; ++k) {
                    lane[k] = hiddenRow[x + k] ? 0 : -1;
                }
                shown = _mm256_load_si256(reinterpret_cast<const __m256i*>(lane));
            }
            weights = _mm256_and_si256(weights, shown);
        }
        if (_mm256_testz_si256(weights, weights)) {
            continue;
        }
        if (count == 8) {
            BlendEight(row + x, colourWide, weights);
            continue;
        }
        alignas(32) int weight[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(weight), weights);
        BlendSome(row + x, s.colour, weight, count);
    }
}
#endif

using RowKernel = void (*)(const FieldShading&, Color32*, int, int, float, float, float, const uint8_t*);

RowKernel KernelOf(FieldRowKernel kind) {
#if defined(GAME_RENDER_AVX2)
    if (kind == FieldRowKernel::Avx2) {
        return &DrawFieldRowAvx2;
    }
#endif
#if defined(__SSE2__)
    (void)kind;
    return &DrawFieldRowSse2;
#else
    (void)kind;
    return nullptr;
#endif
}

FieldRowKernel Widest() {
    return FieldRowKernelAvailable(FieldRowKernel::Avx2) ? FieldRowKernel::Avx2 : FieldRowKernel::Sse2;
}

// Chosen once; tests may set another.
std::atomic<FieldRowKernel>& Chosen() {
    static std::atomic<FieldRowKernel> chosen{Widest()};
    return chosen;
}

} // namespace

bool FieldRowKernelAvailable(FieldRowKernel kind) {
    switch (kind) {
    case FieldRowKernel::Sse2:
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    case FieldRowKernel::Avx2:
#if defined(GAME_RENDER_AVX2)
        return detail::CpuHasAvx2();
#else
        return false;
#endif
    }
    return false;
}

void SetFieldRowKernelForTesting(FieldRowKernel kind) {
    Chosen().store(FieldRowKernelAvailable(kind) ? kind : Widest(), std::memory_order_relaxed);
}

FieldRowKernel CurrentFieldRowKernel() {
    return Chosen().load(std::memory_order_relaxed);
}

void DrawFieldRowSkewed(const FieldShading& s, Color32* row, int x0, int x1, float rowX, float stepX,
                        float rowY, float stepY, const uint8_t* hiddenRow) {
    for (int x = x0; x < x1; ++x) {
        const float k = float(x - x0);
        const int weight = WeightAt(s, rowX + k * stepX, rowY + k * stepY);
        if (weight && !(hiddenRow && hiddenRow[x])) {
            BlendPixel(row[x], s.colour, weight);
        }
    }
}

void DrawFieldRow(const FieldShading& s, Color32* row, int x0, int x1, float rowX, float stepX, float rowY,
                  const uint8_t* hiddenRow) {
    if (const RowKernel kernel = KernelOf(Chosen().load(std::memory_order_relaxed))) {
        kernel(s, row, x0, x1, rowX, stepX, rowY, hiddenRow);
        return;
    }
    DrawFieldRowSkewed(s, row, x0, x1, rowX, stepX, rowY, 0.0f, hiddenRow);
}

} // namespace engine
