#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

// Tells the renderer, without walking the scene, whether anything a camera may draw changed: object
// placement, activity and layers, renderers and their properties, materials, meshes, texture pixels and
// destroyed objects note a change where they are set. Noting is a plain store, so it is cheap enough
// for per-pixel texture writes and safe from the workers that build meshes and textures.
class DrawnChanges {
public:
    static void Note() {
        Flag().store(true, std::memory_order_release);
        ContentFlag().store(true, std::memory_order_release);
    }
    // A transform's local position, rotation or scale changed: where things are drawn, not what.
    static void NotePlacement() { Flag().store(true, std::memory_order_release); }
    // On the main thread: a number that moves on whenever a change was noted since the last call. Equal
    // generations mean nothing was noted in between.
    static uint64_t Generation();
    // The same for every change but placements: while it stays, renderers, materials, meshes, textures,
    // activity, layers and the hierarchy are as they were (a pan or a zoom moves only transforms).
    static uint64_t ContentGeneration();

private:
    static std::atomic<bool>& Flag();
    static std::atomic<bool>& ContentFlag();
};

} // namespace engine
