#pragma once

#include "engine/base/Color32.h"

#include <cstdint>

namespace engine {

// What a field quad's pixels share (RasterizerFieldQuad.cpp sets it up per quad).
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

// A row of a quad whose rows run along the field's rows (not rotated), pixels [x0, x1) of `row`; sample
// positions in 8.8 fixed point texels, `rowX` at x0, `stepX` a pixel. Pixels whose `hiddenRow` byte is
// set are left alone (hiddenRow may be null).
void DrawFieldRow(const FieldShading& s, Color32* row, int x0, int x1, float rowX, float stepX, float rowY,
                  const uint8_t* hiddenRow);
// A row of a rotated or sheared quad: each pixel samples its own four texels.
void DrawFieldRowSkewed(const FieldShading& s, Color32* row, int x0, int x1, float rowX, float stepX,
                        float rowY, float stepY, const uint8_t* hiddenRow);

// The unrotated rows' kernels: the same pixels bit for bit, the widest the processor has chosen once.
enum class FieldRowKernel { Sse2, Avx2 };
bool FieldRowKernelAvailable(FieldRowKernel kind);
// Tests: draws the rows with `kind` (when available) until set otherwise.
void SetFieldRowKernelForTesting(FieldRowKernel kind);
FieldRowKernel CurrentFieldRowKernel();

} // namespace engine
