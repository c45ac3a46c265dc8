// The colouring screen as the game runs it (start-up, scene, services, the real picture camera and
// interface, cameras and canvases drawn into the framebuffer): the time from SceneLoader::LoadViewer to
// a screen ready to colour, and the frame time while the largest demo picture is panned with the mouse
// and zoomed with the wheel, at the phone window's size and at 1080 x 1920. Needs the packaged demo
// pictures (the app's game_packaged target builds them).
#include "app/GameSetup.h"
#include "app/StartupPicture.h"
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
}
BENCHMARK(BM_LoadViewerToColourReady)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of a gesture loop: 30 frames of a mouse drag along a circle (a pan), then 30 frames of wheel
// steps, in and then out, around the screen's centre (a zoom about the pointer).
void BM_ViewerFramePanAndZoom(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    BenchGame game(width, height, LargestPicture);
    if (!WaitPacedUntil(game, [] { return ViewerColourReady(); })) {
        state.SkipWithError("the picture did not become ready to colour");
        return;
    }
    // The intro and the splash end.
    game.harness.RunFrames(240);
    engine::Camera* camera = CurrentViewerScene().pictureCamera.Get();
    if (!camera) {
        state.SkipWithError("no picture camera");
        return;
    }
    float minSize = camera->orthographicSize();
    float maxSize = minSize;
    float minX = camera->GetTransform()->position().x;
    float maxX = minX;
    const engine::Vector2 centre{width * 0.5f, height * 0.55f};
    const float radius = width * 0.15f;
    long frame = 0;
    for (auto _ : state) {
        const long phase = frame % 60;
        if (phase < 30) {
            const float angle = static_cast<float>(phase) / 30.0f * 6.2831853f;
            const engine::Vector2 at{centre.x + radius * std::cos(angle),
                                     centre.y + radius * std::sin(angle)};
            engine::InputFeed::SetMouse(at);
            engine::InputFeed::SetMouseButton(0, phase < 29);
        } else {
            engine::InputFeed::SetMouse(centre);
            engine::InputFeed::AddScroll({0.0f, phase < 45 ? 1.0f : -1.0f});
        }
        game.harness.RunFrames(1);
        minSize = std::min(minSize, camera->orthographicSize());
        maxSize = std::max(maxSize, camera->orthographicSize());
        minX = std::min(minX, camera->GetTransform()->position().x);
        maxX = std::max(maxX, camera->GetTransform()->position().x);
        ++frame;
    }
    // Proof that the gestures moved the camera: the range of its size and of its x.
    state.counters["size_min"] = minSize;
    state.counters["size_max"] = maxSize;
    state.counters["x_span"] = maxX - minX;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ViewerFramePanAndZoom)
    ->Args({540, 960})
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
