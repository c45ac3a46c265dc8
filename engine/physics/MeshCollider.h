#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Matrix4x4.h"
#include "engine/base/Vector3.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/Bvh.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

// A triangle mesh in the object's local space that sphere casts hit. It takes part in casts while it
// is enabled and its object is active in the hierarchy. The world-space copy and its index are
// rebuilt only when the mesh or the object's world matrix changed.
class MeshCollider : public Component {
public:
    MeshCollider() = default;
    ~MeshCollider() override;

    // Three indices per triangle into `vertices`. A list that is not a multiple of three or that names
    // a missing vertex is refused (logged, false) and the collider keeps its mesh.
    bool SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<int>& triangles() const { return _triangles; }
    int triangleCount() const { return static_cast<int>(_triangles.size() / 3); }
    // Local-space bounds of the mesh (empty mesh: zero box).
    Bounds localBounds() const { return _localBounds; }

    // Used by Physics: refreshes the world copy; true when the world box changed.
    bool RefreshWorld();
    const Aabb& worldBox() const { return _worldBox; }
    // Calls visit(triangle) for every triangle the swept sphere may touch.
    template <class Visit>
    void QueryTriangles(Vector3 origin, Vector3 direction, float maxDistance, float radius,
                        Visit&& visit) const {
        _triangleIndex.QuerySegment(origin, direction, maxDistance, radius, visit);
    }
    void WorldTriangle(int triangle, Vector3& a, Vector3& b, Vector3& c) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
    Bounds _localBounds;

    std::vector<Vector3> _worldVertices;
    Aabb _worldBox;
    Bvh _triangleIndex;
    Matrix4x4 _worldMatrix = Matrix4x4::Zero();
    bool _worldValid = false;
};

} // namespace engine
