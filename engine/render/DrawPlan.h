#pragma once

#include "engine/base/Matrix4x4.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderSurface.h"

#include <cstdint>
#include <memory>

namespace engine {

class Mesh;
class Renderer;

// What planning may read, taken on the main thread before the workers plan.
struct DrawPlanContext {
    Matrix4x4 toPixels;
    PixelRect clip;
    // DrawnChanges::ContentGeneration() of this frame: what a renderer kept at it is current.
    uint64_t contentGeneration = 0;
    // Unique to one camera's queue (never 0): what a renderer looked up for it may be reused within it.
    uint64_t queue = 0;
};

// What a renderer will queue, worked out on a render worker so that the main thread only queues it (a
// mesh drawn as one quad over its coverage field). Unplanned renderers queue themselves through Draw.
struct DrawPlan {
    const Renderer* renderer = nullptr;
    bool planned = false;
    RasterBrush brush;
    Matrix4x4 transform;
    const std::shared_ptr<Mesh>* mesh = nullptr;
    // The coverage field's level (MeshCoverageField::LevelFor).
    int level = 0;
};

} // namespace engine
