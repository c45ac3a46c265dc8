/*
 * Wraps a target's own pixel memory without copying it, and clips pixel rectangles.
 */
#include "engine/render/RenderSurface.h"

#include "engine/render/Framebuffer.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderSurface RenderSurface::Of(Framebuffer& framebuffer) {
    return {framebuffer.Pixels(), framebuffer.Width(), framebuffer.Height(), true};
}

RenderSurface RenderSurface::Of(RenderTexture& texture) {
    return {texture.MutablePixels(), texture.width(), texture.height(), false};
}

// Disjoint input gives a reversed range, which IsEmpty reports: [0, 4) with [6, 9) becomes [6, 4).
PixelRect PixelRect::Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

} // namespace engine
