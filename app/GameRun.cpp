#include "app/GameRun.h"

#include "app/Screenshot.h"
#include "colouring/palette/UISymbolItem.h"
#include "colouring/palette/UISymbolsPanel.h"
#include "colouring/viewer/ViewerScene.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigLoader.h"
#include "engine/backend/FramePacer.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/window/StandInAdView.h"
#include "engine/tasks/Time.h"
#include "engine/ui/UISystem.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Frames a headless run waits for the first scene when no limit is given (a minute of game time).
constexpr long DefaultHeadlessFrameLimit = 3600;

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

void FinishRun(const CommandLineOptions& options) {
    if (!options.screenshot.empty()) {
        SaveScreenshot(options.screenshot);
    }
    engine::Application::Quit();
    engine::Application::RunQuitHooks();
}

int RunWindow(engine::SdlBackend& backend, const CommandLineOptions& options) {
    while (!engine::Application::isQuitting()) {
        if (options.maxFrames && backend.frameCount() >= *options.maxFrames) {
            break;
        }
        if (options.maxSeconds && engine::Time::unscaledTimeAsDouble() >= *options.maxSeconds) {
            break;
        }
        backend.StepFrame();
    }
    const bool closed = engine::Application::isQuitting();
    FinishRun(options);
    std::printf("%s after %d frames (pointer presses: %d, key presses: %d)\n",
                closed ? "Window closed" : "Frame limit reached", backend.frameCount(),
                backend.input().pointerPresses(), backend.input().keyPresses());
    return 0;
}

int RunHeadless(const CommandLineOptions& options, const std::string& startScene) {
    engine::HeadlessBackend backend(engine::HeadlessBackend::DefaultDelta,
                                    engine::HeadlessBackend::ClockMode::Real);
    std::string openedScene;
    // With --picture: the colouring screen opened, and was left again (its load failed).
    const std::string* viewerName = GameConfigLoader::Shared()->Scenes.Find(GameEnums::Scenes::Viewer);
    bool viewerOpened = false;
    bool viewerLeft = false;
    auto sceneLoaded = engine::SceneManager::sceneLoaded.Subscribe([&](engine::Scene& scene) {
        if (scene.name() != startScene) {
            openedScene = scene.name();
        }
        if (viewerName && scene.name() == *viewerName) {
            viewerOpened = true;
        } else if (viewerOpened) {
            viewerLeft = true;
        }
    });

    long frameLimit = options.maxFrames.value_or(DefaultHeadlessFrameLimit);
    if (options.maxSeconds) {
        frameLimit = static_cast<long>(*options.maxSeconds / engine::HeadlessBackend::DefaultDelta);
    }
    // Real time, paced at the frame rate: the services behind the start-up answer in real time.
    engine::FramePacer pacer(1.0 / engine::HeadlessBackend::DefaultDelta);
    long frames = 0;
    // With --picture the run goes on until that picture is ready to colour. A run given --frames or
    // --seconds lasts that long (a screenshot then shows the screen settled).
    auto done = [&] {
        return options.picture.empty() ? !openedScene.empty() : ViewerColourReady();
    };
    const bool fullLength = options.maxFrames.has_value() || options.maxSeconds.has_value();
    while ((fullLength || !done()) && !viewerLeft && frames < frameLimit &&
           !engine::Application::isQuitting()) {
        backend.StepFrame();
        pacer.Wait();
        ++frames;
    }
    const bool finished = done();
    // One more frame so the opened scene's components start.
    backend.StepFrame();
    const std::size_t colours =
        CurrentViewerScene().symbolsPanel ? CurrentViewerScene().symbolsPanel->symbolItems().size() : 0;
    FinishRun(options);

    if (!options.picture.empty()) {
        if (viewerLeft && !finished) {
            std::fprintf(stderr, "Picture \"%s\" could not be opened: the colouring screen was left\n",
                         options.picture.c_str());
            return 1;
        }
        if (!finished) {
            std::fprintf(stderr, "Picture \"%s\" was not ready to colour within %ld frames\n",
                         options.picture.c_str(), frameLimit);
            return 1;
        }
        std::printf("Picture \"%s\" ready to colour: %zu palette items\n", options.picture.c_str(), colours);
        return 0;
    }
    if (!finished) {
        std::fprintf(stderr, "The start-up did not open a scene within %ld frames\n", frameLimit);
        return 1;
    }
    std::printf("Start-up finished: scene \"%s\" opened\n", openedScene.c_str());
    return 0;
}

} // namespace

int RunGame(const CommandLineOptions& options, const std::string& startScene) {
    auto sceneLoaded = engine::SceneManager::sceneLoaded.Subscribe(
        [](engine::Scene& scene) { engine::Log::Info("Scene loaded: " + scene.name()); });

    std::unique_ptr<engine::SdlBackend> window;
    if (options.headless) {
        engine::Log::Info("Running headless (--headless)");
    } else if (!HasDisplay()) {
        engine::Log::Info("No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running headless");
    } else {
        engine::SdlBackend::Options windowOptions;
        windowOptions.title = engine::Application::productName();
        if (options.tablet) {
            windowOptions.width = engine::SdlBackend::TabletWidth;
            windowOptions.height = engine::SdlBackend::TabletHeight;
        }
        auto opened = engine::SdlBackend::Open(windowOptions);
        if (opened) {
            window = std::move(opened).value();
        } else {
            engine::Log::Info("The window could not open (" + opened.error() + "): running headless");
        }
    }

    if (window) {
        // The stand-in service shows its ads in the window; a shown one waits longer for the player
        // than in a headless run (the --ads script may still set its own time).
        if (options.adsScript.find("close=") == std::string::npos) {
            engine::AdMediationService::Shared().SetAutoClose(std::chrono::seconds(8), true);
        }
        engine::StandInAdView::Create();
    }

    // Cameras draw into the framebuffer, and the interface over them.
    engine::RenderSystem::Install();
    engine::UISystem::SetDrawToMainFramebuffer(true);

    engine::SceneManager::LoadSceneAsync(startScene);
    return window ? RunWindow(*window, options) : RunHeadless(options, startScene);
}
