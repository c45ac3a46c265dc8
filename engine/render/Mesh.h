#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Color32.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Triangles over vertices with optional UVs and colours. Bounds follow every vertex or triangle change.
// Destroy releases the arrays.
class Mesh : public Object {
public:
    Mesh() : Object("Mesh") {}

    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<Vector2>& uv() const { return _uv; }
    const std::vector<Color32>& colors32() const { return _colors; }
    const std::vector<int>& triangles() const { return _triangles; }
    int vertexCount() const { return static_cast<int>(_vertices.size()); }

    // Setting fewer vertices than the triangles index clears the triangles, as a mesh never holds an
    // index out of range.
    void SetVertices(std::vector<Vector3> vertices);
    // An empty list or exactly one entry per vertex; anything else is refused (false).
    bool SetUVs(std::vector<Vector2> uv);
    bool SetColors32(std::vector<Color32> colours);
    // A multiple of three indices, each within the vertices; anything else is refused (false).
    bool SetTriangles(std::vector<int> triangles);
    void Clear();

    const Bounds& bounds() const { return _bounds; }
    void RecalculateBounds();

    // For each triangle, bit i set when its edge i (vertex i to i+1) is shared with no other triangle
    // of this mesh: only those edges are anti-aliased, so the inside of a mesh shows no seams.
    const std::vector<uint8_t>& OuterEdges() const;
    uint64_t version() const { return _version; }

protected:
    void ReleaseResources() override { Clear(); }

private:
    std::vector<Vector3> _vertices;
    std::vector<Vector2> _uv;
    std::vector<Color32> _colors;
    std::vector<int> _triangles;
    Bounds _bounds;
    uint64_t _version = 0;
    mutable std::vector<uint8_t> _outerEdges;
    mutable uint64_t _outerEdgesVersion = ~0ULL;
};

} // namespace engine
