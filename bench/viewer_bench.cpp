// The colouring screen as the game runs it (start-up, scene, services, the real picture camera and
// interface, cameras and canvases drawn into the framebuffer): the time from SceneLoader::LoadViewer to
// a screen ready to colour; the frame time while the largest demo picture is panned with the mouse and,
// separately, zoomed with the wheel, at 1080 x 1920 and 1600 x 2560, each beside a streaming write of
// the frame's size and its goal; an idle frame; the peak memory of a game process that opens the picture
// and pans and zooms it, with what the large pieces are. Needs the packaged demo pictures (the app's
// game_packaged target builds them).
#include "app/GameSetup.h"
#include "app/StartupPicture.h"
#include "bench/ProcessMemory.h"
#include "bench/StreamingWrite.h"
#include "colouring/camera/ViewerCameraManager.h"
#include "colouring/viewer/ViewerManager.h"
#include "colouring/viewer/ViewerScene.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigLoader.h"
#include "core/content/DatabaseManager.h"
#include "core/debug/DebugModeManager.h"
#include "core/firebase/FirebaseManager.h"
#include "core/firebase/RemoteConfigManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/AppLifecycleManager.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/AreaLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCoverageCache.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorkers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/ServiceJournal.h"
#include "engine/tasks/Time.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITexture.h"
#include "gallery/UISplashScreen.h"
#include "tests/core/GameStateReset.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The largest demo picture: 3,490 areas in 10 colours.
const std::string LargestPicture = "4002";
constexpr int FrameLimit = 1000000;

void ResetGameState() {
    StartupPicture::Reset();
    ResetGameRunState();
}

// The game started in this process on a fresh data folder, offline, rendering like the window does.
class BenchGame {
public:
    BenchGame(int width, int height, const std::string& picture) {
        _data = fs::temp_directory_path() / ("viewer-bench-" + std::to_string(std::random_device()()));
        ResetGameState();
        engine::ServiceJournal::SetFileOutputEnabled(false);
        engine::AdMediationService::Shared().SetInitializeLatency(std::chrono::milliseconds(0));
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        engine::Screen::SetSize(width, height);
        engine::RenderSystem::Install();
        engine::UISystem::SetDrawToMainFramebuffer(true);
        CommandLineOptions options;
        options.dataFolder = _data.string();
        options.headless = true;
        options.picture = picture;
        setup = SetUpGame(options);
        engine::SceneManager::LoadSceneAsync(setup.startScene);
    }
    ~BenchGame() {
        harness.Quit();
        ResetGameState();
        std::error_code ignored;
        fs::remove_all(_data, ignored);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }
    std::string SceneName(GameEnums::Scenes scene) const { return *setup.gameConfig->Scenes.Find(scene); }

    engine::testing::EngineHarness harness;
    GameSetup setup;

private:
    fs::path _data;
};

// Waits, outside any timing, for the start-up to open the picture, at most 60 frames a second as the
// window's pacer runs them: unpaced, idle frames (which draw nothing) run game time far ahead of the
// file work on other threads, and the game's own time-outs end the load.
bool WaitPacedUntil(BenchGame& game, const std::function<bool()>& ready) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    while (!ready()) {
        if (Clock::now() - start > std::chrono::minutes(3)) {
            return false;
        }
        const auto frame = Clock::now();
        game.harness.RunFrames(1);
        std::this_thread::sleep_until(frame + std::chrono::microseconds(16667));
    }
    return true;
}

void BM_LoadViewerToColourReady(benchmark::State& state) {
    BenchGame game(540, 960, "");
    const std::string list = game.SceneName(GameEnums::Scenes::ProjectList);
    if (!game.harness.RunUntil([&] { return game.ActiveScene() == list; }, FrameLimit)) {
        state.SkipWithError("the start-up did not open the picture list");
        return;
    }
    double frames = 0;
    for (auto _ : state) {
        const int start = engine::Time::frameCount();
        SceneLoader::Instance().LoadViewer(LargestPicture, false, false);
        if (!game.harness.RunUntil([] { return ViewerColourReady(); }, FrameLimit)) {
            state.SkipWithError("the picture did not become ready to colour");
            return;
        }
        frames += engine::Time::frameCount() - start;
        state.PauseTiming();
        game.harness.RunFrames(30);
        SceneLoader::Instance().LoadScene(GameEnums::Scenes::ProjectList);
        game.harness.RunUntil([&] { return game.ActiveScene() == list; }, FrameLimit);
        state.ResumeTiming();
    }
    // Frames the load takes: at 60 frames a second on a device, the screen is ready no sooner than
    // frames / 60 seconds after the tap, however fast the processor.
    state.counters["frames"] = benchmark::Counter(frames / static_cast<double>(state.iterations()));
    state.SetLabel("goal < 300 ms");
}
BENCHMARK(BM_LoadViewerToColourReady)->Unit(benchmark::kMillisecond)->Iterations(5);

// The game at `width` x `height` with the largest picture open, ready to colour, the intro and the
// splash over; null (and the state skipped) when it did not get there.
engine::Camera* ReadyPictureCamera(benchmark::State& state, BenchGame& game) {
    if (!WaitPacedUntil(game, [] { return ViewerColourReady(); })) {
        state.SkipWithError("the picture did not become ready to colour");
        return nullptr;
    }
    game.harness.RunFrames(240);
    engine::Camera* camera = CurrentViewerScene().pictureCamera.Get();
    if (!camera) {
        state.SkipWithError("no picture camera");
    }
    return camera;
}

// Four wheel steps into the picture about `centre`: at the framed size (the zoom's upper clamp) a drag
// does not move the camera, and a pan there measures idle frames.
void ZoomIntoPicture(BenchGame& game, engine::Vector2 centre) {
    for (int step = 0; step < 4; ++step) {
        engine::InputFeed::SetMouse(centre);
        engine::InputFeed::AddScroll({0.0f, 1.0f});
        game.harness.RunFrames(1);
    }
    game.harness.RunFrames(60);
}

// Frame `frame` of a pan: the mouse dragged along a circle of `radius` about `centre`, 60 frames a
// turn, let go and pressed again at the end of each turn.
void PanFrame(BenchGame& game, engine::Vector2 centre, float radius, long frame) {
    const long phase = frame % 60;
    const float angle = static_cast<float>(phase) / 60.0f * 6.2831853f;
    engine::InputFeed::SetMouse({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    engine::InputFeed::SetMouseButton(0, phase < 59);
    game.harness.RunFrames(1);
}

// Frame `frame` of a zoom: quarter wheel steps about `centre`, 30 frames in, then 30 out.
void ZoomFrame(BenchGame& game, engine::Vector2 centre, long frame) {
    engine::InputFeed::SetMouse(centre);
    engine::InputFeed::AddScroll({0.0f, frame % 60 < 30 ? 0.25f : -0.25f});
    game.harness.RunFrames(1);
}

// What the gesture did to the camera and the figures to judge the frame by: the ranges of its size and
// position, the streaming write of the frame's size and the goal.
struct CameraSpan {
    float minSize = 1e9f, maxSize = -1e9f, minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    void Add(const engine::Camera& camera) {
        const engine::Vector3 at = camera.GetTransform()->position();
        minSize = std::min(minSize, camera.orthographicSize());
        maxSize = std::max(maxSize, camera.orthographicSize());
        minX = std::min(minX, at.x);
        maxX = std::max(maxX, at.x);
        minY = std::min(minY, at.y);
        maxY = std::max(maxY, at.y);
    }
    void Report(benchmark::State& state, int width, int height, double streamingMs) const {
        state.counters["size_min"] = minSize;
        state.counters["size_max"] = maxSize;
        state.counters["x_span"] = maxX - minX;
        state.counters["y_span"] = maxY - minY;
        state.counters["stream_ms"] = streamingMs;
        // The interface kept between frames (laid over the moving picture instead of painted again).
        state.counters["ui_layer_MiB"] =
            static_cast<double>(engine::UISystem::KeptLayerBytes()) / (1024.0 * 1024.0);
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        char label[96];
        const double goal = FrameGoalMs(width, height, streamingMs);
        std::snprintf(label, sizeof label, "goal < %.2f ms, serial < %.2f ms", goal, goal / 4);
        state.SetLabel(label);
    }
};

// The main thread's time outside the render workers' parallel sections: the part of a frame that no
// number of workers shortens (goal: under a quarter of the frame's goal, 1 ms at 1080 x 1920).
class SerialShare {
public:
    void Frame(const std::function<void()>& frame) {
        const auto start = std::chrono::steady_clock::now();
        const auto parallelBefore = engine::RenderWorkers::ParallelTime();
        const auto cpuStart = engine::RenderWorkers::ThreadCpuTime();
        const auto parallelCpuBefore = engine::RenderWorkers::ParallelCallerCpuTime();
        frame();
        _parallelCpu += engine::RenderWorkers::ParallelCallerCpuTime() - parallelCpuBefore;
        _cpu += engine::RenderWorkers::ThreadCpuTime() - cpuStart;
        _parallel += engine::RenderWorkers::ParallelTime() - parallelBefore;
        _total += std::chrono::steady_clock::now() - start;
        ++_frames;
    }
    void Report(benchmark::State& state) const {
        const auto serial = std::chrono::duration<double, std::milli>(_total - _parallel);
        const auto serialCpu = std::chrono::duration<double, std::milli>(_cpu - _parallelCpu);
        const double frames = static_cast<double>(std::max(_frames, 1L));
        state.counters["serial_ms"] = serial.count() / frames;
        // The main thread's processor time outside them: the same work, without the waits for a
        // processor on a busy machine.
        state.counters["serial_cpu_ms"] = serialCpu.count() / frames;
    }

private:
    std::chrono::steady_clock::duration _total{};
    std::chrono::nanoseconds _parallel{};
    std::chrono::nanoseconds _cpu{};
    std::chrono::nanoseconds _parallelCpu{};
    long _frames = 0;
};

// Runs `step(frame)` as the benchmark's frames and reports the camera's span and the serial share beside
// the streaming write of the frame's size.
void MeasureFrames(benchmark::State& state, engine::Camera& camera, int width, int height,
                   const std::function<void(long)>& step) {
    const double streamingMs = StreamingWriteMs(width, height);
    CameraSpan span;
    SerialShare serial;
    const engine::UISystem::OverlayCounts uiBefore = engine::UISystem::Counts();
    long frame = 0;
    for (auto _ : state) {
        serial.Frame([&] { step(frame); });
        span.Add(camera);
        ++frame;
    }
    span.Report(state, width, height, streamingMs);
    serial.Report(state);
    // What the interface did: commands that changed from frame to frame, and frames that painted it
    // (into the kept layer or directly) rather than only laying the kept layer over.
    const engine::UISystem::OverlayCounts uiAfter = engine::UISystem::Counts();
    const double uiFrames = static_cast<double>(std::max<uint64_t>(uiAfter.frames - uiBefore.frames, 1));
    state.counters["ui_changed_per_frame"] =
        static_cast<double>(uiAfter.changedCommands - uiBefore.changedCommands) / uiFrames;
    state.counters["ui_painted_per_frame"] =
        static_cast<double>(uiAfter.layerPaints - uiBefore.layerPaints + uiAfter.directPaints -
                            uiBefore.directPaints) /
        uiFrames;
}

// One frame of a pan along a circle of a fifth of the screen's width, four wheel steps into the picture.
void BM_ViewerFramePan(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    BenchGame game(width, height, LargestPicture);
    engine::Camera* camera = ReadyPictureCamera(state, game);
    if (!camera) {
        return;
    }
    const engine::Vector2 centre{width * 0.5f, height * 0.55f};
    ZoomIntoPicture(game, centre);
    const float radius = width * 0.2f;
    MeasureFrames(state, *camera, width, height, [&](long frame) { PanFrame(game, centre, radius, frame); });
    engine::InputFeed::SetMouseButton(0, false);
}
BENCHMARK(BM_ViewerFramePan)
    ->Args({1080, 1920})
    ->Args({1600, 2560})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0)
    ->UseRealTime();

// One frame of a zoom about the screen's centre (quarter steps: whole steps reach the closest zoom in
// ten and the frames after it would change nothing).
void BM_ViewerFrameZoom(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    BenchGame game(width, height, LargestPicture);
    engine::Camera* camera = ReadyPictureCamera(state, game);
    if (!camera) {
        return;
    }
    const engine::Vector2 centre{width * 0.5f, height * 0.55f};
    MeasureFrames(state, *camera, width, height, [&](long frame) { ZoomFrame(game, centre, frame); });
}
BENCHMARK(BM_ViewerFrameZoom)
    ->Args({1080, 1920})
    ->Args({1600, 2560})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0)
    ->UseRealTime();

// A frame with no input once the screen has settled: nothing changed, so nothing may be drawn or
// presented (the framebuffer counts no new frame). drawn_per_frame must be 0.
void BM_ViewerIdleFrame(benchmark::State& state) {
    BenchGame game(1080, 1920, LargestPicture);
    if (!WaitPacedUntil(game, [] { return ViewerColourReady(); })) {
        state.SkipWithError("the picture did not become ready to colour");
        return;
    }
    // The intro, the splash and every animation end.
    game.harness.RunFrames(600);
    const uint64_t before = engine::Framebuffer::Main().FrameNumber();
    for (auto _ : state) {
        game.harness.RunFrames(1);
    }
    const double drawn = static_cast<double>(engine::Framebuffer::Main().FrameNumber() - before);
    state.counters["drawn_per_frame"] = drawn / static_cast<double>(state.iterations());
    state.SetLabel("goal: draws nothing");
}
BENCHMARK(BM_ViewerIdleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

// The memory case runs the game in a process of its own: this program again, with this variable naming
// the file for its figures, so that nothing the other cases did counts.
const char* const MemoryChildVariable = "VIEWER_BENCH_MEMORY_FIGURES";

// The large pieces the game holds with the picture open, in bytes by name: each texture of 1 MiB or
// more (by its name and size) and the smaller ones together, the meshes, the colliders' copies, the area
// layers' id images, the framebuffer.
void AddHeldPieces(Figures& figures) {
    std::set<const engine::Texture*> textures;
    std::set<const engine::Mesh*> meshes;
    const auto addTexture = [&](const engine::Texture* texture) {
        // A texture kept as an ink and its alphas holds one byte a texel.
        const bool inkOnly = texture != nullptr && texture->PixelData() == nullptr && texture->InkAlpha();
        if (texture == nullptr || (texture->PixelData() == nullptr && !inkOnly) ||
            !textures.insert(texture).second) {
            return;
        }
        const double bytes = double(texture->width()) * texture->height() * (inkOnly ? 1 : 4);
        if (bytes < 1024 * 1024) {
            figures["textures:each_under_1MiB"] += bytes;
            return;
        }
        const std::string name = texture->name().empty() ? "unnamed" : texture->name();
        figures["texture:" + name + (inkOnly ? ":ink_and_alpha:" : ":") + std::to_string(texture->width()) +
                "x" + std::to_string(texture->height())] += bytes;
    };
    for (int index = 0; index < engine::SceneManager::sceneCount(); ++index) {
        for (engine::GameObject* root : engine::SceneManager::GetSceneAt(index).GetRootGameObjects()) {
            for (auto* renderer : root->GetComponentsInChildren<engine::Renderer>(true)) {
                if (const auto& material = renderer->sharedMaterial()) {
                    addTexture(material->mainTexture().get());
                }
                if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(renderer);
                    sprite && sprite->sprite()) {
                    addTexture(sprite->sprite()->texture().get());
                }
            }
            for (auto* image : root->GetComponentsInChildren<engine::Image>(true)) {
                addTexture(image->sprite().get());
            }
            for (auto* image : root->GetComponentsInChildren<engine::RawImage>(true)) {
                addTexture(image->texture().get());
            }
            for (auto* filter : root->GetComponentsInChildren<engine::MeshFilter>(true)) {
                const engine::Mesh* mesh = filter->sharedMesh().get();
                if (mesh != nullptr && meshes.insert(mesh).second) {
                    figures["meshes"] += double(mesh->vertices().size() * sizeof(engine::Vector3) +
                                                mesh->uv().size() * sizeof(engine::Vector2) +
                                                mesh->colors32().size() * sizeof(engine::Color32) +
                                                mesh->triangles().size() * sizeof(int));
                }
            }
            for (auto* collider : root->GetComponentsInChildren<engine::MeshCollider>(true)) {
                // Local vertices, their world copy and the indices.
                figures["colliders"] += double(collider->vertices().size() * sizeof(engine::Vector3) * 2 +
                                               collider->triangles().size() * sizeof(int));
            }
        }
    }
    for (const engine::AreaLayer* layer : engine::AreaLayer::All()) {
        figures["area_layer_ids"] += double(layer->width()) * layer->height() * (layer->wideCells() ? 4 : 2);
    }
    figures["framebuffer"] = double(engine::Framebuffer::Main().SizeBytes());
    figures["ui_kept_layer"] = double(engine::UISystem::KeptLayerBytes());
    // Icons painted earlier in the run (the menus) and kept for when their screen opens again.
    figures["painted_icons_kept_unused"] = double(engine::CachedPaintedTextureBytes(true));
    figures["label_coverage_fields"] = double(engine::MeshCoverageCache::HeldBytes());
    for (const engine::Camera* camera : engine::Camera::allCameras()) {
        if (const engine::Rasterizer* raster = camera->frameRaster()) {
            figures["rasteriser:" + camera->GetGameObject()->name()] += double(raster->HeldBytes());
        }
    }
}

// In the child: the game started at 1080 x 1920 straight into the largest picture, panned and zoomed.
void MemoryChild(benchmark::State& state) {
    const char* path = std::getenv(MemoryChildVariable);
    for (auto _ : state) {
    }
    Figures figures;
    {
        BenchGame game(1080, 1920, LargestPicture);
        if (!WaitPacedUntil(game, [] { return ViewerColourReady(); })) {
            std::exit(1);
        }
        figures["ready_peak_KiB"] = StatusKiB("VmHWM");
        figures["ready_rss_KiB"] = StatusKiB("VmRSS");
        game.harness.RunFrames(240);
        const engine::Vector2 centre{1080 * 0.5f, 1920 * 0.55f};
        ZoomIntoPicture(game, centre);
        for (long frame = 0; frame < 180; ++frame) {
            PanFrame(game, centre, 1080 * 0.2f, frame);
        }
        engine::InputFeed::SetMouseButton(0, false);
        for (long frame = 0; frame < 180; ++frame) {
            ZoomFrame(game, centre, frame);
        }
        figures["peak_KiB"] = StatusKiB("VmHWM");
        figures["rss_KiB"] = StatusKiB("VmRSS");
        // Of it: the program's and libraries' pages, and anonymous memory (the heap, stacks).
        figures["rss_file_KiB"] = StatusKiB("RssFile");
        figures["rss_anon_KiB"] = StatusKiB("RssAnon");
        for (const auto& [kind, kib] : FileBackedKiB()) {
            figures["file_" + kind + "_KiB"] = kib;
        }
        const HeapFigures heap = Heap();
        figures["heap_in_use_MiB"] = heap.inUseMiB;
        figures["heap_held_MiB"] = heap.heldMiB;
        AddHeldPieces(figures);
    }
    WriteFigures(path, figures);
    // The game's run-wide state is not torn down for another case.
    std::fflush(nullptr);
    std::_Exit(0);
}
[[maybe_unused]] const bool MemoryChildRegistered = [] {
    if (std::getenv(MemoryChildVariable) != nullptr) {
        benchmark::RegisterBenchmark("MemoryChild", MemoryChild)->Iterations(1);
    }
    return true;
}();

// The peak resident memory of a game process that starts, opens the largest picture in the colouring
// screen at 1080 x 1920 and draws frames while panning and zooming it; printed beside it, what the
// large pieces held at the end are (MiB).
void BM_PeakMemoryWithPictureOpen(benchmark::State& state) {
    Figures figures;
    for (auto _ : state) {
        figures = RunSelfForFigures({"--benchmark_filter=^MemoryChild/"}, MemoryChildVariable);
    }
    if (figures.empty()) {
        state.SkipWithError("the game process did not open the picture");
        return;
    }
    double pieces = 0;
    std::printf("What the game holds with %s open (MiB):\n", LargestPicture.c_str());
    for (const auto& [name, value] : figures) {
        if (name.find("_KiB") == std::string::npos && name.find("_MiB") == std::string::npos) {
            std::printf("  %-44s %8.2f\n", name.c_str(), MiB(value));
            pieces += value;
        }
    }
    std::printf("  %-44s %8.2f\n", "(sum of the above)", MiB(pieces));
    std::printf("  %-44s %8.2f\n", "(heap in use, not itemised)", figures["heap_in_use_MiB"] - MiB(pieces));
    // The kernel adds each thread's page counts to the resident size in batches, so the later reading
    // may come out a little lower than the earlier one.
    state.counters["peak_MiB"] = std::max(figures["peak_KiB"], figures["ready_peak_KiB"]) / 1024.0;
    state.counters["ready_peak_MiB"] = figures["ready_peak_KiB"] / 1024.0;
    state.counters["ready_rss_MiB"] = figures["ready_rss_KiB"] / 1024.0;
    state.counters["end_rss_MiB"] = figures["rss_KiB"] / 1024.0;
    state.counters["end_rss_file_MiB"] = figures["rss_file_KiB"] / 1024.0;
    state.counters["end_rss_anon_MiB"] = figures["rss_anon_KiB"] / 1024.0;
    // The file-backed pages: the program's own code and data, the shared libraries, other mapped files.
    state.counters["end_file_program_MiB"] = figures["file_program_KiB"] / 1024.0;
    state.counters["end_file_libraries_MiB"] = figures["file_libraries_KiB"] / 1024.0;
    state.counters["end_file_other_MiB"] = figures["file_other_KiB"] / 1024.0;
    state.counters["heap_in_use_MiB"] = figures["heap_in_use_MiB"];
    state.counters["heap_held_MiB"] = figures["heap_held_MiB"];
    state.SetLabel("goal < 100 MiB");
}
BENCHMARK(BM_PeakMemoryWithPictureOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
