#pragma once

#include "engine/base/Color.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

// Content makers' helper: rebuilds the UVs of the object's mesh, or replaces it with a test plane or
// cube. The engine's meshes carry no normals or tangents and two-component UVs, so "UVs equal to the
// positions" keeps x and y.
class MeshGenerator : public engine::Component {
public:
    void UpdateUvs();
    void CreatePlane();
    void CreateCube(float u, float t);

protected:
    void Start() override;

private:
    // The object's mesh filter (added when missing) and its mesh (made when missing).
    std::shared_ptr<engine::Mesh> ObjectMesh();

    engine::Color _color = {1, 1, 1, 1};
};
