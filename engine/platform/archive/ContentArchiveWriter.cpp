/*
 * Collects objects, components, meshes and textures as JSON records plus raw byte blobs, then
 * packs them into one zip. The Add methods append and return the new entry's index, and records
 * refer to each other by these indices, so nothing is reordered or removed once added. Manifest
 * joins the records into one JSON value, and Write stores its text ahead of the blobs. Both are
 * const and can run again after more is added.
 */
#include "engine/platform/archive/ContentArchiveWriter.h"

#include "engine/platform/archive/ContentArchive.h"
#include "engine/platform/archive/ZipWriter.h"

#include <bit>

namespace engine {
namespace {

// Emits the low byte first whatever the host's byte order, so 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutFloat(std::vector<std::uint8_t>& out, float value) {
    PutU32(out, std::bit_cast<std::uint32_t>(value));
}

} // namespace

int ContentArchiveWriter::AddObject(std::string name, int parent, bool active, int layer) {
    nlohmann::json object = {{"name", std::move(name)}, {"components", nlohmann::json::array()}};
    // The first object is the root and gets no parent key, whatever was passed. Later parent
    // indices are written as given.
    if (!_objects.empty()) {
        object["parent"] = parent;
    }
    if (!active) {
        object["active"] = false;
    }
    if (layer != 0) {
        object["layer"] = layer;
    }
    _objects.push_back(std::move(object));
    return static_cast<int>(_objects.size()) - 1;
}

int ContentArchiveWriter::SetTransform(int object, Vector3 position, Quaternion rotation, Vector3 scale) {
    nlohmann::json fields = nlohmann::json::object();
    // Only values that differ from the defaults are written. A transform wholly at its defaults
    // still adds a component, without fields, so the returned index holds either way.
    if (!(position == Vector3::Zero())) {
        fields["position"] = Vec3(position);
    }
    if (!(rotation.x == 0 && rotation.y == 0 && rotation.z == 0 && rotation.w == 1)) {
        fields["rotation"] = nlohmann::json::array({rotation.x, rotation.y, rotation.z, rotation.w});
    }
    if (!(scale == Vector3::One())) {
        fields["scale"] = Vec3(scale);
    }
    return AddComponent(object, "Transform", std::move(fields));
}

int ContentArchiveWriter::AddComponent(int object, std::string kind, nlohmann::json fields) {
    // at() throws std::out_of_range for an object index that AddObject never returned.
    auto& components = _objects.at(static_cast<std::size_t>(object))["components"];
    nlohmann::json component = {{"kind", std::move(kind)}};
    if (!fields.empty()) {
        component["fields"] = std::move(fields);
    }
    components.push_back(std::move(component));
    return static_cast<int>(components.size()) - 1;
}

int ContentArchiveWriter::AddMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                                  const std::vector<Vector2>& uvs) {
    const int index = static_cast<int>(_meshes.size());
    std::vector<std::uint8_t> blob;
    // Room for 12 bytes of position and 8 of uv per vertex and 4 per index. Three vertices with
    // uvs and three indices make 72 bytes: all positions, then all uvs, then the indices.
    blob.reserve(vertices.size() * 20 + triangles.size() * 4);
    for (const auto& v : vertices) {
        PutFloat(blob, v.x);
        PutFloat(blob, v.y);
        PutFloat(blob, v.z);
    }
    for (const auto& uv : uvs) {
        PutFloat(blob, uv.x);
        PutFloat(blob, uv.y);
    }
    for (int t : triangles) {
        PutU32(blob, static_cast<std::uint32_t>(t));
    }
    std::string name = "meshes/" + std::to_string(index) + ".bin";
    nlohmann::json record = {
        {"blob", name}, {"vertexCount", vertices.size()}, {"indexCount", triangles.size()}};
    // The record holds no uv count, only this flag, so the uvs have to match the vertices one to
    // one.
    if (!uvs.empty()) {
        record["uv"] = true;
    }
    _meshes.push_back(std::move(record));
    _blobs.emplace_back(std::move(name), std::move(blob));
    return index;
}

// The PNG bytes are stored as they are and not decoded, so width and height have to be the image's
// own.
int ContentArchiveWriter::AddTexture(std::vector<std::uint8_t> png, int width, int height) {
    const int index = static_cast<int>(_textures.size());
    std::string name = "textures/" + std::to_string(index) + ".png";
    _textures.push_back({{"blob", name}, {"width", width}, {"height", height}});
    _blobs.emplace_back(std::move(name), std::move(png));
    return index;
}

nlohmann::json ContentArchiveWriter::Manifest() const {
    nlohmann::json manifest = {{"format", ContentArchive::FormatName},
                               {"version", ContentArchive::FormatVersion},
                               {"objects", _objects}};
    if (!_meshes.empty()) {
        manifest["meshes"] = _meshes;
    }
    if (!_textures.empty()) {
        manifest["textures"] = _textures;
    }
    return manifest;
}

Result<std::vector<std::uint8_t>> ContentArchiveWriter::Write() const {
    try {
        ZipWriter writer;
        // dump() throws on a string that is not UTF-8, such as a bad object name; the catch below
        // turns that into a Failure.
        const std::string text = Manifest().dump();
        writer.Add(std::string(ContentArchive::ManifestName),
                   std::vector<std::uint8_t>(text.begin(), text.end()));
        for (const auto& [name, bytes] : _blobs) {
            writer.Add(name, bytes);
        }
        return writer.Write();
    } catch (const std::exception& e) {
        return Result<std::vector<std::uint8_t>>::Failure(std::string("writing the archive failed: ") +
                                                          e.what());
    }
}

} // namespace engine
