#include "engine/render/MeshRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/DrawPlan.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/MaterialBrush.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCoverageCache.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Shaders whose colour without a texture is the tint times the vertex colour: what the line-art
// formula gives from a white field tinted the same.
bool TintOnly(ShaderKind kind) {
    return kind == ShaderKind::SpritesDefault || kind == ShaderKind::UIDefault ||
           kind == ShaderKind::UnlitTransparent;
}

// The coverage-field level a mesh drawn with `base` through `transform` is drawn from as one quad, the
// one that keeps its edges sharp at its size on screen; -1 when it keeps its triangles (textured, large,
// of several colours, or too large on screen for the finest level). Reads nothing shared but the mesh,
// so the render workers may ask.
int FieldLevel(const RasterBrush& base, const Mesh& mesh, const Matrix4x4& transform) {
    if (base.texture || base.mask || !TintOnly(base.shader) ||
        mesh.triangles().size() < MeshCoverageField::MinTriangles * 3) {
        return -1;
    }
    const Vector3 right = transform.MultiplyVector(Vector3(1, 0, 0));
    const Vector3 up = transform.MultiplyVector(Vector3(0, 1, 0));
    const float pixelsPerUnit = std::max(std::hypot(right.x, right.y), std::hypot(up.x, up.y));
    return MeshCoverageField::LevelFor(mesh.bounds(), pixelsPerUnit);
}

// The field quad's brush but for the field: the mesh's one vertex colour multiplies the tint.
RasterBrush FieldBrush(const RasterBrush& base, const Mesh& mesh) {
    RasterBrush brush = base;
    brush.shader = ShaderKind::DistanceFieldLineArt;
    if (!mesh.colors32().empty()) {
        const Color32 c = mesh.colors32().front();
        brush.tint = Color(brush.tint.r * (c.r / 255.0f), brush.tint.g * (c.g / 255.0f),
                           brush.tint.b * (c.b / 255.0f), brush.tint.a * (c.a / 255.0f));
    }
    return brush;
}

// The coverage cache's field for `mesh` at `level`, asked of the cache once per mesh and level in one
// camera's queue (a field found or made in a frame stays in the cache through it, so a repeated question has
// the same answer): thousands of labels share a few meshes.
std::shared_ptr<const MeshCoverageField> FieldOf(const std::shared_ptr<Mesh>& mesh, uint64_t queue,
                                                 int level) {
    struct Answer {
        const Mesh* mesh;
        int id;
        uint64_t version;
        int level;
        std::shared_ptr<const MeshCoverageField> field;
    };
    static std::vector<Answer> answers;
    static uint64_t answersQueue = 0;
    if (queue != answersQueue) {
        answers.clear();
        answersQueue = queue;
    }
    if (!mesh || !mesh->IsAlive()) {
        return nullptr;
    }
    for (const Answer& answer : answers) {
        if (answer.mesh == mesh.get() && answer.id == mesh->GetInstanceID() &&
            answer.version == mesh->version() && answer.level == level) {
            return answer.field;
        }
    }
    std::shared_ptr<const MeshCoverageField> field =
        MeshCoverageCache::For(mesh, Framebuffer::Main().FrameNumber(), level);
    if (field) {
        answers.push_back({mesh.get(), mesh->GetInstanceID(), mesh->version(), level, field});
    }
    return field;
}

// Queues the field quad: its three corners through `transform`.
void QueueFieldQuad(Rasterizer& raster, RasterBrush brush, const MeshCoverageField& field,
                    const Matrix4x4& transform) {
    brush.texture = field.texture.get();
    brush.field = &field.raster;
    const int index = raster.AddBrush(brush);
    RasterVertex corners[3];
    for (int i = 0; i < 3; ++i) {
        const float u = i == 0 ? 0.0f : 1.0f;
        const float v = i == 2 ? 1.0f : 0.0f;
        const Vector3 p = transform.MultiplyPoint3x4(
            Vector3(field.origin.x + u * field.size.x, field.origin.y + v * field.size.y, 0));
        corners[i].x = p.x;
        corners[i].y = p.y;
        corners[i].u = u;
        corners[i].v = v;
    }
    raster.AddQuad(index, corners[0], corners[1], corners[2]);
}

// Queues a small flat mesh of one colour as one quad over its coverage field, at the level that keeps
// its edges sharp at its size on screen; false when it must keep its triangles (see FieldLevel, or no
// field).
bool DrawFromField(Rasterizer& raster, const RasterBrush& base, const std::shared_ptr<Mesh>& mesh,
                   const Matrix4x4& transform) {
    const int level = FieldLevel(base, *mesh, transform);
    if (level < 0) {
        return false;
    }
    const std::shared_ptr<const MeshCoverageField> field =
        MeshCoverageCache::For(mesh, Framebuffer::Main().FrameNumber(), level);
    if (!field) {
        return false;
    }
    QueueFieldQuad(raster, FieldBrush(base, *mesh), *field, transform);
    return true;
}

} // namespace

const Mesh* MeshRenderer::CurrentMesh() const {
    // Components, filters' meshes and meshes' triangles, their destruction included, note changes.
    const uint64_t generation = DrawnChanges::ContentGeneration();
    if (_meshFoundAt != generation) {
        _mesh = FindMesh();
        _meshFoundAt = generation;
    }
#ifndef NDEBUG
    if (_mesh != FindMesh()) {
        Log::Error("The mesh of renderer '" + GetGameObject()->name() + "' was kept stale");
        std::abort();
    }
#endif
    return _mesh;
}

const Mesh* MeshRenderer::FindMesh() const {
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

bool MeshRenderer::PlanDraw(const DrawPlanContext& context, DrawPlan& plan) const {
    // Only what was kept at this frame's content generation: computing anything here would write what
    // other renderers share (a parent's world matrix, a material's properties).
    if (_meshFoundAt != context.contentGeneration || !_mesh) {
        return false;
    }
    const Material* material = sharedMaterial().get();
    const Transform* transform = GetTransform();
    const MeshFilter* filter = _filter.Get();
    if (!material || !material->IsAlive() || !transform || !filter) {
        return false;
    }
    const Material::DrawnProperties* drawn = material->keptDrawnProperties();
    const Matrix4x4* world = transform->keptWorld();
    if (!drawn || !world) {
        return false;
    }
    const RasterBrush shading = detail::BrushOf(*material, drawn->mainTexture(), context.clip);
    plan.transform = context.toPixels * *world;
    plan.level = FieldLevel(shading, *_mesh, plan.transform);
    if (plan.level < 0) {
        return false;
    }
    plan.brush = FieldBrush(shading, *_mesh);
    plan.mesh = &filter->sharedMesh();
    return true;
}

void MeshRenderer::QueuePlanned(Rasterizer& raster, const DrawPlan& plan,
                                const DrawPlanContext& context) const {
#ifndef NDEBUG
    CheckPlan(plan, context);
#endif
    const std::shared_ptr<const MeshCoverageField> field = FieldOf(*plan.mesh, context.queue, plan.level);
    if (!field) {
        Draw(raster, context.toPixels, context.clip);
        return;
    }
    QueueFieldQuad(raster, plan.brush, *field, plan.transform);
}

#ifndef NDEBUG
void MeshRenderer::CheckPlan(const DrawPlan& plan, const DrawPlanContext& context) const {
    const Mesh* mesh = CurrentMesh();
    const Material* material = sharedMaterial().get();
    const Matrix4x4 transform = context.toPixels * GetTransform()->localToWorld();
    bool same = mesh && material && plan.mesh && plan.mesh->get() == mesh &&
                std::memcmp(transform.m.data(), plan.transform.m.data(), sizeof(float) * 16) == 0;
    if (same) {
        const RasterBrush shading =
            detail::BrushOf(*material, material->drawnProperties().mainTexture(), context.clip);
        const RasterBrush brush = FieldBrush(shading, *mesh);
        same = FieldLevel(shading, *mesh, transform) == plan.level && brush.shader == plan.brush.shader &&
               brush.texture == plan.brush.texture && brush.opacity == plan.brush.opacity &&
               std::memcmp(&brush.tint, &plan.brush.tint, sizeof brush.tint) == 0 &&
               std::memcmp(&brush.clip, &plan.brush.clip, sizeof brush.clip) == 0;
    }
    if (!same) {
        Log::Error("The drawing planned for renderer '" + GetGameObject()->name() + "' was stale");
        std::abort();
    }
}
#endif

void MeshRenderer::Draw(Rasterizer& raster, const Matrix4x4& toPixels, const PixelRect& clip) const {
    const Mesh* mesh = CurrentMesh();
    const Material* material = sharedMaterial().get();
    if (!mesh || !material || !material->IsAlive()) {
        return;
    }
    const Material::DrawnProperties& drawn = material->drawnProperties();
    const RasterBrush shading = detail::BrushOf(*material, drawn.mainTexture(), clip);
    const Matrix4x4 transform = toPixels * GetTransform()->localToWorld();
    if (DrawFromField(raster, shading, _filter.Get()->sharedMesh(), transform)) {
        return;
    }
    const int brush = raster.AddBrush(shading);
    const Vector2 scale = drawn.mainTextureScale;
    const Vector2 offset = drawn.mainTextureOffset;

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
