#pragma once

#include "engine/base/Color.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Result.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// Writes content archives (used by the content tools): objects in creation order, parents before
// children, components as kind + fields, meshes and textures as blobs. The output reads back with
// ContentArchive::Load when every kind used is registered there.
class ContentArchiveWriter {
public:
    // Object 0 is the root; every later object needs an earlier parent. Returns the object's index.
    int AddObject(std::string name, int parent = -1, bool active = true, int layer = 0);
    // The object's transform kind, when not the plain Transform ("RectTransform" for interface objects).
    void SetTransformKind(int object, std::string kind) {
        _objects.at(static_cast<std::size_t>(object))["transform"] = std::move(kind);
    }
    // Adds a "Transform" component with the local values. Returns the component's index on the object.
    int SetTransform(int object, Vector3 position, Quaternion rotation = Quaternion::Identity(),
                     Vector3 scale = Vector3::One());
    // Returns the component's index on its object.
    int AddComponent(int object, std::string kind, nlohmann::json fields = nlohmann::json::object());
    // Returns the mesh's index. `uvs` is empty or one per vertex.
    int AddMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                const std::vector<Vector2>& uvs = {});
    int AddTexture(std::vector<std::uint8_t> png, int width, int height);

    // Field value helpers.
    static nlohmann::json ComponentRef(int object, int component) {
        return nlohmann::json::array({object, component});
    }
    static nlohmann::json Vec2(Vector2 v) { return nlohmann::json::array({v.x, v.y}); }
    static nlohmann::json Vec3(Vector3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
    static nlohmann::json Colour(Color c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

    nlohmann::json Manifest() const;
    // The archive's zip bytes; false with a reason in `error`.
    Result<std::vector<std::uint8_t>> Write() const;

    int objectCount() const { return static_cast<int>(_objects.size()); }

private:
    std::vector<nlohmann::json> _objects;
    std::vector<nlohmann::json> _meshes;
    std::vector<nlohmann::json> _textures;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> _blobs;
};

} // namespace engine
