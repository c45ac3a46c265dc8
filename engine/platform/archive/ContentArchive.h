#pragma once

#include "engine/base/Result.h"
#include "engine/platform/archive/ArchiveComponentRegistry.h"
#include "engine/platform/archive/ArchiveData.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
struct ArchiveComponentKind;

// A content archive read and fully checked: the object tree, the component data of every object and
// the blobs. It is immutable once loaded and builds a fresh tree each time it is instantiated, so one
// loaded archive serves as a template (RegisterTemplate) that instantiates like any other.
class ContentArchive {
public:
    static constexpr std::string_view ManifestName = "manifest.json";
    static constexpr std::string_view FormatName = "content-archive";
    static constexpr int FormatVersion = 1;

    // Reads the zip's bytes. The reason instead when anything is out of range, unknown or
    // inconsistent; nothing is built from a refused archive. Never throws.
    static Result<std::shared_ptr<const ContentArchive>> Load(std::span<const std::uint8_t> bytes);

    // Registers `name` as a template that builds this archive's tree (Templates::Register).
    static void RegisterTemplate(std::string name, std::shared_ptr<const ContentArchive> archive);

    // The template factory: builds the tree under `parent` and returns its root, or null (logged) when a
    // component kind failed to build (the partial tree is destroyed). Use engine::Instantiate with the
    // registered name so that Awake and OnEnable run once the whole tree exists.
    GameObject* Build(Transform* parent) const;

    int objectCount() const { return static_cast<int>(_objects.size()); }
    const std::vector<ArchiveMesh>& meshes() const { return _meshes; }
    const std::vector<ArchiveTexture>& textures() const { return _textures; }

private:
    struct ComponentRecord {
        std::string kind;
        std::shared_ptr<const ArchiveComponentKind> definition;
        std::shared_ptr<const ArchiveFieldData> data;
    };
    struct ObjectRecord {
        std::string name;
        // Empty for a plain Transform.
        ArchiveObjectFactory make;
        bool active = true;
        int layer = 0;
        int parent = -1;
        std::vector<ComponentRecord> components;
    };

    friend class ContentArchiveParser;

    std::vector<ObjectRecord> _objects;
    std::vector<ArchiveMesh> _meshes;
    // What the meshes view, every mesh's in turn.
    std::vector<Vector3> _meshVertices;
    std::vector<Vector2> _meshUvs;
    std::vector<int> _meshTriangles;
    std::vector<ArchiveTexture> _textures;
};

} // namespace engine
