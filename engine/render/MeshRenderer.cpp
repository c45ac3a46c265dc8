#include "engine/render/MeshRenderer.h"

#include "engine/render/MaterialBrush.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

namespace engine {

const Mesh* MeshRenderer::CurrentMesh() const {
    const GameObject* object = GetGameObject();
    if (!object) {
        return nullptr;
    }
    if (_filterFoundAt != object->componentsVersion()) {
        _filter = object->GetComponent<MeshFilter>();
        _filterFoundAt = object->componentsVersion();
    }
    const MeshFilter* filter = _filter.Get();
    if (!filter || !filter->sharedMesh() || !filter->sharedMesh()->IsAlive()) {
        return nullptr;
    }
    const Mesh* mesh = filter->sharedMesh().get();
    return mesh->triangles().empty() ? nullptr : mesh;
}

bool MeshRenderer::LocalBounds(Bounds& bounds) const {
    const Mesh* mesh = CurrentMesh();
    if (!mesh) {
        return false;
    }
    bounds = mesh->bounds();
    return true;
}

void MeshRenderer::Draw(Rasterizer& raster, const Matrix4x4& toPixels, const PixelRect& clip) const {
    const Mesh* mesh = CurrentMesh();
    const Material* material = sharedMaterial().get();
    if (!mesh || !material || !material->IsAlive()) {
        return;
    }
    std::shared_ptr<Texture> texture = material->mainTexture();
    const int brush = raster.AddBrush(detail::BrushOf(*material, texture.get(), clip));
    const Vector2 scale = material->mainTextureScale();
    const Vector2 offset = material->mainTextureOffset();
    const Matrix4x4 transform = toPixels * GetTransform()->localToWorldMatrix();

    const auto& positions = mesh->vertices();
    const auto& uvs = mesh->uv();
    const auto& colours = mesh->colors32();
    // Scratch kept between draws: the rasteriser copies the vertices it queues.
    static thread_local std::vector<RasterVertex> vertices;
    vertices.assign(positions.size(), RasterVertex{});
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vector3 p = transform.MultiplyPoint3x4(positions[i]);
        RasterVertex& v = vertices[i];
        v.x = p.x;
        v.y = p.y;
        if (!uvs.empty()) {
            v.u = uvs[i].x * scale.x + offset.x;
            v.v = uvs[i].y * scale.y + offset.y;
        }
        if (!colours.empty()) {
            v.colour = colours[i];
        }
    }
    const auto& triangles = mesh->triangles();
    const auto& outer = mesh->OuterEdges();
    for (size_t t = 0; t * 3 < triangles.size(); ++t) {
        raster.AddTriangle(brush, vertices[triangles[t * 3]], vertices[triangles[t * 3 + 1]],
                           vertices[triangles[t * 3 + 2]], outer[t]);
    }
}

} // namespace engine
