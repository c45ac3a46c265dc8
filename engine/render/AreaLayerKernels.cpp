/*
 * Paints runs of pixels in three ways: an artwork sampled bilinearly under a paint mask, one flat
 * colour, and a small repeating pattern. Each has a scalar loop and, when GAME_RENDER_AVX2 is
 * defined, an AVX2 loop. The plain entry points choose between them at run time through
 * AreaKernelsWide, while the Baseline ones take the scalar loop regardless. The artwork and flat
 * AVX2 loops work in whole groups of eight and hand the remainder to the scalar loop; the
 * pattern's masks its last group instead. The wide loops follow the scalar arithmetic step by
 * step, so a change to one belongs in the other too.
 */
#include "engine/render/AreaLayerKernels.h"

#include "engine/render/CpuFeatures.h"
#include "engine/render/PixelVector.h"

#include <atomic>
#include <bit>

namespace engine::detail {

namespace {

// Process-wide switch for the AVX2 loops, on at start. Relaxed order is enough, as the flag guards
// no other data; a run that has passed its check finishes on the path it chose.
std::atomic<bool> g_wideAllowed{true};

// Shades one masked-in pixel. The column tables hold what varies along the row and `rows` what the
// whole row shares, so sampling here only forms four texel pointers.
[[gnu::always_inline]] inline void PaintArtworkPixel(const Pixel4& tint, const Pixel4& vertex,
                                                     const ArtworkColumns& columns, const ArtworkRows& rows,
                                                     int i, Color32& pixel, const Color32* fill) {
    // Texels go in as top left, top right, bottom left, bottom right, followed by weights out of
    // 256: a tx of 64 gives the left texel 192 parts and the right one 64.
    const BilinearTexels q{rows.row0 + columns.x0[i],
                           rows.row0 + columns.x1[i],
                           rows.row1 + columns.x0[i],
                           rows.row1 + columns.x1[i],
                           columns.tx[i],
                           rows.ty,
                           columns.x0[i],
                           0};
    // As the sprite quad's own loop shades a pixel wholly inside it.
    const Pixel4 colour = ShadeVector(ShaderKind::SpritesDefault, CombineVector(q), tint, 1.0f) * vertex;
    // Channels run from 0 to 255 at this point and the blend wants 0 to 1, so a shaded alpha of
    // 127.5 becomes 0.5.
    const float alpha = Unit(colour.a() * (1.0f / 255.0f)) * 1.0f;
    // With a fill, the pixel's old content is dropped first and the artwork is blended over the
    // fill instead.
    if (fill) {
        pixel = *fill;
    }
    BlendOverVector(pixel, colour, alpha);
}

// Pixels whose paint byte is zero keep their content, even when a fill is given. `from` is an
// index into the whole row, so the wide loop can pass its unshifted arrays for the tail: of 21
// pixels it does 16 and leaves 16 to 20 to this loop.
void PaintArtworkPixels(const ArtworkShading& shading, const ArtworkColumns& columns, const ArtworkRows& rows,
                        const uint8_t* paint, int from, int count, Color32* pixels, const Color32* fill) {
    const Pixel4 tint = Pixel4::Of(shading.tint[0], shading.tint[1], shading.tint[2], shading.tint[3]);
    const Pixel4 vertex =
        Pixel4::Of(shading.vertex[0], shading.vertex[1], shading.vertex[2], shading.vertex[3]);
    for (int i = from; i < count; ++i) {
        if (paint[i]) {
            PaintArtworkPixel(tint, vertex, columns, rows, i, pixels[i], fill);
        }
    }
}

// One alpha serves the whole run; the colour's channels are on the 0 to 255 scale.
void BlendFlatPixels(Color32* pixels, int from, int count, const float colour[4], float alpha) {
    const Pixel4 c = Pixel4::Of(colour[0], colour[1], colour[2], colour[3]);
    for (int i = from; i < count; ++i) {
        BlendOverVector(pixels[i], c, alpha);
    }
}

// The kind is a template argument, so the choice of shading is settled outside the pixel loop.
// Width and height must be powers of two, since coordinates wrap by masking.
template <ShaderKind K>
void ShadePatternPixels(const PatternRun& run, Color32* pixels, int from, int count) {
    const Pixel4 tint = Pixel4::Of(run.tint[0], run.tint[1], run.tint[2], run.tint[3]);
    const int w = run.width, h = run.height;
    // The run's steps are below 2^23 and a run at most a tile wide: no overflow.
    int32_t su = run.su + run.dsu * from, sv = run.sv + run.dsv * from;
    // su and sv are texel positions in 16.16 fixed point. At 2.5 texels, su is 163840: rounding
    // gives 640, half a texel back gives 512, so texel 2 is taken with weight 0 for its neighbour,
    // as fits a texel's centre.
    for (int i = from; i < count; ++i, su += run.dsu, sv += run.dsv) {
        // As FetchBilinear: 8.8 fixed point, rounded, half a texel back.
        const int sx = ((su + 128) >> 8) - 128;
        const int sy = ((sv + 128) >> 8) - 128;
        // The arithmetic shift and the mask also wrap negative positions. With su = 0 and a width
        // of 8, sx is -128, tx0 becomes 7 and the weight 128, so the pixel mixes the last and
        // first columns equally.
        const int tx0 = (sx >> 8) & (w - 1), ty0 = (sy >> 8) & (h - 1);
        const Color32* row0 = run.texels + static_cast<size_t>(ty0) * w;
        // The row after the last is row 0, which makes the pattern tile without a seam; tx1 does
        // the same for columns.
        const Color32* row1 = run.texels + static_cast<size_t>((ty0 + 1) & (h - 1)) * w;
        const int tx1 = (tx0 + 1) & (w - 1);
        const BilinearTexels q{row0 + tx0, row0 + tx1, row1 + tx0, row1 + tx1, sx & 255, sy & 255, tx0, ty0};
        BlendOverOwnAlpha(pixels[i], ShadeVector(K, CombineVector(q), tint, run.opacity));
    }
}

// Calls f.template operator()<K>() for the textured shader kinds (the others never sample).
template <typename F>
void ForTexturedKind(ShaderKind kind, F&& f) {
    // For the kinds that end in `break`, f is not called and the pixels stay as they were. There
    // is no default label, so compilers that check enum switches can point out a kind added later.
    switch (kind) {
    case ShaderKind::UnlitTexture:
        return f.template operator()<ShaderKind::UnlitTexture>();
    case ShaderKind::UnlitTransparent:
        return f.template operator()<ShaderKind::UnlitTransparent>();
    case ShaderKind::SpritesDefault:
        return f.template operator()<ShaderKind::SpritesDefault>();
    case ShaderKind::UIDefault:
        return f.template operator()<ShaderKind::UIDefault>();
    case ShaderKind::PatternView:
        return f.template operator()<ShaderKind::PatternView>();
    case ShaderKind::SelectionView:
        return f.template operator()<ShaderKind::SelectionView>();
    case ShaderKind::UnlitColor:
    case ShaderKind::NumbersView:
    case ShaderKind::DistanceFieldLineArt:
        break;
    }
}

#if defined(GAME_RENDER_AVX2)

// Unit (min/max give their second operand for NaN, as Unit's comparisons do) and ToColor32's rounding,
// eight lanes at a time.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 Unit8(__m256 x) {
    // The operand order matters: with x first, a NaN turns into 0 at the max.
    return _mm256_min_ps(_mm256_max_ps(x, _mm256_setzero_ps()), _mm256_set1_ps(1.0f));
}
// Clamping comes before the rounding, so 254.5 gives 255 and nothing exceeds 255. The callers rely
// on that when they shift the bytes into place and OR them together.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Byte8(__m256 x) {
    const __m256 clamped = _mm256_min_ps(_mm256_max_ps(x, _mm256_setzero_ps()), _mm256_set1_ps(255.0f));
    return _mm256_cvttps_epi32(_mm256_add_ps(clamped, _mm256_set1_ps(0.5f)));
}
// Shifts of 0, 8, 16 and 24 select the four channels, alpha being the last. A pixel 0x80402010 at
// shift 16 gives 0x40, that is 64.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 Channel8(__m256i pixels, int shift) {
    return _mm256_cvtepi32_ps(
        _mm256_and_si256(_mm256_srl_epi32(pixels, _mm_cvtsi32_si128(shift)), _mm256_set1_epi32(255)));
}

// CombineVector's channel at `shift` of eight pixels from their four texels: the rows weighed by the
// horizontal weights, then by the vertical ones, in float on exact integers.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 BilinearChannel8(__m256i a, __m256i b, __m256i c,
                                                                           __m256i d, __m256 wx0, __m256 wx1,
                                                                           __m256 wy0, __m256 wy1,
                                                                           int shift) {
    const __m256 top =
        _mm256_add_ps(_mm256_mul_ps(Channel8(a, shift), wx0), _mm256_mul_ps(Channel8(b, shift), wx1));
    const __m256 bottom =
        _mm256_add_ps(_mm256_mul_ps(Channel8(c, shift), wx0), _mm256_mul_ps(Channel8(d, shift), wx1));
    // Each pair of weights adds up to 256, so the product is 65536 times too large. Texels 100 and
    // 200 in both rows with wx1 = 64 give 32000 per row, and 125 after both steps.
    return _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(top, wy0), _mm256_mul_ps(bottom, wy1)),
                         _mm256_set1_ps(1.0f / 65536.0f));
}

// Each pixel's two texels of a row lie side by side: one 8-byte load each. Pixels p, q, p + 4, q + 4 of
// the eight go in one register, so that 0 1 4 5 and 2 3 6 7 split into first and second texels in order.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 TexelPairs(const Color32* texels, const int32_t* x0,
                                                                     int p, int q) {
    // Reads texel x0 and the one right after it without looking at x1, so this holds only for
    // columns whose x1 is x0 + 1.
    const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + x0[p]));
    const __m128i high = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + x0[p + 4]));
    const __m128i lowBoth = _mm_castpd_si128(
        _mm_loadh_pd(_mm_castsi128_pd(low), reinterpret_cast<const double*>(texels + x0[q])));
    const __m128i highBoth = _mm_castpd_si128(
        _mm_loadh_pd(_mm_castsi128_pd(high), reinterpret_cast<const double*>(texels + x0[q + 4])));
    return _mm256_castsi256_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(lowBoth), highBoth, 1));
}

// Eight pixels a register, one channel a register: the float operations of CombineVector, ShadeVector,
// the vertex colour and BlendOverVector per lane (the horizontal weighing, exact integers below 2^17 in
// CombineVector's 16-bit lanes, is exact in float too).
[[gnu::target("avx2")]] void PaintArtworkRowAvx2(const ArtworkShading& shading, const ArtworkColumns& columns,
                                                 const ArtworkRows& rows, const uint8_t* paint, int count,
                                                 Color32* pixels, const Color32* fill) {
    // The vertical weights are the same along a row, so they are set once outside the loop.
    const __m256 wy0 = _mm256_set1_ps(float(256 - rows.ty));
    const __m256 wy1 = _mm256_set1_ps(float(rows.ty));
    const __m256 one = _mm256_set1_ps(1.0f);
    // The 0 used without a fill is never blended, because `below` then takes the frame's own
    // pixels.
    const __m256i fillBits = _mm256_set1_epi32(fill ? static_cast<int>(std::bit_cast<uint32_t>(*fill)) : 0);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        // The paint bytes are widened without sign, so a byte such as 200 stays positive and
        // counts as painted. Each lane becomes all ones or all zeros.
        const __m256i mask = _mm256_cmpgt_epi32(
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(paint + i))),
            _mm256_setzero_si256());
        // A group with nothing to paint is left before its texels or pixels are touched.
        if (_mm256_testz_si256(mask, mask)) {
            continue;
        }
        const __m256i tx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns.tx + i));
        const __m256 top01 = TexelPairs(rows.row0, columns.x0 + i, 0, 1),
                     top23 = TexelPairs(rows.row0, columns.x0 + i, 2, 3);
        const __m256 bottom01 = TexelPairs(rows.row1, columns.x0 + i, 0, 1),
                     bottom23 = TexelPairs(rows.row1, columns.x0 + i, 2, 3);
        // The shuffle works within each 128-bit half: even elements of 0 1 4 5 and 2 3 6 7 give
        // the left texels of pixels 0 to 7 in order, odd elements the right ones.
        const __m256i a = _mm256_castps_si256(_mm256_shuffle_ps(top01, top23, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m256i b = _mm256_castps_si256(_mm256_shuffle_ps(top01, top23, _MM_SHUFFLE(3, 1, 3, 1)));
        const __m256i c = _mm256_castps_si256(_mm256_shuffle_ps(bottom01, bottom23, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m256i d = _mm256_castps_si256(_mm256_shuffle_ps(bottom01, bottom23, _MM_SHUFFLE(3, 1, 3, 1)));
        const __m256 wx1 = _mm256_cvtepi32_ps(tx);
        const __m256 wx0 = _mm256_cvtepi32_ps(_mm256_sub_epi32(_mm256_set1_epi32(256), tx));
        // Pixels wholly painted over the fill are not read: the frame's memory is often cold here.
        const bool whole = fill && _mm256_movemask_epi8(mask) == -1;
        // These are the bytes written back in unpainted lanes. When `whole` holds there are no
        // such lanes, so the fill standing in here is never stored as such.
        const __m256i original =
            whole ? fillBits : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i));
        // Painted lanes blend over the fill if there is one, unpainted lanes keep the frame; hence
        // two separate backgrounds.
        const __m256i below = fill ? fillBits : original;
        __m256 colour[4];
        for (int k = 0; k < 4; ++k) {
            const __m256 tex = BilinearChannel8(a, b, c, d, wx0, wx1, wy0, wy1, 8 * k);
            colour[k] = _mm256_mul_ps(_mm256_mul_ps(tex, _mm256_set1_ps(shading.tint[k])),
                                      _mm256_set1_ps(shading.vertex[k]));
        }
        // Must be taken before colour[3] is overwritten below.
        const __m256 alpha = Unit8(_mm256_mul_ps(colour[3], _mm256_set1_ps(1.0f / 255.0f)));
        const __m256 keep = _mm256_sub_ps(one, alpha);
        // The alpha channel blends from full 255, so an opaque background stays opaque. Half alpha
        // over a background alpha of 0 gives 127.5, stored as 128.
        colour[3] = _mm256_set1_ps(255.0f);
        __m256i packed = _mm256_setzero_si256();
        for (int k = 0; k < 4; ++k) {
            const __m256 over =
                _mm256_add_ps(_mm256_mul_ps(colour[k], alpha), _mm256_mul_ps(Channel8(below, 8 * k), keep));
            packed = _mm256_or_si256(packed, _mm256_sll_epi32(Byte8(over), _mm_cvtsi32_si128(8 * k)));
        }
        // Mask lanes are uniform, so the bytewise blend picks whole pixels.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i),
                            _mm256_blendv_epi8(original, packed, mask));
    }
    if (i < count) {
        PaintArtworkPixels(shading, columns, rows, paint, i, count, pixels, fill);
    }
}

// Eight pixels a register, one channel a register: ShadePatternPixels's integer steps and the float
// operations of CombineVector, ShadeVector and BlendOverOwnAlpha per lane. The pattern is small and
// read often: its texels are gathered.
template <ShaderKind K>
[[gnu::target("avx2")]] int ShadePatternGroupsAvx2(const PatternRun& run, Color32* pixels, int count) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Lane n starts n steps into the run, and all lanes then advance eight steps per group.
    __m256i su =
        _mm256_add_epi32(_mm256_set1_epi32(run.su), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(run.dsu)));
    __m256i sv =
        _mm256_add_epi32(_mm256_set1_epi32(run.sv), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(run.dsv)));
    const __m256i stepU = _mm256_set1_epi32(run.dsu * 8), stepV = _mm256_set1_epi32(run.dsv * 8);
    const __m256i maskU = _mm256_set1_epi32(run.width - 1), maskV = _mm256_set1_epi32(run.height - 1);
    // The width is a power of two, so its trailing zero count turns a row number into an offset by
    // shifting: for width 64 the shift is 6 and row 3 starts at texel 192.
    const __m128i rowShift = _mm_cvtsi32_si128(std::countr_zero(static_cast<unsigned>(run.width)));
    const __m256i half = _mm256_set1_epi32(128), low = _mm256_set1_epi32(255), one = _mm256_set1_epi32(1);
    const __m256i full = _mm256_set1_epi32(256);
    const int* texels = reinterpret_cast<const int*>(run.texels);
    int i = 0;
    // The last group may be partial: its pixels beyond the run are neither read nor written.
    for (; i < count; i += 8, su = _mm256_add_epi32(su, stepU), sv = _mm256_add_epi32(sv, stepV)) {
        // With 13 pixels, the second group compares 5 with the lane numbers and keeps lanes 0 to
        // 4.
        const __m256i inside = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), lanes);
        const __m256i sx = _mm256_sub_epi32(_mm256_srai_epi32(_mm256_add_epi32(su, half), 8), half);
        const __m256i sy = _mm256_sub_epi32(_mm256_srai_epi32(_mm256_add_epi32(sv, half), 8), half);
        const __m256i x0 = _mm256_and_si256(_mm256_srai_epi32(sx, 8), maskU);
        const __m256i y0 = _mm256_and_si256(_mm256_srai_epi32(sy, 8), maskV);
        const __m256i x1 = _mm256_and_si256(_mm256_add_epi32(x0, one), maskU);
        const __m256i row0 = _mm256_sll_epi32(y0, rowShift);
        const __m256i row1 = _mm256_sll_epi32(_mm256_and_si256(_mm256_add_epi32(y0, one), maskV), rowShift);
        // Lanes past the end of the run gather too. That stays within the pattern because the
        // masks have wrapped their coordinates like the others.
        const __m256i a = _mm256_i32gather_epi32(texels, _mm256_add_epi32(row0, x0), 4);
        const __m256i b = _mm256_i32gather_epi32(texels, _mm256_add_epi32(row0, x1), 4);
        const __m256i c = _mm256_i32gather_epi32(texels, _mm256_add_epi32(row1, x0), 4);
        const __m256i d = _mm256_i32gather_epi32(texels, _mm256_add_epi32(row1, x1), 4);
        const __m256i tx = _mm256_and_si256(sx, low), ty = _mm256_and_si256(sy, low);
        const __m256 wx0 = _mm256_cvtepi32_ps(_mm256_sub_epi32(full, tx)), wx1 = _mm256_cvtepi32_ps(tx);
        const __m256 wy0 = _mm256_cvtepi32_ps(_mm256_sub_epi32(full, ty)), wy1 = _mm256_cvtepi32_ps(ty);
        __m256 tex[4];
        for (int k = 0; k < 4; ++k) {
            tex[k] = BilinearChannel8(a, b, c, d, wx0, wx1, wy0, wy1, 8 * k);
        }
        // ShadeVector's cases, channel by channel.
        __m256 out[4];
        for (int k = 0; k < 4; ++k) {
            const __m256 tint = _mm256_set1_ps(run.tint[k]);
            // SelectionView moves the colour towards the tint by the opacity: texel 100, tint 1
            // and opacity 0.2 give 100 + 155 * 0.2 = 131. Its alpha is scaled by the tint only.
            if constexpr (K == ShaderKind::SelectionView) {
                out[k] = k < 3
                             ? _mm256_add_ps(
                                   tex[k],
                                   _mm256_mul_ps(_mm256_sub_ps(_mm256_set1_ps(255.0f * run.tint[k]), tex[k]),
                                                 _mm256_set1_ps(run.opacity)))
                             : _mm256_mul_ps(tex[k], tint);
            } else {
                out[k] = _mm256_mul_ps(tex[k], tint);
            }
        }
        // Here the opacity thins the alpha; the remaining kinds, SelectionView aside, do not use
        // it in this loop.
        if constexpr (K == ShaderKind::PatternView) {
            out[3] = _mm256_mul_ps(out[3], _mm256_set1_ps(run.opacity));
        }
        // Full alpha makes the blend below replace the old pixel outright, whatever the texture's
        // own alpha.
        if constexpr (K == ShaderKind::UnlitTexture) {
            out[3] = _mm256_set1_ps(255.0f);
        }
        const __m256 alpha = Unit8(_mm256_mul_ps(out[3], _mm256_set1_ps(1.0f / 255.0f)));
        const __m256 keep = _mm256_sub_ps(_mm256_set1_ps(1.0f), alpha);
        out[3] = _mm256_set1_ps(255.0f);
        int* at = reinterpret_cast<int*>(pixels + i);
        // Masked-out lanes load as zero and their memory is not accessed, so a run may end right
        // at the end of the buffer.
        const __m256i below = _mm256_maskload_epi32(at, inside);
        __m256i packed = _mm256_setzero_si256();
        for (int k = 0; k < 4; ++k) {
            const __m256 over =
                _mm256_add_ps(_mm256_mul_ps(out[k], alpha), _mm256_mul_ps(Channel8(below, 8 * k), keep));
            packed = _mm256_or_si256(packed, _mm256_sll_epi32(Byte8(over), _mm_cvtsi32_si128(8 * k)));
        }
        _mm256_maskstore_epi32(at, inside, packed);
    }
    // The masked last group covers the remainder, so the caller finds nothing left for the scalar
    // loop.
    return count;
}

// Two pixels a register, a channel a lane: BlendOverVector's operations on each.
[[gnu::target("avx2")]] void BlendFlatRunAvx2(Color32* pixels, int count, const float colour[4],
                                              float alpha) {
    // Clamped once here, and the clamped value also goes to the scalar tail. The colour's share is
    // constant over the run and is multiplied out before the loop; 255 takes the place of
    // colour[3], as in the artwork loop.
    alpha = Unit(alpha);
    const float keep = 1.0f - alpha;
    const __m256 over = _mm256_mul_ps(
        _mm256_setr_ps(colour[0], colour[1], colour[2], 255.0f, colour[0], colour[1], colour[2], 255.0f),
        _mm256_set1_ps(alpha));
    const __m256 kept = _mm256_set1_ps(keep);
    // Undoes the interleaving of the packs: positions 0, 4, 1, 5 of the packed order 0 2 4 6 1 3 5
    // 7 hold pixels 0, 1, 2, 3.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i pairs[4];
        for (int k = 0; k < 4; ++k) {
            const __m256i two =
                _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + i + 2 * k)));
            // Byte8 leaves values from 0 to 255, so the saturating packs below narrow them without
            // changing any.
            pairs[k] = Byte8(_mm256_add_ps(over, _mm256_mul_ps(_mm256_cvtepi32_ps(two), kept)));
        }
        // Lanes hold pixels (0, 1), (2, 3), ...: packed, the dwords come out 0 2 4 6 1 3 5 7.
        const __m256i bytes = _mm256_packus_epi16(_mm256_packus_epi32(pairs[0], pairs[1]),
                                                  _mm256_packus_epi32(pairs[2], pairs[3]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i),
                            _mm256_permutevar8x32_epi32(bytes, order));
    }
    if (i < count) {
        BlendFlatPixels(pixels, i, count, colour, alpha);
    }
}

#endif

} // namespace

// Takes the scalar loop whatever the processor or the switch says, and accepts columns that are
// not adjacent.
void PaintArtworkRowBaseline(const ArtworkShading& shading, const ArtworkColumns& columns,
                             const ArtworkRows& rows, const uint8_t* paint, int count, Color32* pixels,
                             const Color32* fill) {
    PaintArtworkPixels(shading, columns, rows, paint, 0, count, pixels, fill);
}

void PaintArtworkRow(const ArtworkShading& shading, const ArtworkColumns& columns, const ArtworkRows& rows,
                     const uint8_t* paint, int count, Color32* pixels, const Color32* fill) {
#if defined(GAME_RENDER_AVX2)
    // Without `adjacent` the paired texel loads would fetch the wrong right-hand texel, for
    // instance where x1 repeats or wraps at an edge; such columns go through the scalar loop,
    // which reads x1.
    if (columns.adjacent && AreaKernelsWide()) {
        PaintArtworkRowAvx2(shading, columns, rows, paint, count, pixels, fill);
        return;
    }
#endif
    PaintArtworkPixels(shading, columns, rows, paint, 0, count, pixels, fill);
}

void BlendFlatRunBaseline(Color32* pixels, int count, const float colour[4], float alpha) {
    BlendFlatPixels(pixels, 0, count, colour, alpha);
}

void BlendFlatRun(Color32* pixels, int count, const float colour[4], float alpha) {
#if defined(GAME_RENDER_AVX2)
    if (AreaKernelsWide()) {
        BlendFlatRunAvx2(pixels, count, colour, alpha);
        return;
    }
#endif
    BlendFlatPixels(pixels, 0, count, colour, alpha);
}

void ShadePatternRunBaseline(ShaderKind kind, const PatternRun& run, Color32* pixels, int count) {
    ForTexturedKind(kind, [&]<ShaderKind K>() { ShadePatternPixels<K>(run, pixels, 0, count); });
}

void ShadePatternRun(ShaderKind kind, const PatternRun& run, Color32* pixels, int count) {
    ForTexturedKind(kind, [&]<ShaderKind K>() {
        int done = 0;
#if defined(GAME_RENDER_AVX2)
        // Partial groups are allowed, so runs of 4 to 7 pixels go wide as well; shorter ones stay
        // scalar.
        if (count >= 4 && AreaKernelsWide()) {
            done = ShadePatternGroupsAvx2<K>(run, pixels, count);
        }
#endif
        // Runs the whole length when the wide loop was not taken, as `done` is still 0 then.
        if (done < count) {
            ShadePatternPixels<K>(run, pixels, done, count);
        }
    });
}

// Needs the build option, the processor and the switch together. It is asked again on each run, so
// a change of the switch applies from the next call.
bool AreaKernelsWide() {
#if defined(GAME_RENDER_AVX2)
    return CpuHasAvx2() && g_wideAllowed.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

// Affects all threads, and turning it on cannot force AVX2 on a processor that lacks it.
void SetAreaKernelsWideForTesting(bool enabled) {
    g_wideAllowed.store(enabled, std::memory_order_relaxed);
}

} // namespace engine::detail
