#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

// Draws the mesh of the MeshFilter on its object with its material: "_MainTex" scale and offset apply to
// the mesh UVs (uv * scale + offset), the mesh's colours are vertex colours.
class MeshRenderer : public Renderer {
public:
    bool LocalBounds(Bounds& bounds) const override;
    void Draw(Rasterizer& raster, const Matrix4x4& toPixels, const PixelRect& clip) const override;

protected:
    bool NotesChanges() const override { return true; }

private:
    const Mesh* CurrentMesh() const;
};

} // namespace engine
