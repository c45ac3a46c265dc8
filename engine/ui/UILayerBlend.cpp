#include "engine/ui/UILayerBlend.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Packed() puts red in the low byte and alpha in the high one.
static_assert(std::endian::native == std::endian::little);

// Two channels a multiply: x = t * keep + 128 fits 16 bits, and (x + x / 256) / 256 is x / 255 rounded.
uint32_t Over(uint32_t layer, uint32_t target) {
    const uint32_t keep = 255 - (layer >> 24);
    uint32_t rb = (target & 0x00FF00FFu) * keep + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((target >> 8) & 0x00FF00FFu) * keep + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return layer + (rb | ag);
}

void OverScalar(const Color32* layer, Color32* target, int count) {
    for (int i = 0; i < count; ++i) {
        target[i] = std::bit_cast<Color32>(
            Over(std::bit_cast<uint32_t>(layer[i]), std::bit_cast<uint32_t>(target[i])));
    }
}

#if defined(__SSE2__)
// Two pixels in 16-bit lanes: target x keep, rounded as Over rounds.
inline __m128i ScaleTwo(__m128i target, __m128i layer) {
    const __m128i alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(layer, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(target, keep), _mm_set1_epi16(128));
    x = _mm_add_epi16(x, _mm_srli_epi16(x, 8));
    return _mm_srli_epi16(x, 8);
}
#endif

} // namespace

void BlendPremultipliedRowScalar(const Color32* layer, Color32* target, int count) {
    OverScalar(layer, target, count);
}

void BlendPremultipliedRow(const Color32* layer, Color32* target, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(layer + i));
        const __m128i a = _mm_and_si128(l, alphaBits);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) {
            continue; // clear: the target stays
        }
        __m128i* to = reinterpret_cast<__m128i*>(target + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaBits)) == 0xFFFF) {
            _mm_storeu_si128(to, l); // opaque: the layer
            continue;
        }
        const __m128i t = _mm_loadu_si128(to);
        const __m128i low = ScaleTwo(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(l, zero));
        const __m128i high = ScaleTwo(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(l, zero));
        // No channel passes 255 (layer <= alpha), so the byte sum cannot carry.
        _mm_storeu_si128(to, _mm_add_epi8(l, _mm_packus_epi16(low, high)));
    }
#endif
    OverScalar(layer + i, target + i, count - i);
}

} // namespace engine
