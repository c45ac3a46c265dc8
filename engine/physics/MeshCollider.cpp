/*
 * Keeps a local-space triangle mesh together with a world-space copy, its box and a triangle index
 * for casts. SetMesh only marks the copy stale; RefreshWorld rebuilds it on demand, and must run
 * after a mesh or transform change before triangles are queried or read.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <string>

namespace engine {

MeshCollider::~MeshCollider() = default;

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("MeshCollider: the triangle list has " + std::to_string(triangles.size()) +
                   " indices, not a multiple of 3");
        return false;
    }
    // Every index is checked before any member changes, so a refused list leaves the old mesh
    // whole, and later code can index without checks.
    for (int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            Log::Error("MeshCollider: triangle index " + std::to_string(index) + " is out of range");
            return false;
        }
    }
    _vertices = std::move(vertices);
    _triangles = std::move(triangles);
    _localBounds = Bounds();
    if (!_vertices.empty()) {
        Vector3 lo = _vertices.front();
        Vector3 hi = _vertices.front();
        for (const Vector3& v : _vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        _localBounds.SetMinMax(lo, hi);
    }
    // Needed because an unmoved object would otherwise pass the matrix comparison and keep the old
    // mesh's world copy.
    _worldValid = false;
    Physics::MarkDirty();
    return true;
}

bool MeshCollider::RefreshWorld() {
    const Matrix4x4 matrix = GetTransform()->localToWorldMatrix();
    if (_worldValid && matrix == _worldMatrix) {
        return false;
    }
    _worldMatrix = matrix;
    _worldValid = true;
    _worldVertices.resize(_vertices.size());
    for (std::size_t i = 0; i < _vertices.size(); ++i) {
        _worldVertices[i] = matrix.MultiplyPoint3x4(_vertices[i]);
    }
    // Starts again from the empty box and grows by triangles, so vertices that no triangle uses do
    // not count. Without triangles it stays empty, and the collider index leaves this collider
    // out.
    _worldBox = Aabb();
    std::vector<Aabb> boxes(_triangles.size() / 3);
    for (std::size_t t = 0; t < boxes.size(); ++t) {
        for (std::size_t k = 0; k < 3; ++k) {
            boxes[t].Encapsulate(_worldVertices[static_cast<std::size_t>(_triangles[t * 3 + k])]);
        }
        _worldBox.Encapsulate(boxes[t]);
    }
    // Box t belongs to triangle t, so the items the index reports are triangle numbers that
    // WorldTriangle accepts.
    _triangleIndex.Build(boxes);
    return true;
}

void MeshCollider::WorldTriangle(int triangle, Vector3& a, Vector3& b, Vector3& c) const {
    const auto base = static_cast<std::size_t>(triangle) * 3;
    a = _worldVertices[static_cast<std::size_t>(_triangles[base])];
    b = _worldVertices[static_cast<std::size_t>(_triangles[base + 1])];
    c = _worldVertices[static_cast<std::size_t>(_triangles[base + 2])];
}

void MeshCollider::OnEnable() {
    Physics::Register(this);
}

void MeshCollider::OnDisable() {
    Physics::Unregister(this);
}

} // namespace engine
