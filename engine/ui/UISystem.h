#pragma once

#include "engine/render/RenderSurface.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIPixelBuffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Canvas;

// Plugs the toolkit into the frame: the event system in the UIEvents phase, canvas fitting and layout
// in the Layout phase, drawing in the Render phase (into the target set with SetRenderTarget, if any).
// Installed when the first canvas or event system is enabled, again after an engine reset.
class UISystem {
public:
    static void EnsureInstalled();

    static void RegisterCanvas(Canvas* canvas);
    static void UnregisterCanvas(Canvas* canvas);
    static const std::vector<Canvas*>& Canvases();

    // The Render phase draws every root canvas (lowest sorting order first) over `target` each
    // frame, after clearing it to `clear`; null stops it. The target must outlive its use.
    static void SetRenderTarget(UIPixelBuffer* target, Color32 clear = {0, 0, 0, 255});
    // On: the Render phase also draws every root canvas over the main framebuffer (after the cameras;
    // cleared to black first when no camera renders). A window backend turns it on. Off by default.
    static void SetDrawToMainFramebuffer(bool enabled);
    static bool drawToMainFramebuffer();
    // Builds the draw list of every root canvas, in drawing order.
    static UIDrawList BuildDrawList();
    // Draws all canvases into `target` now.
    static void RenderCanvases(UIPixelBuffer& target);
    static void RenderCanvases(RenderSurface target);

    // Memory held by the interface kept between frames over the main framebuffer (0 when none is).
    static std::size_t KeptLayerBytes();
    // What the interface over the main framebuffer did in the frames drawn since the process started,
    // for the bench: commands that differed from the frame before (all of a list that changed in
    // length), frames that painted into the kept layer or painted the list directly.
    struct OverlayCounts {
        uint64_t frames = 0;
        uint64_t changedCommands = 0;
        uint64_t layerPaints = 0;
        uint64_t directPaints = 0;
    };
    static OverlayCounts Counts();

    // The layout pass: canvas rects, then the pending layout rebuilds.
    static void RunLayout();
};

} // namespace engine
