#pragma once

#include "engine/platform/archive/ArchiveBuildContext.h"
#include "engine/platform/archive/ArchiveData.h"
#include "engine/platform/archive/ArchiveFieldReader.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Component;
class GameObject;
class Transform;

// How one component kind of the closed list is read and built.
struct ArchiveComponentKind {
    // Reads and checks the fields (use the reader, end with reader.Finish()); null when refused. Runs
    // once per archive load, before anything is built.
    std::function<std::shared_ptr<const ArchiveFieldData>(ArchiveFieldReader& reader)> read;
    // Adds the component to the object and sets its plain fields; null on failure (the tree is then
    // dropped). Runs at every instantiation, objects first, then components in manifest order.
    std::function<Component*(GameObject& object, const ArchiveFieldData& data, ArchiveBuildContext& context)>
        create;
    // Optional: sets references to other objects and components, once the whole tree exists.
    std::function<void(Component& component, const ArchiveFieldData& data, ArchiveBuildContext& context)>
        link;
    // Optional: completes what may wait on work begun while the archive was read (a texture's decode),
    // after every component is created and linked, so the rest of the tree is built meanwhile; false
    // drops the tree like a failed create.
    std::function<bool(Component& component, const ArchiveFieldData& data, ArchiveBuildContext& context)>
        finish;
};

// Begins work on the PNG bytes of a texture blob whose header gives `width` x `height` (within the
// archive's limits); copy what outlives the call. Null for none.
using ArchiveTexturePreparer =
    std::function<std::shared_ptr<ArchivePrepared>(std::span<const std::uint8_t> png, int width, int height)>;

// Makes an object whose record names a transform kind ("transform" in the manifest) under `parent`.
using ArchiveObjectFactory = std::function<GameObject*(std::string name, Transform* parent)>;

// The closed list of component kinds an archive may name. The engine registers its own kinds
// (RegisterEngineKinds); the game registers its components at start-up. An archive naming a kind
// that is not registered is refused.
class ArchiveComponentRegistry {
public:
    // Registering a kind again replaces it. A kind without read or create is refused (logged).
    static void Register(std::string kind, ArchiveComponentKind definition);
    static void Unregister(std::string_view kind);
    // Shared, so an archive that was read keeps its kinds even if one is later replaced.
    static std::shared_ptr<const ArchiveComponentKind> Find(std::string_view kind);
    // Transform kinds other than the plain one (the interface's "RectTransform", say), by the module
    // that owns them. Clear() forgets them too.
    static void RegisterTransformKind(std::string kind, ArchiveObjectFactory factory);
    static ArchiveObjectFactory FindTransformKind(std::string_view kind);
    // One preparer, by the module that decodes textures; an empty one removes it. Clear() forgets it.
    static void SetTexturePreparer(ArchiveTexturePreparer preparer);
    static ArchiveTexturePreparer TexturePreparer();
    static void Clear();
    // "Transform" and "MeshCollider".
    static void RegisterEngineKinds();
};

} // namespace engine
