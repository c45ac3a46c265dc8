#pragma once

#include "engine/base/Color32.h"

namespace engine {

// Premultiplied "over" of a row of layer pixels onto a row of target pixels: target = layer + target x
// (255 - layer alpha) / 255, each channel rounded to nearest. Every layer channel must be at most the
// layer's alpha, so no sum overflows. Four pixels a step with SSE2 (the x86-64 baseline); groups of four
// the layer leaves clear are skipped and opaque ones copied, so the result is the same either way.
void BlendPremultipliedRow(const Color32* layer, Color32* target, int count);
// The same one pixel at a time, the formula the vector path follows bit for bit.
void BlendPremultipliedRowScalar(const Color32* layer, Color32* target, int count);

} // namespace engine
