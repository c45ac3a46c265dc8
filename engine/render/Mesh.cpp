/*
 * Keeps a mesh's arrays consistent with one another: a setter stores or refuses a whole array, and
 * new vertices drop whatever no longer fits them. Every stored change raises the version and notes
 * a drawing change, which is how the outer edges cached here are known to be out of date. Vertices
 * go in first, as the other arrays are checked against their count.
 */
#include "engine/render/Mesh.h"

#include "engine/scene/DrawnChanges.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    const int count = vertexCount();
    // Only the upper bound needs a test, as SetTriangles lets no negative index in. When 4
    // vertices become 3, one use of index 3 clears the whole list.
    if (std::any_of(_triangles.begin(), _triangles.end(), [count](int i) { return i >= count; })) {
        _triangles.clear();
    }
    if (!_uv.empty() && _uv.size() != _vertices.size()) {
        _uv.clear();
    }
    if (!_colors.empty() && _colors.size() != _vertices.size()) {
        _colors.clear();
    }
    ++_version;
    DrawnChanges::Note();
    RecalculateBounds();
}

bool Mesh::SetUVs(std::vector<Vector2> uv) {
    if (!uv.empty() && uv.size() != _vertices.size()) {
        return false;
    }
    _uv = std::move(uv);
    ++_version;
    DrawnChanges::Note();
    return true;
}

bool Mesh::SetColors32(std::vector<Color32> colours) {
    if (!colours.empty() && colours.size() != _vertices.size()) {
        return false;
    }
    _colors = std::move(colours);
    ++_version;
    DrawnChanges::Note();
    return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    const int count = vertexCount();
    if (triangles.size() % 3 != 0 ||
        std::any_of(triangles.begin(), triangles.end(), [count](int i) { return i < 0 || i >= count; })) {
        return false;
    }
    _triangles = std::move(triangles);
    ++_version;
    DrawnChanges::Note();
    RecalculateBounds();
    return true;
}

void Mesh::Clear() {
    _vertices.clear();
    _uv.clear();
    _colors.clear();
    _triangles.clear();
    _vertices.shrink_to_fit();
    _triangles.shrink_to_fit();
    _bounds = Bounds();
    ++_version;
    DrawnChanges::Note();
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starting from a vertex rather than from zero keeps the origin out of the box of a mesh that
    // lies away from it.
    Vector3 lo = _vertices[0];
    Vector3 hi = _vertices[0];
    for (const Vector3& v : _vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    _bounds.SetMinMax(lo, hi);
}

const std::vector<uint8_t>& Mesh::OuterEdges() const {
    if (_outerEdgesVersion == _version) {
        return _outerEdges;
    }
    const size_t triangleCount = _triangles.size() / 3;
    std::unordered_map<uint64_t, int> uses;
    uses.reserve(triangleCount * 3);
    // Ordering the two ends gives an edge one key whichever way a triangle walks it: 2 to 0 and 0
    // to 2 count as the same edge.
    auto key = [](int a, int b) {
        uint32_t lo = static_cast<uint32_t>(std::min(a, b));
        uint32_t hi = static_cast<uint32_t>(std::max(a, b));
        return (uint64_t(lo) << 32) | hi;
    };
    for (size_t t = 0; t < triangleCount; ++t) {
        for (int e = 0; e < 3; ++e) {
            ++uses[key(_triangles[t * 3 + e], _triangles[t * 3 + (e + 1) % 3])];
        }
    }
    _outerEdges.assign(triangleCount, 0);
    for (size_t t = 0; t < triangleCount; ++t) {
        for (int e = 0; e < 3; ++e) {
            // For triangles (0, 1, 2) and (0, 2, 3) the edge 0-2 has two uses, so the first gets
            // bits 0 and 1 (3) and the second bits 1 and 2 (6). Edges match by index, not
            // position: doubled vertices leave both edges outer.
            if (uses[key(_triangles[t * 3 + e], _triangles[t * 3 + (e + 1) % 3])] == 1) {
                _outerEdges[t] |= uint8_t(1u << e);
            }
        }
    }
    _outerEdgesVersion = _version;
    return _outerEdges;
}

} // namespace engine
