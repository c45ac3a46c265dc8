/*
 * Construction points the engine at a new data folder and the source tree's resources, resets the
 * run state, then loads the configuration and hands it to the project context. Destruction resets
 * again and deletes the folder.
 */
#pragma once

#include "app/startup/GameConfigInstaller.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigLoader.h"
#include "engine/di/ProjectContext.h"
#include "engine/platform/Application.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/ServiceJournal.h"
#include "tests/core/GameStateReset.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

// The game's run-wide state set up for one test: a fresh data folder, the packaged resources, the shared
// configuration bound by the project context, a quick ad service. Declare it after the EngineHarness.
class GameTestEnvironment {
public:
    GameTestEnvironment() {
        std::random_device random;
        // The random suffix keeps test processes that run side by side out of each other's data.
        _dataFolder = std::filesystem::temp_directory_path() / ("game-test-" + std::to_string(random()));
        std::filesystem::create_directories(_dataFolder);
        engine::Application::SetPersistentDataPath(_dataFolder.string());
        engine::Application::SetResourcesPath(GAME_SOURCE_DIR "/resources");
        engine::Application::SetStreamingAssetsPath(GAME_SOURCE_DIR "/packaged");
        engine::ServiceJournal::SetFileOutputEnabled(false);
        ResetGameRunState();
        gameConfig = GameConfigLoader::Shared();
        // The lambda holds its own shared pointer, so the configuration lives as long as the setup
        // does.
        engine::ProjectContext::SetSetup([config = gameConfig](engine::Context& context) {
            context.AddInstaller<GameConfigInstaller>(config);
        });
        engine::AdMediationService::Shared().SetInitializeLatency(std::chrono::milliseconds(0));
    }
    ~GameTestEnvironment() {
        ResetGameRunState();
        // With an error code remove_all reports a failed deletion instead of throwing, which in a
        // destructor would end the process.
        std::error_code error;
        std::filesystem::remove_all(_dataFolder, error);
    }
    GameTestEnvironment(const GameTestEnvironment&) = delete;
    GameTestEnvironment& operator=(const GameTestEnvironment&) = delete;

    // The lookup result is dereferenced directly, so the scene has to be listed in the
    // configuration.
    std::string SceneName(GameEnums::Scenes scene) const { return *gameConfig->Scenes.Find(scene); }
    const std::filesystem::path& dataFolder() const { return _dataFolder; }

    std::shared_ptr<GameConfig> gameConfig;

private:
    std::filesystem::path _dataFolder;
};
