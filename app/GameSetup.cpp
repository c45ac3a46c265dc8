/*
 * Prepares the process-wide state a run needs before its first frame and hands back the
 * configuration and the name of the scene to start from. One configuration object runs through it
 * all: the --server override is written into it, the project context binds it, and the scenes are
 * registered from it. The start scene is only named here; RunGame loads it later, and the
 * --picture and --menu redirects wait for the scene that follows it.
 */
#include "app/GameSetup.h"

#include "app/StartupMenu.h"
#include "app/StartupPicture.h"
#include "app/startup/GameConfigInstaller.h"
#include "app/startup/SceneServices.h"
#include "app/startup/StartScene.h"
#include "colouring/viewer/ViewerScene.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigLoader.h"
#include "core/debug/DebugModeManager.h"
#include "engine/base/Log.h"
#include "engine/di/ProjectContext.h"
#include "engine/platform/Allocator.h"
#include "engine/platform/Application.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/UrlOpener.h"
#include "gallery/imagelist/ImageListScene.h"
#include "gallery/mainmenu/MainMenuScene.h"
#include "gallery/settings/SettingsPreviewScene.h"

#include <filesystem>

std::string PackagedContentFolder() {
    std::error_code error;
    // The bundles subfolder marks an assembled content folder. A failed lookup counts as "not
    // there" and falls back to the source tree instead of throwing.
    if (std::filesystem::is_directory(GAME_PACKAGED_DIR "/bundles", error)) {
        return GAME_PACKAGED_DIR;
    }
    return GAME_SOURCE_DIR "/packaged";
}

GameSetup SetUpGame(const CommandLineOptions& options) {
    engine::ConfigureAllocator();
    // An empty option leaves the path that Application already has.
    if (!options.dataFolder.empty()) {
        engine::Application::SetPersistentDataPath(options.dataFolder);
    }
    engine::Application::SetResourcesPath(GAME_SOURCE_DIR "/resources");
    engine::Application::SetStreamingAssetsPath(PackagedContentFolder());
    DebugModeManager::SetDebug(options.debug);
    engine::UrlOpener::Install();
    // The script is applied inside the condition, so an empty one is never passed on. A refused
    // script is logged and the set-up goes on.
    if (!options.adsScript.empty() && !engine::AdMediationService::Shared().ApplyScript(options.adsScript)) {
        engine::Log::Error("Unknown --ads script \"" + options.adsScript +
                           "\": the ad service answers as usual");
    }

    GameSetup setup;
    setup.gameConfig = GameConfigLoader::Shared();
    if (!options.server.empty()) {
        // This changes the shared object itself, so whoever gets the configuration from
        // GameConfigLoader sees the override too.
        setup.gameConfig->DefaultServer = options.server;
    }
    // The lambda keeps its own shared pointer, so the configuration stays alive for it after the
    // returned setup is gone.
    engine::ProjectContext::SetSetup([gameConfig = setup.gameConfig](engine::Context& context) {
        context.AddInstaller<GameConfigInstaller>(gameConfig);
    });

    StartScene::Register(*setup.gameConfig);
    RegisterMainMenuScene(*setup.gameConfig, InstallSceneServices);
    RegisterImageListScene(*setup.gameConfig, InstallSceneServices);
    RegisterViewerScene(*setup.gameConfig, InstallSceneServices);
    RegisterSettingsPreviewScene(InstallSceneServices);

    setup.startScene = *setup.gameConfig->Scenes.Find(GameEnums::Scenes::Initialize);
    // Both requests are made even when their option is empty, since each first clears what an
    // earlier set-up in the same process may have armed.
    StartupPicture::Request(options.picture, setup.startScene);
    StartupMenu::Request(options.menu, setup.startScene);
    return setup;
}
