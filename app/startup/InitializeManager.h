#pragma once

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

namespace engine {
class Container;
class SignalBus;
} // namespace engine
class CoroutineManager;
class DatabaseManager;
class GameConfig;
class RuntimeGameConfig;
class SceneLoader;
class UISplashScreen;

// The main start-up, bound in the start-up context: loads every save file, waits for the model store
// and the ad service, applies the saved remote values, refreshes the content tables when online,
// refreshes the configs flags and opens the first scene.
class InitializeManager : public engine::IInitializable, public engine::IDisposable {
public:
    // Written to the engine log in every mode.
    static constexpr const char* WaitLogLine = "waitRuntime and applovin";

    void Construct(engine::Container& container);
    void Initialize() override;
    // The sequence's task belongs to the context's runner; it must not outlive this object.
    void Dispose() override;

    engine::Task WaitLoadingConfigs();

private:
    void ApplySavedRemoteConfigs();
    void RefreshConfigsFlags();
    void OpenFirstScene();

    SceneLoader* _sceneLoader = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    GameConfig* _gameConfig = nullptr;
    DatabaseManager* _databaseManager = nullptr;
    engine::Ref<CoroutineManager> _coroutineManager;
    engine::Ref<UISplashScreen> _splashScreen;
    engine::SignalBus* _signalBus = nullptr;
    engine::TaskHandle _sequence;
};
