#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/DrawnChanges.h"

#include <memory>

namespace engine {

// Holds the mesh a MeshRenderer on the same object draws (and a MeshCollider may use).
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        _mesh = std::move(mesh);
        DrawnChanges::Note();
    }
    const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

private:
    std::shared_ptr<Mesh> _mesh;
};

} // namespace engine
