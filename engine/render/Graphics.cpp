/*
 * Fills a render texture by sampling the source once per destination pixel, rows shared out
 * through RenderWorkers; a row writes only its own pixels, so rows need no lock.
 */
#include "engine/render/Graphics.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorkers.h"
#include "engine/render/TextureSampler.h"

#include <cmath>

namespace engine {

void Graphics::Blit(const Texture* source, RenderTexture* destination) {
    if (!source || !destination || !source->PixelData() || !destination->IsAlive()) {
        return;
    }
    Color32* out = destination->MutablePixels();
    if (!out) {
        return;
    }
    const Color32* in = source->PixelData();
    const int sw = source->width();
    const int sh = source->height();
    const int dw = destination->width();
    const int dh = destination->height();
    const bool bilinear = source->filterMode() != FilterMode::Point;
    RenderWorkers::Shared().ParallelFor(dh, [&](int y) {
        // Samples lie at pixel centres: a width of 4 gives 0.125, 0.375, 0.625 and 0.875.
        const float v = (y + 0.5f) / dh;
        for (int x = 0; x < dw; ++x) {
            detail::Rgba c = detail::SampleTexels(in, sw, sh, false, bilinear, (x + 0.5f) / dw, v);
            // Clamps before rounding, because the cast to uint8_t would wrap 256 to 0.
            auto q = [](float f) {
                return static_cast<uint8_t>(std::lround(f < 0 ? 0 : (f > 255 ? 255 : f)));
            };
            out[static_cast<size_t>(y) * dw + x] = Color32(q(c.r), q(c.g), q(c.b), q(c.a));
        }
    });
}

} // namespace engine
