#include "engine/render/RasterizerLineArt.h"

#include "engine/render/AlphaBlocks.h"
#include "engine/render/CpuFeatures.h"
#include "engine/render/DistanceFieldShader.h"

#include <algorithm>
#include <atomic>
#include <cstring>

// Every lane repeats the scalar loop's float operations in the same order (FetchBilinearAlpha,
// BilinearAlpha::Combine, DistanceFieldShader::Coverage, BlendOverVector): no fused multiply-add is
// enabled for the wide kernel, so nothing is contracted and each pixel matches bit for bit. A pixel the
// scalar loop skips (its texels cover nothing) gets coverage 0 here, and a blend at 0 writes the
// destination back unchanged; groups over empty alpha blocks are not read or written at all.

namespace engine::detail {

namespace {

std::atomic<LineArtKernelKind> g_kind{LineArtKernelKind::Best};

#if defined(GAME_RENDER_AVX2)

// Texture u of `lanes` consecutive pixels stepped one add at a time as the scalar loop steps them; lanes
// past `count` repeat the last pixel's u, so they read texels the row reads anyway. Returns u stepped
// `count` times.
template <int Lanes>
[[gnu::always_inline]] inline float StepLanes(float u, float du, int count, float (&lanes)[Lanes]) {
    float at = u;
    for (int k = 0; k < Lanes; ++k) {
        lanes[k] = at;
        if (k + 1 < count) {
            at += du;
        }
    }
    return at + du;
}

// Whether every alpha block under texel columns first..last (first <= last) covers nothing. Up to eight
// blocks are compared at once without a jump per block: near lines the answer changes too often for
// the processor to guess.
[[gnu::always_inline]] inline bool BlocksEmpty(const LineArtRow& r, int first, int last) {
    const int begin = first >> AlphaBlocks::Shift, count = (last >> AlphaBlocks::Shift) - begin + 1;
    if (count > 8) {
        for (int b = begin; b < begin + count; ++b) {
            if (r.blocks[b] > r.skipAlpha) {
                return false;
            }
        }
        return true;
    }
    uint64_t bytes;
    std::memcpy(&bytes, r.blocks + begin, sizeof bytes);
    // The blocks past the range shifted out.
    bytes <<= 8 * (8 - count);
    // Any byte above skipAlpha (-1..255; at 255 none is) survives the saturating subtraction.
    const int skip = std::clamp(r.skipAlpha, -1, 255);
    if (skip < 0) {
        return false;
    }
    const __m128i above = _mm_subs_epu8(_mm_cvtsi64_si128(static_cast<long long>(bytes)),
                                        _mm_set1_epi8(static_cast<char>(static_cast<uint8_t>(skip))));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(above, _mm_setzero_si128())) == 0xffff;
}

// Four pixels at once in SSE2.
template <bool Full>
[[gnu::always_inline]] inline float GroupSse2(const LineArtRow& r, Color32* out, int count, float u) {
    float lanes[4];
    const float next = StepLanes<4>(u, r.du, count, lanes);
    const __m128 us = _mm_loadu_ps(lanes);
    // FetchBilinearAlpha's sample position: ((u * width) * 256 + 0.5) truncated, less half a texel.
    const __m128i sx = _mm_sub_epi32(
        _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(us, _mm_set1_ps(r.width)), _mm_set1_ps(256.0f)),
                                    _mm_set1_ps(0.5f))),
        _mm_set1_epi32(128));
    const __m128i x0 = _mm_srai_epi32(sx, 8);
    alignas(16) int columns[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(columns), x0);
    if (BlocksEmpty(r, std::min(columns[0], columns[Full ? 3 : count - 1]),
                    std::max(columns[0], columns[Full ? 3 : count - 1]))) {
        return next;
    }
    auto pair = [](const uint8_t* texels) {
        return int(texels[0]) | (int(texels[1]) << 16);
    };
    const __m128i top = _mm_setr_epi32(pair(r.row0 + columns[0]), pair(r.row0 + columns[1]),
                                       pair(r.row0 + columns[2]), pair(r.row0 + columns[3]));
    const __m128i bottom = _mm_setr_epi32(pair(r.row1 + columns[0]), pair(r.row1 + columns[1]),
                                          pair(r.row1 + columns[2]), pair(r.row1 + columns[3]));
    const __m128i tx = _mm_and_si128(sx, _mm_set1_epi32(255));
    const __m128i weights = _mm_or_si128(_mm_sub_epi32(_mm_set1_epi32(256), tx), _mm_slli_epi32(tx, 16));
    // a * (256 - tx) + b * tx per lane; the vertical sum is an integer below 2^24, exact in float.
    const __m128 topSum = _mm_cvtepi32_ps(_mm_madd_epi16(top, weights));
    const __m128 bottomSum = _mm_cvtepi32_ps(_mm_madd_epi16(bottom, weights));
    const __m128 alpha = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(topSum, _mm_set1_ps(float(256 - r.ty))),
                                               _mm_mul_ps(bottomSum, _mm_set1_ps(float(r.ty)))),
                                    _mm_set1_ps(1.0f / 65536.0f));
    const __m128 texels = _mm_mul_ps(_mm_sub_ps(alpha, _mm_set1_ps(128.0f)),
                                     _mm_set1_ps(DistanceFieldShader::RangeTexels / 127.0f));
    const __m128 pixels = _mm_div_ps(texels, _mm_set1_ps(r.divisor));
    const __m128 coverage =
        _mm_min_ps(_mm_max_ps(_mm_add_ps(pixels, _mm_set1_ps(0.5f)), _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128 a = _mm_mul_ps(_mm_set1_ps(r.alphaScale), coverage);
    const __m128 weight = _mm_min_ps(_mm_max_ps(_mm_mul_ps(a, _mm_set1_ps(1.0f / 255.0f)), _mm_setzero_ps()),
                                     _mm_set1_ps(1.0f));
    const __m128 rest = _mm_sub_ps(_mm_set1_ps(1.0f), weight);
    alignas(16) Color32 held[4];
    if constexpr (Full) {
        std::memcpy(held, out, sizeof held);
    } else {
        std::memcpy(held, out, sizeof(Color32) * static_cast<size_t>(count));
    }
    const __m128i dst = _mm_load_si128(reinterpret_cast<const __m128i*>(held));
    const __m128i byte = _mm_set1_epi32(255);
    auto channel = [&](int shift, float ink) {
        const __m128 d = _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(dst, shift), byte));
        const __m128 sum = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(ink), weight), _mm_mul_ps(d, rest));
        const __m128 clamped = _mm_min_ps(_mm_max_ps(sum, _mm_setzero_ps()), _mm_set1_ps(255.0f));
        return _mm_slli_epi32(_mm_cvttps_epi32(_mm_add_ps(clamped, _mm_set1_ps(0.5f))), shift);
    };
    const __m128i blended = _mm_or_si128(_mm_or_si128(channel(0, r.ink[0]), channel(8, r.ink[1])),
                                         _mm_or_si128(channel(16, r.ink[2]), channel(24, 255.0f)));
    _mm_store_si128(reinterpret_cast<__m128i*>(held), blended);
    if constexpr (Full) {
        std::memcpy(out, held, sizeof held);
    } else {
        std::memcpy(out, held, sizeof(Color32) * static_cast<size_t>(count));
    }
    return next;
}

// Asks for the cache lines of the two texel rows at r.ahead the span's samples will read, and of the
// pixels at r.outAhead.
[[gnu::always_inline]] inline void ReadAhead(const LineArtRow& r, int count, float u) {
    if (r.outAhead && count > 0) {
        const char* bytes = reinterpret_cast<const char*>(r.outAhead);
        const size_t size = sizeof(Color32) * static_cast<size_t>(count);
        for (size_t at = 0; at < size; at += 64) {
            _mm_prefetch(bytes + at, _MM_HINT_T0);
        }
        _mm_prefetch(bytes + size - 1, _MM_HINT_T0);
    }
    if (!r.ahead) {
        return;
    }
    const float end = u + r.du * float(count);
    const int first = static_cast<int>(std::min(u, end) * r.width) - 1;
    const int last = static_cast<int>(std::max(u, end) * r.width) + 2;
    const size_t pitch = static_cast<size_t>(r.width);
    for (int x = std::max(first, 0); x <= last; x += 64) {
        _mm_prefetch(reinterpret_cast<const char*>(r.ahead + x), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(r.ahead + pitch + x), _MM_HINT_T0);
    }
    _mm_prefetch(reinterpret_cast<const char*>(r.aheadBlocks + (std::max(first, 0) >> AlphaBlocks::Shift)),
                 _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(r.aheadBlocks + (last >> AlphaBlocks::Shift)), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(r.ahead + last), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(r.ahead + pitch + last), _MM_HINT_T0);
}

float RowSse2(const LineArtRow& r, Color32* out, int count, float u) {
    ReadAhead(r, count, u);
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        u = GroupSse2<true>(r, out + x, 4, u);
    }
    if (x < count) {
        u = GroupSse2<false>(r, out + x, count - x, u);
    }
    return u;
}

#define GAME_AVX2 __attribute__((target("avx2")))

// Eight pixels at once in AVX2: the SSE2 group's operations on wider registers.
template <bool Full>
GAME_AVX2 inline float GroupAvx2(const LineArtRow& r, Color32* out, int count, float u) {
    alignas(32) float lanes[8];
    float at = u;
    for (int k = 0; k < 8; ++k) {
        lanes[k] = at;
        if (Full || k + 1 < count) {
            at += r.du;
        }
    }
    const float next = Full ? at : at + r.du;
    const __m256 us = _mm256_load_ps(lanes);
    const __m256i sx = _mm256_sub_epi32(
        _mm256_cvttps_epi32(
            _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(us, _mm256_set1_ps(r.width)), _mm256_set1_ps(256.0f)),
                          _mm256_set1_ps(0.5f))),
        _mm256_set1_epi32(128));
    const __m256i x0 = _mm256_srai_epi32(sx, 8);
    alignas(32) int columns[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(columns), x0);
    int first = columns[0], last = columns[Full ? 7 : count - 1];
    if (first > last) {
        std::swap(first, last);
    }
    if (BlocksEmpty(r, first, last)) {
        return next;
    }
    const __m256i low = _mm256_set1_epi32(0xff);
    // Each lane's texel pair as the 16-bit halves of the lane.
    __m256i top, bottom;
    if (last - first < 15) {
        // The eight pairs lie in sixteen bytes of each row (the rows are well inside the plane, so the
        // bytes past them are the plane's too): one load and one byte shuffle a row.
        const __m256i at = _mm256_sub_epi32(x0, _mm256_set1_epi32(first));
        const __m256i control32 =
            _mm256_or_si256(at, _mm256_slli_epi32(_mm256_add_epi32(at, _mm256_set1_epi32(1)), 8));
        const __m128i control = _mm256_castsi256_si128(
            _mm256_permute4x64_epi64(_mm256_packus_epi32(control32, control32), 0b1000));
        top = _mm256_cvtepu8_epi16(
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r.row0 + first)), control));
        bottom = _mm256_cvtepu8_epi16(
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r.row1 + first)), control));
    } else {
        // Minified far: each gather reads four bytes from a pair's first.
        const __m256i high = _mm256_set1_epi32(0xff00);
        const __m256i top4 = _mm256_i32gather_epi32(reinterpret_cast<const int*>(r.row0), x0, 1);
        const __m256i bottom4 = _mm256_i32gather_epi32(reinterpret_cast<const int*>(r.row1), x0, 1);
        top =
            _mm256_or_si256(_mm256_and_si256(top4, low), _mm256_slli_epi32(_mm256_and_si256(top4, high), 8));
        bottom = _mm256_or_si256(_mm256_and_si256(bottom4, low),
                                 _mm256_slli_epi32(_mm256_and_si256(bottom4, high), 8));
    }
    const __m256i tx = _mm256_and_si256(sx, low);
    const __m256i weights =
        _mm256_or_si256(_mm256_sub_epi32(_mm256_set1_epi32(256), tx), _mm256_slli_epi32(tx, 16));
    const __m256 topSum = _mm256_cvtepi32_ps(_mm256_madd_epi16(top, weights));
    const __m256 bottomSum = _mm256_cvtepi32_ps(_mm256_madd_epi16(bottom, weights));
    const __m256 alpha = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(topSum, _mm256_set1_ps(float(256 - r.ty))),
                                                     _mm256_mul_ps(bottomSum, _mm256_set1_ps(float(r.ty)))),
                                       _mm256_set1_ps(1.0f / 65536.0f));
    const __m256 texels = _mm256_mul_ps(_mm256_sub_ps(alpha, _mm256_set1_ps(128.0f)),
                                        _mm256_set1_ps(DistanceFieldShader::RangeTexels / 127.0f));
    const __m256 pixels = _mm256_div_ps(texels, _mm256_set1_ps(r.divisor));
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    const __m256 coverage =
        _mm256_min_ps(_mm256_max_ps(_mm256_add_ps(pixels, _mm256_set1_ps(0.5f)), zero), one);
    const __m256 a = _mm256_mul_ps(_mm256_set1_ps(r.alphaScale), coverage);
    const __m256 weight =
        _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(a, _mm256_set1_ps(1.0f / 255.0f)), zero), one);
    const __m256 rest = _mm256_sub_ps(one, weight);
    alignas(32) Color32 held[8];
    if constexpr (Full) {
        std::memcpy(held, out, sizeof held);
    } else {
        std::memcpy(held, out, sizeof(Color32) * static_cast<size_t>(count));
    }
    const __m256i dst = _mm256_load_si256(reinterpret_cast<const __m256i*>(held));
    const __m256 half = _mm256_set1_ps(0.5f), full = _mm256_set1_ps(255.0f);
    const __m256 d0 = _mm256_cvtepi32_ps(_mm256_and_si256(dst, low));
    const __m256 d1 = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(dst, 8), low));
    const __m256 d2 = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(dst, 16), low));
    const __m256 d3 = _mm256_cvtepi32_ps(_mm256_srli_epi32(dst, 24));
    const __m256 s0 = _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(r.ink[0]), weight), _mm256_mul_ps(d0, rest));
    const __m256 s1 = _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(r.ink[1]), weight), _mm256_mul_ps(d1, rest));
    const __m256 s2 = _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(r.ink[2]), weight), _mm256_mul_ps(d2, rest));
    const __m256 s3 = _mm256_add_ps(_mm256_mul_ps(full, weight), _mm256_mul_ps(d3, rest));
    const __m256i b0 = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_min_ps(_mm256_max_ps(s0, zero), full), half));
    const __m256i b1 = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_min_ps(_mm256_max_ps(s1, zero), full), half));
    const __m256i b2 = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_min_ps(_mm256_max_ps(s2, zero), full), half));
    const __m256i b3 = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_min_ps(_mm256_max_ps(s3, zero), full), half));
    const __m256i blended =
        _mm256_or_si256(_mm256_or_si256(b0, _mm256_slli_epi32(b1, 8)),
                        _mm256_or_si256(_mm256_slli_epi32(b2, 16), _mm256_slli_epi32(b3, 24)));
    _mm256_store_si256(reinterpret_cast<__m256i*>(held), blended);
    if constexpr (Full) {
        std::memcpy(out, held, sizeof held);
    } else {
        std::memcpy(out, held, sizeof(Color32) * static_cast<size_t>(count));
    }
    return next;
}

GAME_AVX2 float RowAvx2(const LineArtRow& r, Color32* out, int count, float u) {
    ReadAhead(r, count, u);
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        u = GroupAvx2<true>(r, out + x, 8, u);
    }
    if (x < count) {
        u = GroupAvx2<false>(r, out + x, count - x, u);
    }
    return u;
}

#undef GAME_AVX2

#endif

LineArtRowKernel KernelOf(LineArtKernelKind kind) {
    if (!LineArtKernelAvailable(kind)) {
        return nullptr;
    }
    switch (kind) {
    case LineArtKernelKind::Best:
        return KernelOf(LineArtKernelAvailable(LineArtKernelKind::Avx2) ? LineArtKernelKind::Avx2
                                                                        : LineArtKernelKind::Sse2);
    case LineArtKernelKind::Scalar:
        return nullptr;
#if defined(GAME_RENDER_AVX2)
    case LineArtKernelKind::Sse2:
        return &RowSse2;
    case LineArtKernelKind::Avx2:
        return &RowAvx2;
#else
    default:
        return nullptr;
#endif
    }
    return nullptr;
}

} // namespace

bool LineArtKernelAvailable(LineArtKernelKind kind) {
    switch (kind) {
    case LineArtKernelKind::Best:
    case LineArtKernelKind::Scalar:
        return true;
#if defined(GAME_RENDER_AVX2)
    case LineArtKernelKind::Sse2:
        return true;
    case LineArtKernelKind::Avx2:
        return CpuHasAvx2();
#else
    default:
        return false;
#endif
    }
    return false;
}

LineArtRowKernel LineArtKernel() {
    // Chosen once: the processor does not change under the game.
    static const LineArtRowKernel best = KernelOf(LineArtKernelKind::Best);
    const LineArtKernelKind kind = g_kind.load(std::memory_order_relaxed);
    return kind == LineArtKernelKind::Best ? best : KernelOf(kind);
}

void SetLineArtKernelForTesting(LineArtKernelKind kind) {
    g_kind.store(kind, std::memory_order_relaxed);
}

} // namespace engine::detail
