#pragma once

namespace engine {

class RenderWorkers;

// Draws every enabled camera that is active in the hierarchy in the engine's Render phase, in
// ascending depth (ties: the order they were enabled), each into its target texture or the framebuffer.
// The framebuffer follows the screen size and counts a finished frame after the last camera.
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
};

} // namespace engine
