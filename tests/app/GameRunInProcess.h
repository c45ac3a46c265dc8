#pragma once

// The game run in this process as `--picture <key> --headless` would run it, over a given data folder:
// engine, run-wide state and scenes made fresh, taps fed through the engine's input.
#include "app/GameSetup.h"
#include "app/StartupPicture.h"
#include "core/config/GameConfig.h"
#include "core/scenes/SceneLoader.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/ServiceJournal.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"
#include "tests/core/GameStateReset.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace gamerun {

namespace fs = std::filesystem;

// Files load on worker threads and services answer on their own: frames run without pause, so waits
// for them get a budget far beyond what they need.
inline constexpr int RealTimeFrameLimit = 1000000;
// The demo picture: 68 areas in 7 colours.
inline const std::string PictureKey = "1003";

inline void ResetGameState() {
    StartupPicture::Reset();
    ResetGameRunState();
}

// One run of the game: engine, run-wide state and scenes made fresh over the given data folder.
class GameRunInProcess {
public:
    explicit GameRunInProcess(const fs::path& dataFolder, const std::string& picture = PictureKey) {
        ResetGameState();
        engine::ServiceJournal::SetFileOutputEnabled(false);
        engine::AdMediationService::Shared().SetInitializeLatency(std::chrono::milliseconds(0));
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        engine::Screen::SetSize(540, 960);
        CommandLineOptions options;
        options.dataFolder = dataFolder.string();
        options.headless = true;
        options.picture = picture;
        setup = SetUpGame(options);
        engine::SceneManager::LoadSceneAsync(setup.startScene);
    }
    ~GameRunInProcess() {
        if (::testing::Test::HasFailure()) {
            for (const auto& line : log.lines()) {
                std::fprintf(stderr, "log: %s\n", line.message.c_str());
            }
        }
        harness.Quit();
        ResetGameState();
    }
    GameRunInProcess(const GameRunInProcess&) = delete;
    GameRunInProcess& operator=(const GameRunInProcess&) = delete;

    bool RunUntilColourReady() {
        return harness.RunUntil([] { return ViewerColourReady(); }, RealTimeFrameLimit);
    }

    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }
    std::string SceneName(GameEnums::Scenes scene) const { return *setup.gameConfig->Scenes.Find(scene); }

    // A press and release at one point, as the window's left button gives them: a finger and the mouse.
    void Tap(engine::Vector2 point) {
        engine::InputFeed::SetMouse(point);
        engine::InputFeed::SetMouseButton(0, true);
        engine::InputFeed::AddTouch(0, point, engine::TouchPhase::Began);
        harness.RunFrames(1);
        engine::InputFeed::SetMouseButton(0, false);
        engine::InputFeed::AddTouch(0, point, engine::TouchPhase::Ended);
        harness.RunFrames(2);
    }

    engine::testing::EngineHarness harness;
    engine::testing::LogCapture log;
    GameSetup setup;
};

} // namespace gamerun
