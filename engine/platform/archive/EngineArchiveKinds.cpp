/*
 * Defines how two component kinds are read from an archive and built on an object. Each kind is a
 * pair of functions: read turns the JSON fields into a typed data record, and create later applies
 * that record to a GameObject. RegisterEngineKinds enters both kinds in the registry under their
 * manifest names.
 */
#include "engine/physics/MeshCollider.h"
#include "engine/platform/archive/ArchiveComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// ContentArchiveWriter::SetTransform leaves out fields at their defaults, so the initial values
// here have to agree with the ones it tests for.
struct TransformData : ArchiveFieldData {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::One();
};

struct MeshColliderData : ArchiveFieldData {
    int mesh = -1;
};

ArchiveComponentKind TransformKind() {
    ArchiveComponentKind kind;
    kind.read = [](ArchiveFieldReader& reader) -> std::shared_ptr<const ArchiveFieldData> {
        auto data = std::make_shared<TransformData>();
        reader.Vec3("position", data->position, false);
        reader.Quat("rotation", data->rotation, false);
        reader.Vec3("scale", data->scale, false);
        // Finish decides whether the fields as a whole were acceptable; a null result means they
        // were refused.
        return reader.Finish() ? data : nullptr;
    };
    kind.create = [](GameObject& object, const ArchiveFieldData& fields, ArchiveBuildContext&) -> Component* {
        // The cast is unchecked, so create must only get data made by the read of the same kind.
        const auto& data = static_cast<const TransformData&>(fields);
        // Sets the values on the transform the object already has instead of adding a component.
        Transform* transform = object.GetTransform();
        transform->SetLocalPosition(data.position);
        transform->SetLocalRotation(data.rotation);
        transform->SetLocalScale(data.scale);
        return transform;
    };
    return kind;
}

ArchiveComponentKind MeshColliderKind() {
    ArchiveComponentKind kind;
    kind.read = [](ArchiveFieldReader& reader) -> std::shared_ptr<const ArchiveFieldData> {
        auto data = std::make_shared<MeshColliderData>();
        reader.MeshRef("mesh", data->mesh);
        return reader.Finish() ? data : nullptr;
    };
    kind.create = [](GameObject& object, const ArchiveFieldData& fields,
                     ArchiveBuildContext& context) -> Component* {
        const auto& data = static_cast<const MeshColliderData&>(fields);
        auto* collider = object.AddComponent<MeshCollider>();
        // With the initial index of -1 the collider is still added but gets no mesh.
        if (collider && data.mesh >= 0) {
            const ArchiveMesh& mesh = context.Mesh(data.mesh);
            collider->SetMesh({mesh.vertices.begin(), mesh.vertices.end()},
                              {mesh.triangles.begin(), mesh.triangles.end()});
        }
        return collider;
    };
    return kind;
}

} // namespace

void ArchiveComponentRegistry::RegisterEngineKinds() {
    Register("Transform", TransformKind());
    Register("MeshCollider", MeshColliderKind());
}

} // namespace engine
