#pragma once

#include "engine/base/Color32.h"
#include "engine/render/Shader.h"

#include <cstdint>

namespace engine::detail {

// The area layer's pixel kernels for a row of an unrotated view. Each has a baseline path (SSE2, one
// pixel a register, the shading of the rasteriser's own loops) and, where the processor has AVX2, a path
// of eight pixels a register with the same float operations lane by lane in the same order (no FMA), so
// both give the same pixels bit for bit. The AVX2 path is chosen once.

// Longest row segment the kernels take: a tile's width.
constexpr int KernelRowPixels = 64;

// The artwork painted below a layer: a clamped bilinear texture shaded as a sprite, colour = texel *
// tint * vertex colour, laid "over" what is below by its own alpha.
struct ArtworkShading {
    const Color32* texels = nullptr;
    int width = 0;
    int height = 0;
    float tint[4] = {1, 1, 1, 1};
    float vertex[4] = {1, 1, 1, 1};
};

// Where each pixel of a row segment samples the artwork across: the two texel columns it weighs and the
// second's weight (0..255). In an unrotated view they are the same for every row of a tile.
struct ArtworkColumns {
    int32_t x0[KernelRowPixels];
    int32_t x1[KernelRowPixels];
    int32_t tx[KernelRowPixels];
    // Every x1 is x0 + 1 (no column clamped at the texture's edge): the pairs may be read as one.
    bool adjacent = false;
};

// One texel-row pair of the artwork: rows `row0` and `row1`, the second weighted `ty` (0..255).
struct ArtworkRows {
    const Color32* row0 = nullptr;
    const Color32* row1 = nullptr;
    int ty = 0;
};

// Paints pixel i of `pixels` (count at most KernelRowPixels) where paint[i] is set, over `*fill` when
// given (the clear the artwork lies on) and over the pixel otherwise.
void PaintArtworkRow(const ArtworkShading& shading, const ArtworkColumns& columns, const ArtworkRows& rows,
                     const uint8_t* paint, int count, Color32* pixels, const Color32* fill);
// The baseline path of PaintArtworkRow, for comparison.
void PaintArtworkRowBaseline(const ArtworkShading& shading, const ArtworkColumns& columns,
                             const ArtworkRows& rows, const uint8_t* paint, int count, Color32* pixels,
                             const Color32* fill);

// "Over" of one colour (channels 0..255, its alpha unused) at `alpha` (0..1) on pixels [0, count).
void BlendFlatRun(Color32* pixels, int count, const float colour[4], float alpha);
void BlendFlatRunBaseline(Color32* pixels, int count, const float colour[4], float alpha);

// A run of a repeating bilinear texture (a look's pattern) whose sides are powers of two, stepped in
// fixed point (1/65536 texel): (su, sv) at the first pixel, (dsu, dsv) a pixel, the tint 0..1.
struct PatternRun {
    const Color32* texels = nullptr;
    int width = 0;
    int height = 0;
    int32_t su = 0;
    int32_t sv = 0;
    int32_t dsu = 0;
    int32_t dsv = 0;
    float tint[4] = {1, 1, 1, 1};
    float opacity = 1;
};

// Shades pixels [0, count) of a run with a textured shader `kind` and lays each over the pixel by its
// own alpha, as the layer's runs do.
void ShadePatternRun(ShaderKind kind, const PatternRun& run, Color32* pixels, int count);
void ShadePatternRunBaseline(ShaderKind kind, const PatternRun& run, Color32* pixels, int count);

// Whether the wide paths are taken on this processor.
bool AreaKernelsWide();
// Tests: takes the baseline paths even where the wide ones could run.
void SetAreaKernelsWideForTesting(bool enabled);

} // namespace engine::detail
