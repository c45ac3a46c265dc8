#pragma once

#include "engine/platform/archive/ArchiveData.h"

#include <vector>

namespace engine {

class Component;
class GameObject;

// The tree being built from an archive: objects and components by their manifest indices, and the
// archive's checked blobs. Every index a kind receives here was checked when the archive was read.
class ArchiveBuildContext {
public:
    ArchiveBuildContext(const std::vector<ArchiveMesh>& meshes, const std::vector<ArchiveTexture>& textures)
        : _meshes(meshes), _textures(textures) {}

    // Null for -1.
    GameObject* Object(int index) const {
        return index < 0 ? nullptr : objects[static_cast<std::size_t>(index)];
    }
    // Null for a null reference (and, during create, for components not made yet).
    Component* ComponentAt(ArchiveComponentRef ref) const {
        if (ref.IsNull()) {
            return nullptr;
        }
        const auto& list = components[static_cast<std::size_t>(ref.object)];
        return static_cast<std::size_t>(ref.component) < list.size()
                   ? list[static_cast<std::size_t>(ref.component)]
                   : nullptr;
    }
    const ArchiveMesh& Mesh(int index) const { return _meshes[static_cast<std::size_t>(index)]; }
    const ArchiveTexture& Texture(int index) const { return _textures[static_cast<std::size_t>(index)]; }

    std::vector<GameObject*> objects;
    std::vector<std::vector<Component*>> components;

private:
    const std::vector<ArchiveMesh>& _meshes;
    const std::vector<ArchiveTexture>& _textures;
};

} // namespace engine
