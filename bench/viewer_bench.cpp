// The colouring screen as the game runs it (start-up, scene, services, the real picture camera and
// interface, cameras and canvases drawn into the framebuffer): the time from SceneLoader::LoadViewer to
// a screen ready to colour; the frame time while the largest demo picture is panned with the mouse and,
// separately, zoomed with the wheel, at 1080 x 1920 and 1600 x 2560, each beside a streaming write of
// the frame's size and its goal; an idle frame. Needs the packaged demo pictures (the app's
// game_packaged target builds them).
#include "app/GameSetup.h"
#include "app/StartupPicture.h"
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
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/ServiceJournal.h"
#include "engine/tasks/Time.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/UISystem.h"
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
        char label[64];
        std::snprintf(label, sizeof label, "goal < %.2f ms", FrameGoalMs(width, height, streamingMs));
        state.SetLabel(label);
    }
};

// One frame of a pan: the mouse dragged along a circle of a fifth of the screen's width, 60 frames a
// turn, let go and pressed again at the end of each turn, four wheel steps into the picture: at the
// framed size (the zoom's upper clamp) a drag does not move the camera, and a pan there measures idle
// frames.
void BM_ViewerFramePan(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    BenchGame game(width, height, LargestPicture);
    engine::Camera* camera = ReadyPictureCamera(state, game);
    if (!camera) {
        return;
    }
    const engine::Vector2 centre{width * 0.5f, height * 0.55f};
    for (int step = 0; step < 4; ++step) {
        engine::InputFeed::SetMouse(centre);
        engine::InputFeed::AddScroll({0.0f, 1.0f});
        game.harness.RunFrames(1);
    }
    game.harness.RunFrames(60);
    const double streamingMs = StreamingWriteMs(width, height);
    const float radius = width * 0.2f;
    CameraSpan span;
    long frame = 0;
    for (auto _ : state) {
        const long phase = frame % 60;
        const float angle = static_cast<float>(phase) / 60.0f * 6.2831853f;
        engine::InputFeed::SetMouse(
            {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
        engine::InputFeed::SetMouseButton(0, phase < 59);
        game.harness.RunFrames(1);
        span.Add(*camera);
        ++frame;
    }
    engine::InputFeed::SetMouseButton(0, false);
    span.Report(state, width, height, streamingMs);
}
BENCHMARK(BM_ViewerFramePan)
    ->Args({1080, 1920})
    ->Args({1600, 2560})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0)
    ->UseRealTime();

// One frame of a zoom: quarter wheel steps about the screen's centre, 30 frames in, then 30 out (whole
// steps reach the closest zoom in ten and the frames after it would change nothing).
void BM_ViewerFrameZoom(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    BenchGame game(width, height, LargestPicture);
    engine::Camera* camera = ReadyPictureCamera(state, game);
    if (!camera) {
        return;
    }
    const double streamingMs = StreamingWriteMs(width, height);
    const engine::Vector2 centre{width * 0.5f, height * 0.55f};
    CameraSpan span;
    long frame = 0;
    for (auto _ : state) {
        engine::InputFeed::SetMouse(centre);
        engine::InputFeed::AddScroll({0.0f, frame % 60 < 30 ? 0.25f : -0.25f});
        game.harness.RunFrames(1);
        span.Add(*camera);
        ++frame;
    }
    span.Report(state, width, height, streamingMs);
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

} // namespace
