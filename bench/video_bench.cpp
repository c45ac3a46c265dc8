// The replay video of the largest demo picture: the covers disappear in the colouring's order over the
// replay's 3.5 seconds (0.5 s lead-in, 2 s of fills, 1 s tail) while every frame is rendered through the
// capture camera at 720 x 720 and encoded into an MP4 file, as the recorder does at 30 frames a second.
// The archives come from the build's packaged folder (target packaged_pictures).
#include "colouring/capture/ScreenCaptureManager.h"
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/picture/PictureOpener.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/video/Mp4Encoder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int Side = 720;
constexpr int FramesPerSecond = 30;
constexpr float LeadIn = 0.5f;
constexpr float Fills = 2.0f;
constexpr float Tail = 1.0f;
// (0.5 + 2 + 1) * 30 = 105 frames; the cast would drop a fraction.
constexpr int ReplayFrames = static_cast<int>((LeadIn + Fills + Tail) * FramesPerSecond);

// The opened picture with its camera and capture object. If the picture does not open, the
// constructor returns early and both pointers stay null, which the benchmark has to check. The
// harness is the first member, so it is built before the others and destroyed after them.
struct OpenPicture {
    engine::testing::EngineHarness harness;
    std::vector<std::uint8_t> bytes;
    AssetImage* image = nullptr;
    engine::Camera* camera = nullptr;
    ScreenCaptureManager capture;

    OpenPicture() {
        const std::filesystem::path archive = std::filesystem::path(VIDEO_BENCH_ARCHIVES) / "4002.archive";
        if (auto read = engine::Files::ReadAllBytes(archive)) {
            bytes = *read;
        }
        auto* holders = engine::GameObject::Create("Holders");
        holders->AddComponent<LayerImageItem>();
        holders->AddComponent<LayerSymbolItem>();
        const engine::Result<AssetImage*> opened = OpenPictureFromBytes(bytes, "4002");
        if (!opened) {
            return;
        }
        image = opened.value();
        RuntimeGameConfig::Numbers = false;
        for (LayerSymbolItem* symbol : image->GetSymbols()) {
            symbol->EnableSymbols();
        }
        camera = engine::GameObject::Create("VideoCamera")->AddComponent<engine::Camera>();
        FramePicture(*camera, *image, 1.0f);
        camera->SetEnabled(false);
    }
};

// Built on the first call and kept until the program exits, so repeated calls of the benchmark
// function do not open the picture again.
OpenPicture& Shared() {
    static OpenPicture picture;
    return picture;
}

void BM_ReplayToMp4(benchmark::State& state) {
    OpenPicture& picture = Shared();
    if (!picture.image || !picture.camera) {
        state.SkipWithError("4002.archive is missing: build the packaged_pictures target");
        return;
    }
    const auto& areas = picture.image->GetImageElements();
    // The process id keeps runs going on at the same time from writing to one file.
    const std::string path = "/tmp/video-bench-" + std::to_string(::getpid()) + ".mp4";
    int frames = 0;
    for (auto _ : state) {
        // The previous iteration ended with the areas switched off, so each replay must first
        // switch them on again.
        for (LayerImageItem* area : areas) {
            area->GetGameObject()->SetActive(true);
        }
        engine::Mp4Encoder encoder;
        if (!encoder.Open(path, Side, Side, FramesPerSecond).ok()) {
            state.SkipWithError("the encoder does not open");
            return;
        }
        // Counts the areas already switched off and carries over from frame to frame, so each area
        // is switched off once per replay.
        std::size_t hidden = 0;
        for (int frame = 0; frame < ReplayFrames; ++frame) {
            const float time = static_cast<float>(frame) / FramesPerSecond;
            // The clamp holds the share at 0 through the lead-in and at 1 through the tail. Frame
            // 45 is at 1.5 s, so the share is (1.5 - 0.5) / 2 = 0.5 and half the areas are due;
            // from frame 75 (2.5 s) on, all of them are.
            const float share = std::clamp((time - LeadIn) / Fills, 0.0f, 1.0f);
            const auto due = static_cast<std::size_t>(share * static_cast<float>(areas.size()));
            for (; hidden < due; ++hidden) {
                areas[hidden]->GetGameObject()->SetActive(false);
            }
            auto texture = picture.capture.OnScreenCaptureFromCamera(
                Side, Side, engine::TextureFormat::RGBA32, picture.camera, false);
            // The null test comes first, so the pixels are read only from a texture that exists.
            if (!texture || !encoder.AddFrame(texture->GetPixels32()).ok()) {
                state.SkipWithError("a frame was lost");
                return;
            }
            engine::Object::Destroy(texture.get());
        }
        // Finishing the file happens inside the timed loop, so it counts towards the replay's
        // time.
        benchmark::DoNotOptimize(encoder.Finish().ok());
        frames += ReplayFrames;
    }
    std::filesystem::remove(path);
    state.counters["frames"] = ReplayFrames;
    // Rate and invert together give seconds per frame: 315 frames in 6.3 s make 0.02, which the
    // console prints with a milli suffix as 20m.
    state.counters["ms_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
    state.SetLabel("goal: the 3.5 s replay in at most 3.5 s (<= 33.3 ms a frame, filmed at 30 fps); " +
                   std::to_string(areas.size()) + " areas");
}
// Three iterations film 3 * 105 = 315 frames. Wall-clock time is what the goal in the label
// compares with the replay's length.
BENCHMARK(BM_ReplayToMp4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
