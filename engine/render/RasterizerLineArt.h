#pragma once

#include "engine/base/Color32.h"

#include <cstdint>

namespace engine::detail {

// A row of a line-art quad's inside span whose texture v does not change along the row (a quad not
// rotated against the screen, the colouring screen's case): every bilinear sample weighs the same two
// texel rows of the alpha plane with the same vertical weight, so several pixels are shaded at once.
struct LineArtRow {
    // Texel rows y0 and y0 + 1 of the alpha plane, well inside it (InsideClamped).
    const uint8_t* row0;
    const uint8_t* row1;
    // The alpha blocks of texel row y0 (AlphaBlocks::Row), one byte per four texel columns.
    const uint8_t* blocks;
    // The samples' vertical weight, 0..255.
    int ty;
    int skipAlpha;
    float width;
    float du;
    // max(texels per pixel, 1e-3): DistanceFieldShader::Coverage's divisor.
    float divisor;
    // 255 x the tint's alpha.
    float alphaScale;
    // The ink shaded by the tint, 0..255.
    float ink[3];
    // Texel row y0 of a row a few pixel rows further down the tile, read ahead of its use (the plane is
    // larger than the caches and its rows are too far apart for the processor to guess); null for none.
    const uint8_t* ahead = nullptr;
    // Its alpha blocks (AlphaBlocks::Row).
    const uint8_t* aheadBlocks = nullptr;
    // The same span two pixel rows on, read ahead likewise; null for none.
    const Color32* outAhead = nullptr;
};

// Shades `count` pixels of `out`, the first sampled at u and each next one at u stepped by du as the
// quad's scalar loop steps it, bit for bit what that loop gives; returns u stepped `count` times.
using LineArtRowKernel = float (*)(const LineArtRow& row, Color32* out, int count, float u);

enum class LineArtKernelKind : uint8_t {
    // The widest this processor runs: the game's choice.
    Best,
    // The quad's own loop, pixel by pixel.
    Scalar,
    // Four pixels at a time (the x86-64 baseline).
    Sse2,
    // Eight, where the processor has AVX2.
    Avx2,
};

// The kernel of the kind set (Best unless a test set another); null for Scalar or a kind this build or
// processor lacks, where the quad keeps its own loop.
LineArtRowKernel LineArtKernel();
void SetLineArtKernelForTesting(LineArtKernelKind kind);
// Whether this build and processor can run `kind`.
bool LineArtKernelAvailable(LineArtKernelKind kind);

} // namespace engine::detail
