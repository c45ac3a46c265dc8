/*
 * Times two kinds of drawing at 1080 x 1920: a camera rendering a dense grid of textured quads,
 * and a plain one-colour fill of the same area to set beside it. The quad benchmark builds its
 * scene once, before the timed loop, and then renders it unchanged on each pass. Both hand the
 * main framebuffer's pixels to the benchmark library so that the drawing counts as used. The fill
 * sizes that framebuffer itself, so it can run without the other.
 */
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

constexpr int Width = 1080;
constexpr int Height = 1920;
constexpr int Columns = 50;
constexpr int Rows = 60; // 3,000 quads

// A picture-like scene: a grid of 3,000 quads filling a 1080 x 1920 screen, each with its own copy of
// one of 20 pattern materials (a 64 x 64 repeat-wrapped, bilinear texture at scale 2.25, offset by the
// quad's position), as the patterns view draws a picture's areas.
struct PatternScene {
    // Declared first, so it is constructed before the scene's objects and destroyed after the
    // pattern and materials below are released.
    engine::testing::EngineHarness harness;
    Camera* camera = nullptr;
    std::shared_ptr<Texture2D> pattern;
    std::vector<std::shared_ptr<Material>> materials;

    PatternScene() {
        Screen::SetSize(Width, Height);
        pattern = Object::Create<Texture2D>(64, 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Makes a two-by-two checkerboard of 32-pixel squares: (0, 0) and (40, 40) are
                // light, (40, 0) is blue.
                const bool front = (x < 32) == (y < 32);
                pattern->SetPixel32(x, y, front ? Color32(232, 242, 253, 255) : Color32(71, 138, 209, 255));
            }
        }
        GameObject* cameraObject = GameObject::Create("camera");
        cameraObject->GetTransform()->SetPosition(Vector3(0, 0, -10));
        camera = cameraObject->AddComponent<Camera>();
        // Half the height, 960, makes one world unit one pixel, so the 21.6 x 32 unit quads tile
        // the screen exactly.
        camera->SetOrthographicSize(Height / 2.0f);
        auto quad = Object::Create<Mesh>();
        const float w = float(Width) / Columns;
        const float h = float(Height) / Rows;
        quad->SetVertices({{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}});
        quad->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        quad->SetTriangles({0, 1, 2, 2, 3, 0});
        for (int i = 0; i < 20; ++i) {
            auto material = Object::Create<Material>(Shader::Find("Coloring/Pattern"));
            material->SetColor(Color(0.5f + i * 0.02f, 0.8f, 1.0f - i * 0.03f, 1));
            material->SetMainTexture(pattern);
            material->SetMainTextureScale(Vector2(2.25f, 2.25f));
            materials.push_back(material);
        }
        for (int row = 0; row < Rows; ++row) {
            for (int column = 0; column < Columns; ++column) {
                GameObject* area = GameObject::Create("area");
                const float x = -Width / 2.0f + column * w;
                const float y = -Height / 2.0f + row * h;
                area->GetTransform()->SetPosition(Vector3(x, y, 0));
                area->AddComponent<MeshFilter>()->SetSharedMesh(quad);
                MeshRenderer* renderer = area->AddComponent<MeshRenderer>();
                auto own = Object::Create<Material>(*materials[(row * Columns + column) % materials.size()]);
                // The pattern runs on across quad borders: column 0 starts at -540 * 2.25 / 21.6 =
                // -56.25 and ends 2.25 further on, at -54, which is column 1's offset.
                own->SetMainTextureOffset(Vector2(x * 2.25f / w, y * 2.25f / h));
                renderer->SetMaterial(own);
            }
        }
    }
};

void BM_PatternFrame3000Quads(benchmark::State& state) {
    PatternScene scene;
    for (auto _ : state) {
        scene.camera->Render();
        benchmark::DoNotOptimize(Framebuffer::Main().Pixels());
    }
    state.counters["pixels"] = double(Width) * Height;
}
// CPU time is summed over the threads of the process, while wall time decides how many iterations
// run.
BENCHMARK(BM_PatternFrame3000Quads)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_ClearFramebuffer(benchmark::State& state) {
    Framebuffer& framebuffer = Framebuffer::Main();
    framebuffer.Resize(Width, Height);
    const RenderSurface surface = RenderSurface::Of(framebuffer);
    for (auto _ : state) {
        Rasterizer::Fill(surface, {0, 0, Width, Height}, Color32(49, 77, 121, 5));
        benchmark::DoNotOptimize(framebuffer.Pixels());
    }
}
BENCHMARK(BM_ClearFramebuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
