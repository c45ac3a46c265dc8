// The largest demo picture: opening it from archive bytes; frames in the patterns view while panning and
// while zooming at 1080 x 1920 and 1600 x 2560, on all render workers and on a fixed count, next to a
// streaming write of the same frame size; a tap's sphere cast and the same question to the area layer;
// this program's peak memory (the game's is bench_viewer_bench's). The archives come from the build's
// packaged folder (target packaged_pictures).
#include "bench/StreamingWrite.h"
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/picture/PictureOpener.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/platform/archive/ContentArchive.h"
#include "engine/platform/archive/ZipReader.h"
#include "engine/render/AreaLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorkers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sys/resource.h>

namespace {

constexpr int Width = 1080;
constexpr int Height = 1920;

std::vector<std::uint8_t> LargestArchive(std::string& name) {
    std::uintmax_t best = 0;
    std::filesystem::path chosen;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(PICTURE_BENCH_ARCHIVES, error)) {
        if (entry.path().extension() == ".archive" && entry.file_size(error) > best) {
            best = entry.file_size(error);
            chosen = entry.path();
        }
    }
    name = chosen.filename().string();
    auto bytes = engine::Files::ReadAllBytes(chosen);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

struct OpenPicture {
    engine::testing::EngineHarness harness;
    std::vector<std::uint8_t> bytes;
    std::string name;
    AssetImage* image = nullptr;
    engine::Camera* camera = nullptr;

    OpenPicture() {
        bytes = LargestArchive(name);
        auto* holders = engine::GameObject::Create("Holders");
        holders->AddComponent<LayerImageItem>();
        holders->AddComponent<LayerSymbolItem>();
        const engine::Result<AssetImage*> opened = OpenPictureFromBytes(bytes, name);
        if (!opened) {
            return;
        }
        image = opened.value();
        // The patterns view.
        RuntimeGameConfig::Numbers = false;
        for (LayerSymbolItem* symbol : image->GetSymbols()) {
            symbol->EnableSymbols();
        }
        engine::Screen::SetSize(Width, Height);
        engine::Framebuffer::Main().Resize(Width, Height);
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        FramePicture(*camera, *image, float(Width) / Height);
    }
};

OpenPicture& Shared() {
    static OpenPicture picture;
    return picture;
}

void BM_OpenLargestPictureFromBytes(benchmark::State& state) {
    OpenPicture& picture = Shared();
    if (picture.image == nullptr) {
        state.SkipWithError("no packaged picture archive (build packaged_pictures)");
        return;
    }
    for (auto _ : state) {
        const engine::Result<AssetImage*> opened = OpenPictureFromBytes(picture.bytes, "bench");
        AssetImage* image = opened ? opened.value() : nullptr;
        benchmark::DoNotOptimize(image);
        state.PauseTiming();
        if (image != nullptr) {
            engine::Object::DestroyImmediate(image->GetGameObject());
        }
        state.ResumeTiming();
    }
    state.counters["areas"] = double(picture.image->GetImageElements().size());
    state.SetLabel(picture.name + " goal < 150 ms");
}
BENCHMARK(BM_OpenLargestPictureFromBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same open in its phases, each a counter in milliseconds: the unzip alone, the whole archive read
// (unzip, manifest, component fields), the object tree built (textures taken from their decoders) and
// the picture set up (areas initialised, the area layer built).
void BM_OpenLargestPicturePhases(benchmark::State& state) {
    OpenPicture& picture = Shared();
    if (picture.image == nullptr) {
        state.SkipWithError("no packaged picture archive (build packaged_pictures)");
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    double unzip = 0, archive = 0, build = 0, init = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(engine::ZipReader::Read(picture.bytes));
        const auto t1 = Clock::now();
        auto loaded = engine::ContentArchive::Load(picture.bytes);
        const auto t2 = Clock::now();
        engine::GameObject* root = loaded ? loaded.value()->Build(nullptr) : nullptr;
        const auto t3 = Clock::now();
        AssetImage* image = root != nullptr ? root->GetComponent<AssetImage>() : nullptr;
        if (image == nullptr) {
            state.SkipWithError("the picture did not open");
            return;
        }
        image->SetProgressLoader([](const std::string&, auto done) { done(nullptr); });
        image->Init();
        const auto t4 = Clock::now();
        unzip += ms(t1 - t0);
        archive += ms(t2 - t1);
        build += ms(t3 - t2);
        init += ms(t4 - t3);
        state.PauseTiming();
        engine::Object::DestroyImmediate(root);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["unzip_ms"] = unzip / n;
    state.counters["archive_ms"] = archive / n;
    state.counters["build_ms"] = build / n;
    state.counters["init_ms"] = init / n;
}
BENCHMARK(BM_OpenLargestPicturePhases)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of a gesture as the camera sees it: a pan along a circle of a fifth of the view's height,
// or a zoom between the framed size and a quarter of it. Arguments: width, height, 0 pan / 1 zoom,
// worker threads besides the caller (-1: the shared workers).
void BM_PatternsViewFrame(benchmark::State& state) {
    OpenPicture& picture = Shared();
    if (picture.camera == nullptr) {
        state.SkipWithError("no picture");
        return;
    }
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const bool zoom = state.range(2) == 1;
    std::unique_ptr<engine::RenderWorkers> fixed;
    if (state.range(3) >= 0) {
        fixed = std::make_unique<engine::RenderWorkers>(static_cast<std::size_t>(state.range(3)));
        engine::RenderSystem::SetWorkers(fixed.get());
    }
    const double streamingMs = StreamingWriteMs(width, height);
    engine::Screen::SetSize(width, height);
    engine::Framebuffer::Main().Resize(width, height);
    FramePicture(*picture.camera, *picture.image, float(width) / float(height));
    engine::Transform* transform = picture.camera->GetTransform();
    const engine::Vector3 home = transform->position();
    const float size = picture.camera->orthographicSize();
    long frame = 0;
    for (auto _ : state) {
        const float phase = static_cast<float>(frame % 60) / 60.0f * 6.2831853f;
        if (zoom) {
            picture.camera->SetOrthographicSize(size * (0.625f + 0.375f * std::cos(phase)));
        } else {
            transform->SetPosition(home +
                                   engine::Vector3(std::cos(phase), std::sin(phase), 0) * (size * 0.2f));
        }
        picture.camera->Render();
        benchmark::DoNotOptimize(engine::Framebuffer::Main().Pixels());
        ++frame;
    }
    // Proof of what was drawn: renderers enabled, and areas the layer drew in their place.
    int claimed = 0;
    for (const engine::Renderer* renderer : engine::Renderer::All()) {
        claimed += renderer->areaLayer() && renderer->areaLayer()->Claims(*renderer);
    }
    state.counters["renderers"] = double(engine::Renderer::All().size());
    state.counters["layer_areas"] = claimed;
    state.counters["stream_ms"] = streamingMs;
    transform->SetPosition(home);
    picture.camera->SetOrthographicSize(size);
    engine::RenderSystem::SetWorkers(nullptr);
    char goal[32];
    std::snprintf(goal, sizeof goal, " goal < %.2f ms", FrameGoalMs(width, height, streamingMs));
    state.SetLabel(picture.name + (zoom ? " zoom" : " pan") + goal);
}
BENCHMARK(BM_PatternsViewFrame)
    ->ArgNames({"w", "h", "zoom", "threads"})
    ->Args({1080, 1920, 0, -1})
    ->Args({1080, 1920, 1, -1})
    ->Args({1600, 2560, 0, -1})
    ->Args({1600, 2560, 1, -1})
    ->Args({1080, 1920, 0, 3})
    ->Args({1080, 1920, 1, 3})
    ->Args({1600, 2560, 0, 3})
    ->Args({1600, 2560, 1, 3})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The peer: writing every pixel of a frame of the same size once.
void BM_StreamingWrite(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    engine::Framebuffer& framebuffer = engine::Framebuffer::Main();
    framebuffer.Resize(width, height);
    const engine::RenderSurface surface = engine::RenderSurface::Of(framebuffer);
    for (auto _ : state) {
        engine::Rasterizer::Fill(surface, {0, 0, width, height}, engine::Color32(255, 255, 255, 255));
        benchmark::DoNotOptimize(framebuffer.Pixels());
    }
}
BENCHMARK(BM_StreamingWrite)
    ->Args({1080, 1920})
    ->Args({1600, 2560})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_TapSphereCast(benchmark::State& state) {
    OpenPicture& picture = Shared();
    if (picture.camera == nullptr) {
        state.SkipWithError("no picture");
        return;
    }
    const engine::Vector3 origin =
        picture.camera->ScreenToWorldPoint({Width * 0.5f, Height * 0.5f, picture.camera->nearClipPlane()});
    const engine::Vector3 direction = picture.camera->GetGameObject()->GetTransform()->forward();
    std::size_t hits = 0;
    for (auto _ : state) {
        auto found = engine::Physics::SphereCastAll(origin, 0.05f, direction,
                                                    float(picture.image->MaxLayerNumber), 1 << 0);
        hits = found.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits"] = double(hits);
    state.SetLabel("goal < 20 us");
}
BENCHMARK(BM_TapSphereCast)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same question answered from the area layer's id image: every area within the radius, nearest
// first.
void BM_TapAreaLayer(benchmark::State& state) {
    OpenPicture& picture = Shared();
    engine::AreaLayer* layer =
        picture.image ? picture.image->GetGameObject()->GetComponentInChildren<engine::AreaLayer>(true)
                      : nullptr;
    if (picture.camera == nullptr || layer == nullptr) {
        state.SkipWithError("no picture or no area layer");
        return;
    }
    const engine::Vector3 world =
        picture.camera->ScreenToWorldPoint({Width * 0.5f, Height * 0.5f, picture.camera->nearClipPlane()});
    const engine::Vector3 local = layer->GetTransform()->InverseTransformPoint(world);
    std::size_t hits = 0;
    for (auto _ : state) {
        auto found = layer->MembersWithin({local.x, local.y}, 0.05f);
        hits = found.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits"] = double(hits);
    state.SetLabel("goal < 20 us");
}
BENCHMARK(BM_TapAreaLayer)->Unit(benchmark::kMicrosecond)->UseRealTime();

// This program's own peak after the cases before it (repeated opens, frames on several thread counts):
// not what the game holds, which bench_viewer_bench measures in a game process of its own.
void BM_PeakMemoryWithPictureOpen(benchmark::State& state) {
    benchmark::DoNotOptimize(Shared().image);
    for (auto _ : state) {
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
    state.SetLabel("this program; the game's figure: bench_viewer_bench");
}
BENCHMARK(BM_PeakMemoryWithPictureOpen)->Iterations(1);

} // namespace
