#pragma once

#include <functional>

namespace engine {

class RenderWorkers;

// Draws every enabled camera that is active in the hierarchy in the engine's Render phase, in
// ascending depth (ties: the order they were enabled), each into its target texture or the framebuffer.
// The framebuffer follows the screen size and counts a finished frame after the last camera.
// Only a changed frame is drawn: when every camera would draw exactly what it drew last frame (same
// items, brushes, texture pixels, layer looks, target) and the overlay (the interface) reports no
// change, nothing is drawn, the framebuffer keeps the last image and no frame is counted, so the
// presenter has nothing new to show. A camera is first asked whether anything it may draw noted a
// change (Camera::UnchangedSinceDrawn), which needs no queueing; only when that cannot tell is it
// queued and compared with its last drawing. A change draws the whole frame again.
// Install is idempotent; Engine::Reset removes the hook like every other, so install again after it.
class RenderSystem {
public:
    static void Install();
    static void Uninstall();
    static bool IsInstalled();
    // One frame's drawing, as the phase hook runs it.
    static void RenderFrame();

    // The threads cameras draw on: RenderWorkers::Shared() unless set (null goes back to it). Benches
    // and tests fix the count with their own.
    static RenderWorkers& Workers();
    static void SetWorkers(RenderWorkers* workers);

    // Asked, in a frame whose cameras did not change, whether what is drawn over them changed; null
    // for none. The interface sets it.
    static void SetOverlayChanged(std::function<bool()> changed);
    // Whether the last RenderFrame drew (false: nothing changed, nothing was drawn).
    static bool DrewLastFrame();
    // The next frame is drawn whatever changed (after writing into the framebuffer by other means).
    static void RedrawNextFrame();
};

} // namespace engine
