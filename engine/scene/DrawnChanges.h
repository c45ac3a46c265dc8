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
    static void Note() { Flag().store(true, std::memory_order_release); }
    // On the main thread: a number that moves on whenever a change was noted since the last call. Equal
    // generations mean nothing was noted in between.
    static uint64_t Generation();

private:
    static std::atomic<bool>& Flag();
};

} // namespace engine
