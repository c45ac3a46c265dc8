#pragma once

#include "engine/render/Canvas2D.h"
#include "engine/ui/UIDrawList.h"

#include <optional>

namespace engine {

class RenderWorkers;

// Paints UI draw lists through Canvas2D, so the interface is drawn on the render workers with the
// engine's blend rule and the textures' own wrap and filter modes. Quads are cut to their clip
// rectangle (anti-aliased where it falls inside a pixel); glyphs and radial fills keep the pixels whose
// centre lies in it. Nothing is drawn outside the clip's pixels. A painter kept from frame to frame
// keeps its queue's memory.
class UIPainter {
public:
    // Draws `list` over `surface` and returns once it is drawn.
    void Paint(const UIDrawList& list, RenderSurface surface);
    void Paint(const UIDrawList& list, RenderSurface surface, RenderWorkers& workers);
    // Only the pixels inside `limit`, exactly as the whole list paints them there.
    void Paint(const UIDrawList& list, RenderSurface surface, RenderWorkers& workers, PixelRect limit);

private:
    void Queue(const UIDrawList& list, RenderSurface surface);
    void QueueQuad(const UIDrawCommand& command);
    void QueueRadial(const UIDrawCommand& command);
    void QueueGlyph(const UIDrawCommand& command);
    // A command's pixel clip within the limit of this paint, if any.
    std::optional<PixelRect> Limited(std::optional<PixelRect> clip) const;

    Canvas2D _canvas;
    std::optional<PixelRect> _limit;
};

} // namespace engine
