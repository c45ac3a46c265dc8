#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "app/PlaceholderScenes.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigLoader.h"
#include "core/debug/DebugModeManager.h"
#include "core/startup/GameConfigInstaller.h"
#include "core/startup/StartScene.h"
#include "engine/di/ProjectContext.h"
#include "engine/platform/Application.h"
#include "engine/services/UrlOpener.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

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

    const std::string startScene = *gameConfig->Scenes.Find(GameEnums::Scenes::Initialize);
    return RunGame(options, startScene);
}
