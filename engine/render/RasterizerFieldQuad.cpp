// Quads drawn from a coverage field (the number labels): thousands a frame, each a few hundred pixels,
// most of which the shape does not reach. The box is cut to what the shape can cover at the quad's scale,
// texels that hold nothing are passed over four pixels at a time, and the rest is blended as 16-bit
// integers four pixels at a time.
#include "engine/render/DistanceFieldShader.h"
#include "engine/render/PixelShading.h"
#include "engine/render/PixelVector.h"
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Texels per screen pixel along the field's steeper axis (the mapping is affine per quad).
float TexelsPerPixel(const float* dx, const float* dy, const RasterField& field) {
    const float w = float(field.width), h = float(field.height);
    return std::max(std::hypot(dx[0] * w, dy[0] * w), std::hypot(dx[1] * h, dy[1] * h));
}

// "Over" of `colour` (alpha unused, 255 written) by `weight` 0..256, rounded: the blend of BlendOver in
// 8.8 fixed point, exact at 0 and 256.
inline uint8_t Mix(uint8_t dst, uint8_t colour, int weight) {
    return static_cast<uint8_t>((dst * (256 - weight) + colour * weight + 128) >> 8);
}

inline void BlendPixel(Color32& dst, Color32 colour, int weight) {
    dst = Color32(Mix(dst.r, colour.r, weight), Mix(dst.g, colour.g, weight), Mix(dst.b, colour.b, weight),
                  Mix(dst.a, 255, weight));
}

// What a field quad's pixels share.
struct FieldShading {
    const uint8_t* texels;
    int width;
    int height;
    // Coverage = clamp((alpha - 128) * scale + 0.5): the shader's formula with its constants folded.
    float scale;
    float opacity;
    Color32 colour;
    // Texels of at most this alpha cover nothing at the quad's scale.
    int skipAlpha;
    // The largest sample positions (8.8 fixed point) whose four texels lie inside the field.
    float highX;
    float highY;
};

#if defined(__SSE2__)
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
#endif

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

// A row of a rotated or sheared quad: each pixel samples its four texels.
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

// A row of a quad whose rows run along the field's rows (not rotated): the row samples two texel rows at
// one vertical weight, so those are blended once per texel, over the texels that can cover anything,
// and each pixel then weighs two values.
void DrawFieldRow(const FieldShading& s, Color32* row, int x0, int x1, float rowX, float stepX, float rowY,
                  const uint8_t* hiddenRow) {
#if defined(__SSE2__)
    const int iy = static_cast<int>(std::clamp(rowY, 0.0f, s.highY));
    const int ty = iy & 255;
    const uint8_t* row0 = s.texels + static_cast<size_t>(iy >> 8) * s.width;
    const uint8_t* row1 = row0 + s.width;
    int first = 0, last = 0;
    if (!InkedSpan(row0, row1, s.width, s.skipAlpha, first, last)) {
        return;
    }
    // The texels blended: two beyond the inked ones each side, so a sample held inside them weighs
    // only texels that cover nothing when its own position lies further out.
    const int low = std::max(0, first - 2), high = std::min(s.width - 1, last + 2);
    alignas(16) float blended[RasterField::MaxWidth + 4];
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128 above = _mm_set1_ps(float(256 - ty)), below = _mm_set1_ps(float(ty));
        auto widen = [&](const uint8_t* p) {
            uint32_t bytes;
            std::memcpy(&bytes, p, 4);
            const __m128i wide = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes)), zero);
            return _mm_cvtepi32_ps(_mm_unpacklo_epi16(wide, zero));
        };
        for (int x = low; x <= high; x += 4) {
            _mm_storeu_ps(blended + x,
                          _mm_add_ps(_mm_mul_ps(widen(row0 + x), above), _mm_mul_ps(widen(row1 + x), below)));
        }
    }
    // The pixels whose left texel lies among the blended ones.
    int begin = x0, end = x1;
    if (stepX != 0) {
        const float a = (float(low) * 256.0f - rowX) / stepX, b = (float(high) * 256.0f - rowX) / stepX;
        const float span = float(x1 - x0);
        begin = std::max(x0, x0 + static_cast<int>(std::floor(std::clamp(std::min(a, b), -1.0f, span))) - 1);
        end = std::min(x1, x0 + static_cast<int>(std::ceil(std::clamp(std::max(a, b), -1.0f, span))) + 1);
    }
    const __m128 lowX = _mm_set1_ps(float(low) * 256.0f), highX = _mm_set1_ps(float(high) * 256.0f - 1.0f);
    const __m128 lanes = _mm_setr_ps(0, 1, 2, 3), full = _mm_set1_ps(256.0f);
    const __m128i laneIndex = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i colourWide = _mm_unpacklo_epi8(
        _mm_set1_epi32(static_cast<int>(std::bit_cast<uint32_t>(s.colour))), _mm_setzero_si128());
    for (int x = begin; x < end; x += 4) {
        const int count = std::min(4, end - x);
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
            // Only whole groups inside the area are loaded and stored: the pixels beyond belong to other
            // tiles, drawn at the same time.
            BlendFour(row + x, colourWide, weights);
            continue;
        }
        alignas(16) int weight[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(weight), weights);
        for (int k = 0; k < count; ++k) {
            if (weight[k]) {
                BlendPixel(row[x + k], s.colour, weight[k]);
            }
        }
    }
#else
    DrawFieldRowSkewed(s, row, x0, x1, rowX, stepX, rowY, 0.0f, hiddenRow);
#endif
}

} // namespace

bool Rasterizer::SetUpFieldQuad(Setup& t) const {
    const RasterField& field = *_brushes[t.brush].field;
    if (!field.texels || field.width < 4 || field.height < 4 || field.width > RasterField::MaxWidth) {
        return false;
    }
    const float w = float(field.width), h = float(field.height);
    const float texelsPerPixel = TexelsPerPixel(t.dx, t.dy, field);
    // How far beyond the shape's box a pixel can still be covered: half a pixel of anti-aliased edge (at
    // most the field's range), a texel the bilinear sample reaches across and one for the encoding's
    // rounding.
    const float reach = std::min(DistanceFieldShader::RangeTexels, 0.5f * texelsPerPixel) + 2.0f;
    const float u[2] = {(field.shapeX0 - reach) / w, (field.shapeX1 + reach) / w};
    const float v[2] = {(field.shapeY0 - reach) / h, (field.shapeY1 + reach) / h};
    // The pixels of those texture coordinates, through the inverse of the gradients.
    const float det = t.dx[0] * t.dy[1] - t.dy[0] * t.dx[1];
    if (!std::isfinite(det) || std::fabs(det) < 1e-20f) {
        return false;
    }
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const float cu : u) {
        for (const float cv : v) {
            const float du = cu - t.base[0], dv = cv - t.base[1];
            const float x = (t.dy[1] * du - t.dy[0] * dv) / det;
            const float y = (t.dx[0] * dv - t.dx[1] * du) / det;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    if (!(std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY))) {
        return false;
    }
    const float limitX = float(_surface.width) + 1, limitY = float(_surface.height) + 1;
    const PixelRect reached{static_cast<int>(std::floor(std::clamp(minX, -1.0f, limitX))),
                            static_cast<int>(std::floor(std::clamp(minY, -1.0f, limitY))),
                            static_cast<int>(std::ceil(std::clamp(maxX, -1.0f, limitX))),
                            static_cast<int>(std::ceil(std::clamp(maxY, -1.0f, limitY)))};
    t.box = t.box.Intersect(reached);
    return !t.box.IsEmpty();
}

void Rasterizer::DrawFieldQuad(const Setup& t, const PixelRect& tileArea, const uint8_t* hidden) {
    const PixelRect area = t.box.Intersect(tileArea);
    if (area.IsEmpty()) {
        return;
    }
    const RasterBrush& brush = _brushes[t.brush];
    const RasterField& field = *brush.field;
    FieldShading shading;
    shading.texels = field.texels;
    shading.width = field.width;
    shading.height = field.height;
    shading.scale =
        (DistanceFieldShader::RangeTexels / 127.0f) / std::max(TexelsPerPixel(t.dx, t.dy, field), 1e-3f);
    shading.opacity = detail::Unit(brush.tint.a);
    shading.colour = Color32(detail::ToByte(255 * brush.tint.r), detail::ToByte(255 * brush.tint.g),
                             detail::ToByte(255 * brush.tint.b), 255);
    int skip = static_cast<int>(std::floor(std::clamp(128.0f - 0.5f / shading.scale, -1.0f, 255.0f)));
    auto covers = [&](int alpha) {
        return (float(alpha) - 128.0f) * shading.scale + 0.5f > 0.0f;
    };
    while (skip >= 0 && covers(skip)) {
        --skip;
    }
    while (skip < 255 && !covers(skip + 1)) {
        ++skip;
    }
    shading.skipAlpha = std::max(skip, 0);
    shading.highX = float((field.width - 1) * 256 - 1);
    shading.highY = float((field.height - 1) * 256 - 1);
    // Sample positions in 8.8 fixed point texels, half a texel back so weights centre on texel middles
    // (as the bilinear sampler); clamped so the four texels lie inside, where the outer rings hold nothing.
    const float toFixedU = float(field.width) * 256.0f, toFixedV = float(field.height) * 256.0f;
    const float stepX = t.dx[0] * toFixedU, stepY = t.dx[1] * toFixedV;
    for (int y = area.y0; y < area.y1; ++y) {
        const float py = y + 0.5f, px = area.x0 + 0.5f;
        const float rowX = (t.base[0] + t.dx[0] * px + t.dy[0] * py) * toFixedU - 127.5f;
        const float rowY = (t.base[1] + t.dx[1] * px + t.dy[1] * py) * toFixedV - 127.5f;
        const uint8_t* hiddenRow =
            hidden ? hidden + static_cast<ptrdiff_t>(y - tileArea.y0) * TileSize - tileArea.x0 : nullptr;
        if (stepY == 0) {
            DrawFieldRow(shading, _surface.Row(y), area.x0, area.x1, rowX, stepX, rowY, hiddenRow);
        } else {
            DrawFieldRowSkewed(shading, _surface.Row(y), area.x0, area.x1, rowX, stepX, rowY, stepY,
                               hiddenRow);
        }
    }
}

} // namespace engine
