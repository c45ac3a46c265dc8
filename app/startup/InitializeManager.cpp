/*
 * Runs the start-up from the first services to the first real scene. Construct collects the
 * services, Initialize sets up the device and starts the WaitLoadingConfigs task, and that task
 * waits for saved data and ads, applies the saved remote values, reads the online tables if there
 * is a connection and opens a scene. Progress is passed through statics that other classes set,
 * RuntimeGameConfig::IsInitialized and DatabaseManager::Status, which the task polls.
 */
#include "app/startup/InitializeManager.h"

#include "ads_analytics/ApplovinWrapper.h"
#include "app/startup/TutorialDecision.h"
#include "core/config/GameConfig.h"
#include "core/content/DatabaseManager.h"
#include "core/debug/DebugManager.h"
#include "core/device/InternetManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/platform/Application.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Input.h"
#include "engine/tasks/Awaitables.h"
#include "gallery/UISplashScreen.h"

#include <exception>
#include <vector>

// Has to run before Initialize, which already uses the configuration, the coroutine manager and
// the splash screen taken here.
void InitializeManager::Construct(engine::Container& container) {
    _sceneLoader = container.Resolve<SceneLoader>();
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
    _gameConfig = container.Resolve<GameConfig>();
    _databaseManager = container.Resolve<DatabaseManager>();
    _coroutineManager = container.Resolve<CoroutineManager>();
    _splashScreen = container.Resolve<UISplashScreen>();
    _signalBus = container.Resolve<engine::SignalBus>();
}

void InitializeManager::Initialize() {
    engine::Culture::SetInvariant();
    engine::Input::SetMultiTouchEnabled(false);
    if (_gameConfig) {
        _gameConfig->CreateDirectories();
    }
    if (auto* runner = _coroutineManager.Get()) {
        // The sequence runs as a task, so frames go on while it waits. The handle is kept for
        // Dispose.
        _sequence = runner->StartTask(WaitLoadingConfigs());
    }
    engine::Application::SetTargetFrameRate(_gameConfig ? _gameConfig->FrameRate : 60);
    if (auto* splash = _splashScreen.Get()) {
        splash->Show(false, false);
    }
}

// Stops a sequence that is still waiting, so that it does not resume on a manager that is gone.
void InitializeManager::Dispose() {
    _sequence.Stop();
}

engine::Task InitializeManager::WaitLoadingConfigs() {
    // Cleared before Initialize is called, so the wait below cannot pass on a value left from an
    // earlier start in the same process.
    RuntimeGameConfig::IsInitialized = false;
    _runtimeGameConfig->Initialize(true);
    engine::Log::Info(WaitLogLine);

    co_await engine::WaitUntil{[] {
        // Looked up again at each poll, since the wrapper may not exist yet; until it does, the
        // start-up counts as not ready.
        const ApplovinWrapper* ads = ApplovinWrapper::Instance();
        return RuntimeGameConfig::IsInitialized && ads && ads->IsStartSettled();
    }};

    ApplySavedRemoteConfigs();

    // Set before the read, so a Connected left from an earlier read cannot end the wait below at
    // once. Without a connection the read and its wait are skipped and the start-up goes on with
    // what is stored locally.
    DatabaseManager::Status = GameEnums::DatabaseStatus::Connectivity;
    if (InternetManager::CheckInternetConnection()) {
        _databaseManager->ReadConfigs();
        co_await engine::WaitWhile{[] {
            return DatabaseManager::Status != GameEnums::DatabaseStatus::Connected;
        }};
    }

    RefreshConfigsFlags();
    OpenFirstScene();
}

void InitializeManager::ApplySavedRemoteConfigs() {
    // A snapshot: applying a value must not disturb the walk over the saved ones.
    const auto saved = _runtimeGameConfig->RemoteConfig().Configs;
    // The try surrounds the whole walk: if the second of three values throws, the first stays
    // applied, the third is not tried, and the start-up still continues.
    try {
        for (const auto& [key, value] : saved) {
            _gameConfig->SetRemoteConfigValue(key, value);
        }
    } catch (const std::exception& e) {
        DebugManager::LogException(e);
    }
}

// Records the current config version as the one in use, but only when the saved user data comes
// from this same app version. After an app update the two differ, and the stored value is left as
// it was.
void InitializeManager::RefreshConfigsFlags() {
    UserDataModel& userData = _runtimeGameConfig->UserData();
    if (userData.AppVersion == engine::Application::version()) {
        _runtimeGameConfig->Configs().SetConfig(_runtimeGameConfig->Versions().ConfigAndroid);
        _runtimeGameConfig->SaveConfigs(true);
    }
}

void InitializeManager::OpenFirstScene() {
    UserDataModel& userData = _runtimeGameConfig->UserData();
    // Any entry counts, a finished picture as well as a started one.
    const bool hasPictureInProgress = !_runtimeGameConfig->ProgressImagesGlobal().Images.Empty();
    const StartupDestination destination = DecideStartupDestination(
        userData.TutorialComplete, hasPictureInProgress, _runtimeGameConfig->Configs().GetOpenTutorial());
    if (destination == StartupDestination::TutorialPicture) {
        // The category and view mode are statics and not arguments of LoadViewer, so they are set
        // before the load.
        RuntimeGameConfig::CategoryItemKey = "tutorial";
        RuntimeGameConfig::ViewMode = GameEnums::ImageListMode::Tutorial;
        _sceneLoader->LoadViewer(_gameConfig->GetGameConfigValue(GameEnums::GameConfigs::tutorial_image, ""),
                                 false, false);
        return;
    }
    // Every other destination leads to the picture list. Whichever scene opens here is the one
    // that the --picture and --menu redirects wait for.
    _sceneLoader->LoadScene(GameEnums::Scenes::ProjectList);
}
