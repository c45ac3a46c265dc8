/*
 * Edits the mesh held by the object's mesh filter. UpdateUvs works on a mesh that is already there
 * and otherwise does nothing, while CreatePlane and CreateCube go through ObjectMesh, which adds
 * what is missing, and then replace the whole geometry. Start runs only the UV update.
 */
#include "colouring/devtools/MeshGenerator.h"

#include "engine/base/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

#include <array>
#include <vector>

namespace {

engine::Vector2 XY(const engine::Vector3& v) {
    return {v.x, v.y};
}

} // namespace

void MeshGenerator::Start() {
    // The draw is unused.
    (void)engine::Random::Default().Range(1, 5);
    UpdateUvs();
}

// Gives null only when the component has no object. A mesh that is no longer alive is replaced
// like a missing one, so callers can write to the result.
std::shared_ptr<engine::Mesh> MeshGenerator::ObjectMesh() {
    engine::GameObject* object = GetGameObject();
    if (object == nullptr) {
        return nullptr;
    }
    auto* filter = object->GetComponent<engine::MeshFilter>();
    if (filter == nullptr) {
        filter = object->AddComponent<engine::MeshFilter>();
    }
    if (!filter->mesh() || !filter->mesh()->IsAlive()) {
        filter->SetMesh(engine::Object::Create<engine::Mesh>());
    }
    return filter->mesh();
}

void MeshGenerator::UpdateUvs() {
    engine::GameObject* object = GetGameObject();
    auto* filter = object ? object->GetComponent<engine::MeshFilter>() : nullptr;
    if (filter == nullptr || !filter->mesh()) {
        return;
    }
    engine::Mesh& mesh = *filter->mesh();
    mesh.RecalculateBounds();
    std::vector<engine::Vector2> uv;
    uv.reserve(mesh.vertices().size());
    // One UV per vertex in vertex order, as the two lists are matched by index; a vertex at (5, 1,
    // 0.5) gets the UV (5, 1).
    for (const engine::Vector3& v : mesh.vertices()) {
        uv.push_back(XY(v));
    }
    mesh.SetUVs(std::move(uv));
}

void MeshGenerator::CreatePlane() {
    std::shared_ptr<engine::Mesh> mesh = ObjectMesh();
    if (!mesh) {
        return;
    }
    const std::vector<engine::Vector3> vertices = {{0, 0, 0}, {5, 1, 0.5f}, {1, 3, 1}, {3, 3, 1}};
    std::vector<engine::Vector2> uv;
    for (const engine::Vector3& v : vertices) {
        uv.push_back(XY(v));
    }
    // Emptied before the new data goes in, so triangles of the former shape never refer to the
    // shorter vertex list.
    mesh->Clear();
    mesh->SetVertices(vertices);
    mesh->SetUVs(std::move(uv));
    // Two triangles sharing the edge between vertices 1 and 2.
    mesh->SetTriangles({0, 2, 1, 1, 2, 3});
    mesh->RecalculateBounds();
}

void MeshGenerator::CreateCube(float u, float t) {
    std::shared_ptr<engine::Mesh> mesh = ObjectMesh();
    if (!mesh) {
        return;
    }
    // Four corners per face, counter-clockwise seen from outside: down, left, forward, back, right, up.
    const float h = 0.5f;
    const std::array<std::array<engine::Vector3, 4>, 6> faces = {{
        {{{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}},
        {{{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}}},
        {{{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}},
        {{{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}}},
        {{{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}},
        {{{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}},
    }};
    // The corners run round the square spanned by u and t: with u = 0 and t = 1 they are (0,0),
    // (1,0), (1,1), (0,1).
    const std::array<engine::Vector2, 4> faceUv = {{{u, u}, {t, u}, {t, t}, {u, t}}};
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<int> triangles;
    for (size_t f = 0; f < faces.size(); ++f) {
        // Corners are not shared between faces, since each face needs its own UVs: 24 vertices and
        // 36 indices in total. For the third face base is 8, so its triangles are 8, 9, 10 and 8,
        // 10, 11.
        const int base = static_cast<int>(vertices.size());
        for (size_t c = 0; c < 4; ++c) {
            vertices.push_back(faces[f][c]);
            uv.push_back(faceUv[c]);
        }
        for (int index : {0, 1, 2, 0, 2, 3}) {
            triangles.push_back(base + index);
        }
    }
    mesh->Clear();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
}
