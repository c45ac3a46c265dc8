#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace engine {

class Mesh;
class MeshFilter;

// Draws the mesh of the MeshFilter on its object with its material: "_MainTex" scale and offset apply to
// the mesh UVs (uv * scale + offset), the mesh's colours are vertex colours.
class MeshRenderer : public Renderer {
public:
    bool LocalBounds(Bounds& bounds) const override;
    void Draw(Rasterizer& raster, const Matrix4x4& toPixels, const PixelRect& clip) const override;
    bool PlanDraw(const DrawPlanContext& context, DrawPlan& plan) const override;
    void QueuePlanned(Rasterizer& raster, const DrawPlan& plan,
                      const DrawPlanContext& context) const override;

protected:
    bool NotesChanges() const override { return true; }

private:
    const Mesh* CurrentMesh() const;
    const Mesh* FindMesh() const;
#ifndef NDEBUG
    // Stops when a plan differs from what Draw would queue now.
    void CheckPlan(const DrawPlan& plan, const DrawPlanContext& context) const;
#endif

    // The object's MeshFilter as found at its components version (asked for every frame).
    mutable Ref<MeshFilter> _filter;
    mutable uint64_t _filterFoundAt = 0;
    // CurrentMesh's answer, kept while no change but placements was noted (content generation).
    mutable const Mesh* _mesh = nullptr;
    mutable uint64_t _meshFoundAt = 0;
};

} // namespace engine
