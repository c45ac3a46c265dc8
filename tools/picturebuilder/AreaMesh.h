#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "tools/picturebuilder/PictureOutlines.h"

#include <vector>

namespace picturebuilder {

// Picture space: the picture is centred on the origin, y up, `pixelSize` world units per pixel.
struct PictureSpace {
    int width = 0;
    int height = 0;
    float pixelSize = 0.01f;
    engine::Vector3 PixelCorner(int x, int y) const {
        return {(static_cast<float>(x) - width * 0.5f) * pixelSize,
                (height * 0.5f - static_cast<float>(y)) * pixelSize, 0};
    }
};

struct AreaMeshData {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    std::vector<int> triangles;
};

// The cover of one region: its traced outlines triangulated (holes and islands included), clockwise
// as seen from a camera looking along +z. Vertices are relative to `origin` (the area object's
// position); UVs span the whole picture (0..1).
AreaMeshData BuildAreaMesh(const PictureOutlines& outlines, int region, const PictureSpace& space,
                           engine::Vector3 origin);

} // namespace picturebuilder
