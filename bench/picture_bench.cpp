// The largest demo picture: opening it from archive bytes, one 1080 x 1920 frame in the patterns view
// against clearing the same framebuffer, a tap's sphere cast, and the process's peak memory with it
// open. The archives come from the build's packaged folder (target packaged_pictures).
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/picture/PictureOpener.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"

#include <benchmark/benchmark.h>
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
        std::string error;
        image = OpenPictureFromBytes(bytes, name, error);
        if (image == nullptr) {
            return;
        }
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
        std::string error;
        AssetImage* image = OpenPictureFromBytes(picture.bytes, "bench", error);
        benchmark::DoNotOptimize(image);
        state.PauseTiming();
        if (image != nullptr) {
            engine::Object::DestroyImmediate(image->GetGameObject());
        }
        state.ResumeTiming();
    }
    state.counters["areas"] = double(picture.image->GetImageElements().size());
    state.SetLabel(picture.name);
}
BENCHMARK(BM_OpenLargestPictureFromBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PatternsViewFrame(benchmark::State& state) {
    OpenPicture& picture = Shared();
    if (picture.camera == nullptr) {
        state.SkipWithError("no picture");
        return;
    }
    for (auto _ : state) {
        picture.camera->Render();
        benchmark::DoNotOptimize(engine::Framebuffer::Main().Pixels());
    }
    state.SetLabel(picture.name);
}
BENCHMARK(BM_PatternsViewFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_ClearFramebuffer(benchmark::State& state) {
    engine::Framebuffer& framebuffer = engine::Framebuffer::Main();
    framebuffer.Resize(Width, Height);
    const engine::RenderSurface surface = engine::RenderSurface::Of(framebuffer);
    for (auto _ : state) {
        engine::Rasterizer::Fill(surface, {0, 0, Width, Height}, engine::Color32(255, 255, 255, 255));
        benchmark::DoNotOptimize(framebuffer.Pixels());
    }
}
BENCHMARK(BM_ClearFramebuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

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
}
BENCHMARK(BM_TapSphereCast)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PeakMemoryWithPictureOpen(benchmark::State& state) {
    benchmark::DoNotOptimize(Shared().image);
    for (auto _ : state) {
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PeakMemoryWithPictureOpen)->Iterations(1);

} // namespace
