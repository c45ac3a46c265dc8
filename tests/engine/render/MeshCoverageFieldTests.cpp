// Small flat meshes of one colour drawn as one quad over a cached coverage field, against their exact
// coverage: the same meshes drawn as triangles (through a white texture, which keeps them on the
// triangle path) eight times larger and averaged.
#include "engine/base/Matrix4x4.h"
#include "engine/base/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCoverageCache.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorkers.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/InkComparison.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

using namespace engine;
using engine::testing::InkComparison;

namespace {

constexpr int Width = 96;
constexpr int Height = 80;
const Color32 Paper(235, 225, 200, 255);

// Rings (an outer and an inner polygon of `sides` corners, one unit high) side by side: a glyph with a
// hole, and two of them as a two-digit label.
std::shared_ptr<Mesh> Rings(int count, int sides = 14) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int ring = 0; ring < count; ++ring) {
        const int base = static_cast<int>(vertices.size());
        for (int i = 0; i < sides; ++i) {
            const float angle = 2 * std::numbers::pi_v<float> * i / sides + 0.3f;
            const float cx = ring * 0.75f, c = std::cos(angle), s = std::sin(angle);
            vertices.push_back({cx + 0.33f * c, 0.5f * s, 0});
            vertices.push_back({cx + 0.17f * c, 0.3f * s, 0});
        }
        for (int i = 0; i < sides; ++i) {
            const int o0 = base + 2 * i, i0 = o0 + 1;
            const int o1 = base + 2 * ((i + 1) % sides), i1 = o1 + 1;
            triangles.insert(triangles.end(), {o0, o1, i1, o0, i1, i0});
        }
    }
    auto mesh = Object::Create<Mesh>();
    mesh->SetVertices(std::move(vertices));
    EXPECT_TRUE(mesh->SetTriangles(std::move(triangles)));
    return mesh;
}

struct Scene {
    engine::testing::EngineHarness harness;
    std::shared_ptr<Material> flat = Object::Create<Material>(Shader::Get(ShaderKind::SpritesDefault));
    std::shared_ptr<Material> textured = Object::Create<Material>(Shader::Get(ShaderKind::SpritesDefault));
    MeshRenderer* renderer = nullptr;
    int queued = 0;

    explicit Scene(std::shared_ptr<Mesh> mesh) {
        MeshCoverageCache::Clear();
        flat->SetColor(Color(0.25f, 0.25f, 0.25f, 1.0f));
        textured->SetColor(Color(0.25f, 0.25f, 0.25f, 1.0f));
        auto white = Object::Create<Texture2D>(1, 1);
        white->SetPixel32(0, 0, Color32(255, 255, 255, 255));
        textured->SetMainTexture(white);
        GameObject* object = GameObject::Create("label");
        object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        renderer = object->AddComponent<MeshRenderer>();
    }

    // The mesh drawn at `pixelsPerUnit` with its origin at `(x, y)`; `queued` counts the items.
    // Drawn `factor` times larger and averaged back for `factor` > 1: the exact coverage.
    // `degrees` turns it about its origin.
    std::vector<Color32> Draw(const std::shared_ptr<Material>& material, float pixelsPerUnit, float x,
                              float y, int factor = 1, float degrees = 0) {
        renderer->SetSharedMaterial(material);
        std::vector<Color32> pixels(static_cast<size_t>(Width * Height * factor * factor), Paper);
        Rasterizer raster;
        raster.Begin(RenderSurface{pixels.data(), Width * factor, Height * factor, false});
        const float scale = pixelsPerUnit * factor;
        renderer->Draw(raster,
                       Matrix4x4::Translate({x * factor, y * factor, 0}) *
                           Matrix4x4::Rotate(Quaternion::Euler(0, 0, degrees)) *
                           Matrix4x4::Scale({scale, scale, 1}),
                       PixelRect{0, 0, Width * factor, Height * factor});
        queued = raster.triangleCount();
        RenderWorkers workers(2);
        raster.Flush(workers);
        return InkComparison::BoxFiltered(pixels, Width, Height, factor);
    }
};

InkComparison Compare(const std::vector<Color32>& drawn, const std::vector<Color32>& reference) {
    return InkComparison::Of(drawn, reference, Width, Height, Paper);
}

TEST(MeshCoverageField, DrawsRingsAsTheirExactCoverageAtSeveralSizesAndOffsets) {
    struct Case {
        int rings;
        float pixelsPerUnit;
    };
    // From a few pixels high to the largest size the first level is used at (72 px a unit for one ring,
    // 48 for two), then magnified into the finer levels (partly off the canvas).
    const Case cases[] = {{1, 6},   {1, 13}, {1, 25}, {1, 47}, {1, 71}, {1, 90},
                          {1, 200}, {2, 9},  {2, 20}, {2, 47}, {2, 90}, {2, 150}};
    const float offsets[] = {0.0f, 0.25f, 0.5f, 0.8f};
    for (const Case& c : cases) {
        for (const float offset : offsets) {
            SCOPED_TRACE(::testing::Message()
                         << c.rings << " rings at " << c.pixelsPerUnit << " px, +" << offset);
            Scene scene(Rings(c.rings));
            const float x = 20 + offset, y = Height / 2.0f + offset * 0.5f;
            // The triangles drawn eight times larger and averaged.
            const auto exact = scene.Draw(scene.textured, c.pixelsPerUnit, x, y, 8);
            EXPECT_GT(scene.queued, 1);
            const auto field = scene.Draw(scene.flat, c.pixelsPerUnit, x, y);
            EXPECT_EQ(scene.queued, 1);
            const InkComparison d = Compare(field, exact);
            EXPECT_GT(d.inkPixels, 0);
            EXPECT_LE(d.largest, 40);
            EXPECT_LE(d.far, 2 + d.inkPixels / 400);
            EXPECT_NEAR(d.amount, d.referenceAmount, 0.03 * d.referenceAmount);
            EXPECT_NEAR(d.centreShiftX, 0, 0.1);
            EXPECT_NEAR(d.centreShiftY, 0, 0.1);
        }
    }
}

TEST(MeshCoverageField, DrawsTurnedRingsAsTheirExactCoverage) {
    // Turned, the field's rows no longer run along the screen's: each pixel samples its own texels.
    const float angles[] = {15, 90, 200};
    for (const float degrees : angles) {
        for (const float pixelsPerUnit : {9.0f, 30.0f}) {
            SCOPED_TRACE(::testing::Message() << degrees << " degrees at " << pixelsPerUnit << " px");
            Scene scene(Rings(2));
            const float x = 40.3f, y = Height / 2.0f + 0.2f;
            const auto exact = scene.Draw(scene.textured, pixelsPerUnit, x, y, 8, degrees);
            const auto field = scene.Draw(scene.flat, pixelsPerUnit, x, y, 1, degrees);
            EXPECT_EQ(scene.queued, 1);
            const InkComparison d = Compare(field, exact);
            EXPECT_GT(d.inkPixels, 0);
            EXPECT_LE(d.largest, 40);
            EXPECT_LE(d.far, 2 + d.inkPixels / 400);
            EXPECT_NEAR(d.amount, d.referenceAmount, 0.03 * d.referenceAmount);
            EXPECT_NEAR(d.centreShiftX, 0, 0.1);
            EXPECT_NEAR(d.centreShiftY, 0, 0.1);
        }
    }
}

// The largest size (pixels a unit) a field is drawn at for `mesh`: its finest level's.
float LargestFieldSize(const Mesh& mesh) {
    return MeshCoverageField::TexelsPerUnitFor(mesh.bounds(), MeshCoverageField::MaxLevel) *
           MeshCoverageField::MaxMagnification;
}

TEST(MeshCoverageField, KeepsTheTrianglesWhereAFieldWouldNotLookTheSame) {
    auto rings = Rings(1);
    const int triangles = static_cast<int>(rings->triangles().size() / 3);
    const float largest = LargestFieldSize(*rings);
    Scene scene(rings);
    scene.Draw(scene.flat, largest * 0.98f, 40, 40);
    EXPECT_EQ(scene.queued, 1) << "small on screen";
    scene.Draw(scene.flat, largest * 1.02f, 40, 40);
    EXPECT_EQ(scene.queued, triangles) << "magnified past the field's sharpness";
    scene.Draw(scene.textured, 10, 40, 40);
    EXPECT_EQ(scene.queued, triangles) << "textured";

    auto tinted = Rings(1);
    ASSERT_TRUE(
        tinted->SetColors32(std::vector<Color32>(tinted->vertices().size(), Color32(255, 0, 0, 255))));
    Scene oneColour(tinted);
    const auto exact = oneColour.Draw(oneColour.textured, 20, 40, 40, 8);
    const auto asField = oneColour.Draw(oneColour.flat, 20, 40, 40);
    EXPECT_EQ(oneColour.queued, 1) << "one vertex colour tints the field";
    const InkComparison tintedInk = Compare(asField, exact);
    EXPECT_LE(tintedInk.largest, 40);
    EXPECT_NEAR(tintedInk.amount, tintedInk.referenceAmount, 0.03 * tintedInk.referenceAmount);

    auto colours = std::vector<Color32>(tinted->vertices().size(), Color32(255, 0, 0, 255));
    colours[3] = Color32(0, 0, 255, 255);
    ASSERT_TRUE(tinted->SetColors32(colours));
    oneColour.Draw(oneColour.flat, 20, 40, 40);
    EXPECT_EQ(oneColour.queued, triangles) << "vertex colours that differ";

    auto raised = Rings(1);
    auto vertices = raised->vertices();
    vertices[0].z = 0.5f;
    raised->SetVertices(vertices);
    ASSERT_TRUE(raised->SetTriangles(rings->triangles()));
    Scene notFlat(raised);
    notFlat.Draw(notFlat.flat, 20, 40, 40);
    EXPECT_EQ(notFlat.queued, triangles) << "not flat";

    auto square = Object::Create<Mesh>();
    square->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    ASSERT_TRUE(square->SetTriangles({0, 1, 2, 2, 3, 0}));
    Scene few(square);
    few.Draw(few.flat, 20, 40, 40);
    EXPECT_EQ(few.queued, 2) << "too few triangles to pay";
}

TEST(MeshCoverageField, KeepsOneFieldPerMeshVersionAndReleasesItWhenTheMeshChangesOrEnds) {
    engine::testing::EngineHarness harness;
    MeshCoverageCache::Clear();
    auto mesh = Rings(1);
    uint64_t frame = Framebuffer::Main().FrameNumber();
    const auto first = MeshCoverageCache::For(mesh, frame);
    ASSERT_TRUE(first);
    const uint64_t version = first->texture->pixelsVersion();
    // The rasteriser samples a field clamped and reads its rows 16 bytes at a time: its two outer rings
    // of texels hold nothing, and its bytes go on past the last texel.
    const RasterField& bytes = first->raster;
    ASSERT_EQ(bytes.texels, first->alpha.data());
    ASSERT_GE(first->alpha.size(), static_cast<size_t>(bytes.width * bytes.height + 16));
    for (int y = 0; y < bytes.height; ++y) {
        for (int x = 0; x < bytes.width; ++x) {
            const bool ring = std::min({x, y, bytes.width - 1 - x, bytes.height - 1 - y}) < 2;
            const uint8_t alpha = bytes.texels[static_cast<size_t>(y) * bytes.width + x];
            EXPECT_EQ(alpha, first->texture->GetPixel32(x, y).a);
            if (ring) {
                EXPECT_EQ(alpha, 0) << x << ", " << y;
            }
        }
    }
    const auto again = MeshCoverageCache::For(mesh, ++frame);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->texture->pixelsVersion(), version) << "an unchanged frame must compare equal";

    // A finer level is a field of its own, twice the resolution, kept beside the first.
    const auto finer = MeshCoverageCache::For(mesh, frame, 1);
    ASSERT_TRUE(finer);
    EXPECT_NE(finer, first);
    EXPECT_EQ(finer->level, 1);
    EXPECT_FLOAT_EQ(finer->texelsPerUnit, 2 * first->texelsPerUnit);
    EXPECT_EQ(MeshCoverageCache::For(mesh, ++frame, 1), finer);
    EXPECT_EQ(MeshCoverageCache::For(mesh, frame), first);
    EXPECT_EQ(MeshCoverageCache::Size(), 2u);
    // The texture is held as one alpha a texel beside the field's bytes.
    EXPECT_TRUE(finer->texture->InkAlpha());
    const size_t fieldBytes = first->HeldBytes() + finer->HeldBytes();
    EXPECT_GE(fieldBytes, 2u * (first->alpha.size() + finer->alpha.size()) - 32);
    EXPECT_GE(MeshCoverageCache::HeldBytes(), fieldBytes);
    EXPECT_LT(MeshCoverageCache::HeldBytes(), fieldBytes + 1024);

    // Changed: the same vertices moved half a unit to the right.
    auto vertices = mesh->vertices();
    for (Vector3& v : vertices) {
        v.x += 0.5f;
    }
    mesh->SetVertices(vertices);
    ASSERT_TRUE(mesh->SetTriangles(Rings(1)->triangles()));
    const auto changed = MeshCoverageCache::For(mesh, ++frame);
    ASSERT_TRUE(changed);
    EXPECT_NE(changed, first);
    EXPECT_NE(changed->texture->pixelsVersion(), version);
    EXPECT_NEAR(changed->origin.x, first->origin.x + 0.5f, 1e-4f);
    const auto two = Rings(2);
    MeshCoverageCache::For(two, ++frame);
    EXPECT_EQ(MeshCoverageCache::Size(), 2u) << "the old version's field is released";

    Object::DestroyImmediate(mesh.get());
    EXPECT_FALSE(MeshCoverageCache::For(mesh, ++frame));
    const auto three = Rings(3);
    MeshCoverageCache::For(three, ++frame);
    EXPECT_EQ(MeshCoverageCache::Size(), 2u) << "the destroyed mesh's field is released";
}

TEST(MeshCoverageField, NeverReleasesAFieldQueuedInTheSameFrame) {
    engine::testing::EngineHarness harness;
    MeshCoverageCache::Clear();
    const uint64_t frame = Framebuffer::Main().FrameNumber();
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::weak_ptr<const MeshCoverageField>> queued;
    for (size_t i = 0; i < MeshCoverageCache::Capacity + 3; ++i) {
        meshes.push_back(Rings(1));
        auto field = MeshCoverageCache::For(meshes.back(), frame);
        EXPECT_EQ(field != nullptr, i < MeshCoverageCache::Capacity) << i;
        queued.push_back(field);
    }
    for (size_t i = 0; i < MeshCoverageCache::Capacity; ++i) {
        EXPECT_FALSE(queued[i].expired()) << i;
    }
    // The next frame may take the least recently drawn slot.
    EXPECT_TRUE(MeshCoverageCache::For(meshes.back(), frame + 1));
    EXPECT_EQ(MeshCoverageCache::Size(), MeshCoverageCache::Capacity);
}

// Labels queued by a camera (their matrices and checks worked out on the render workers) against each
// renderer's own Draw into a queue of its own: the same pixels bit for bit on one worker and on eight,
// also once the camera panned and zoomed (its kept candidates) and when some labels' parent moved with it.
// Every fifth label is textured, so it keeps its triangles and is queued by Draw among the planned ones.
TEST(MeshCoverageField, LabelsQueuedByACameraMatchTheirOwnDrawsOnAnyWorkerCount) {
    engine::testing::EngineHarness harness;
    MeshCoverageCache::Clear();
    constexpr int W = 160, H = 120;
    auto target = Object::Create<RenderTexture>(W, H);
    auto reference = Object::Create<RenderTexture>(W, H);
    GameObject* eye = GameObject::Create("camera");
    eye->GetTransform()->SetPosition(Vector3(0, 0, -10));
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetOrthographicSize(H / 2.0f);
    camera->SetTargetTexture(target);
    camera->SetBackgroundColor(Color::Black());
    auto flat = Object::Create<Material>(Shader::Get(ShaderKind::SpritesDefault));
    flat->SetColor(Color(0.9f, 0.8f, 0.3f, 1.0f));
    auto textured = Object::Create<Material>(Shader::Get(ShaderKind::SpritesDefault));
    auto white = Object::Create<Texture2D>(1, 1);
    white->SetPixel32(0, 0, Color32(255, 255, 255, 255));
    textured->SetMainTexture(white);
    const std::shared_ptr<Mesh> mesh = Rings(2);
    GameObject* moved = GameObject::Create("moved");
    std::vector<const MeshRenderer*> labels;
    for (int i = 0; i < 300; ++i) {
        GameObject* object = GameObject::Create("label");
        if (i % 2 == 1) {
            object->GetTransform()->SetParent(moved->GetTransform());
        }
        object->GetTransform()->SetLocalPosition({-76.3f + (i % 20) * 8.1f, -55.7f + (i / 20) * 7.3f, 0});
        object->GetTransform()->SetLocalScale({9.5f, 9.5f, 1});
        object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(i % 5 == 0 ? textured : flat);
        labels.push_back(renderer);
    }
    const std::function<void()> changes[] = {
        [] {},
        [&] { eye->GetTransform()->SetPosition(Vector3(3.25f, -1.5f, -10)); },
        [&] { camera->SetOrthographicSize(H / 2.0f * 0.83f); },
        [&] {
            moved->GetTransform()->SetPosition(Vector3(2.5f, 3.75f, 0));
            eye->GetTransform()->SetPosition(Vector3(-4.5f, 2, -10));
        },
    };
    RenderWorkers one(1), eight(8);
    for (RenderWorkers* workers : {&one, &eight}) {
        RenderSystem::SetWorkers(workers);
        eye->GetTransform()->SetPosition(Vector3(0, 0, -10));
        camera->SetOrthographicSize(H / 2.0f);
        moved->GetTransform()->SetPosition(Vector3(0, 0, 0));
        for (size_t step = 0; step < std::size(changes); ++step) {
            changes[step]();
            camera->Render();
            Rasterizer raster;
            raster.Begin(RenderSurface::Of(*reference));
            raster.AddFill({0, 0, W, H}, Color32(Color::Black()));
            for (const MeshRenderer* label : labels) {
                label->Draw(raster, camera->worldToPixelMatrix(), {0, 0, W, H});
            }
            raster.Flush(*workers);
            const Color32* drawn = target->PixelData();
            const Color32* expected = reference->PixelData();
            int differing = 0, inked = 0;
            for (int p = 0; p < W * H; ++p) {
                differing += drawn[p] != expected[p];
                inked += expected[p] != Color32(Color::Black());
            }
            EXPECT_EQ(differing, 0) << "step " << step << " on " << workers->threadCount() << " workers";
            EXPECT_GT(inked, W * H / 10) << "step " << step;
        }
    }
    RenderSystem::SetWorkers(nullptr);
}

} // namespace
