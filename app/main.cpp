#include "app/CommandLine.h"
#include "app/PlaceholderScenes.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigLoader.h"
#include "core/debug/DebugModeManager.h"
#include "core/startup/GameConfigInstaller.h"
#include "core/startup/StartScene.h"
#include "engine/backend/FramePacer.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/di/ProjectContext.h"
#include "engine/platform/Application.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/UrlOpener.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Frames a headless run waits for the first scene when no limit is given (a minute of game time).
constexpr long DefaultHeadlessFrameLimit = 3600;

void SetFolders(const CommandLineOptions& options) {
    if (!options.dataFolder.empty()) {
        engine::Application::SetPersistentDataPath(options.dataFolder);
    }
    engine::Application::SetResourcesPath(GAME_SOURCE_DIR "/resources");
    engine::Application::SetStreamingAssetsPath(GAME_SOURCE_DIR "/packaged");
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const CommandLineResult parsed = ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), CommandLineHelp(argv[0]).c_str());
        return 2;
    }
    const CommandLineOptions& options = parsed.options;
    if (options.help) {
        std::printf("%s", CommandLineHelp(argv[0]).c_str());
        return 0;
    }

    SetFolders(options);
    DebugModeManager::SetDebug(options.debug);
    engine::UrlOpener::Install();

    std::shared_ptr<GameConfig> gameConfig = GameConfigLoader::Shared();
    if (!options.server.empty()) {
        gameConfig->DefaultServer = options.server;
    }
    engine::ProjectContext::SetSetup(
        [gameConfig](engine::Context& context) { context.AddInstaller<GameConfigInstaller>(gameConfig); });

    StartScene::Register(*gameConfig);
    RegisterPlaceholderScenes(*gameConfig);

    // No window backend yet: the game runs headless and ends once the first scene after start-up opens.
    engine::Log::Info("No window backend in this build: running headless");
    engine::HeadlessBackend backend(engine::HeadlessBackend::DefaultDelta,
                                    engine::HeadlessBackend::ClockMode::Real);

    const std::string startScene = *gameConfig->Scenes.Find(GameEnums::Scenes::Initialize);
    std::string openedScene;
    auto sceneLoaded = engine::SceneManager::sceneLoaded.Subscribe([&](engine::Scene& scene) {
        engine::Log::Info("Scene loaded: " + scene.name());
        if (scene.name() != startScene) {
            openedScene = scene.name();
        }
    });
    engine::SceneManager::LoadSceneAsync(startScene);

    long frameLimit = options.maxFrames.value_or(DefaultHeadlessFrameLimit);
    if (options.maxSeconds) {
        frameLimit = static_cast<long>(*options.maxSeconds / engine::HeadlessBackend::DefaultDelta);
    }
    // Real time, paced at the frame rate: the services behind the start-up answer in real time.
    engine::FramePacer pacer(1.0 / engine::HeadlessBackend::DefaultDelta);
    long frames = 0;
    while (openedScene.empty() && frames < frameLimit && !engine::Application::isQuitting()) {
        backend.StepFrame();
        pacer.Wait();
        ++frames;
    }
    const bool opened = !openedScene.empty();
    // One more frame so the opened scene's components start.
    backend.StepFrame();

    engine::Application::Quit();
    engine::Application::RunQuitHooks();

    if (!opened) {
        std::fprintf(stderr, "The start-up did not open a scene within %ld frames\n", frameLimit);
        return 1;
    }
    std::printf("Start-up finished: scene \"%s\" opened\n", openedScene.c_str());
    return 0;
}
