#pragma once

#include "engine/ui/UIDrawContext.h"

#include <functional>

namespace engine {

class Canvas;
class Graphic;

// Visits the graphics of a canvas in drawing order (depth first, children in order), with the alpha
// of the canvas groups and the clip of the masks above each one.
class CanvasWalk {
public:
    struct Visit {
        Graphic* graphic = nullptr;
        UIDrawContext context;
        bool blocksRaycasts = true;
        // A Mask's own graphic with showMaskGraphic off: takes hits, is not drawn.
        bool hidden = false;
    };
    static void Run(Canvas* canvas, const std::function<void(const Visit&)>& visit);
};

} // namespace engine
