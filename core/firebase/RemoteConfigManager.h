#pragma once

#include "core/firebase/FirebaseSignals.h"
#include "core/firebase/RemoteConfigValidators.h"
#include "core/models/RemoteConfigModel.h"
#include "engine/di/IInitializable.h"
#include "engine/di/SignalSubscription.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

#include <functional>

namespace engine {
class Container;
class SignalBus;
} // namespace engine
class GameConfig;
class RuntimeGameConfig;

// Brings the remote-configuration service's values into GameConfig's live remote table once per run:
// when the app-analytics service reports itself usable it hands the current values over as defaults,
// fetches (cache age 0), activates, reads every key (the eleven validated ones fall back to fixed texts
// when they fail their check), stores them in the configuration and in "RemoteConfig.save", and fires
// FetchComplite with the fetch's outcome. One instance for the process; each context that runs
// FirebaseInstaller injects and initialises it again, which only renews its subscription.
class RemoteConfigManager : public engine::IInitializable {
public:
    using RemoteValues = decltype(RemoteConfigModel::Configs);

    static RemoteConfigManager& Instance();

    // Values were read and saved in this run.
    static inline bool IsComplete = false;

    void Construct(engine::Container& container);
    void Initialize() override;

    // Starts the cycle for a usable service, unless one runs or ran in this run.
    void OnInitializeFirebase(const FirebaseInitializeSignal& signal);

    // The steps of the cycle.
    void SetDefaults(std::function<void()> end);
    void FetchComplete(bool fetched, bool activated);
    void GetRemoteConfig();

    static const RemoteConfigValidators::Table& Validators() { return RemoteConfigValidators::All(); }
    static bool initializing() { return _initializing; }

    // Forgets the run: flags, collaborators and the subscription (tests).
    void ResetForTests();

private:
    RemoteConfigManager() = default;

    void StartFetchCycle();
    // Puts the values into the store's remote model and saves it, once the store holds the saved model.
    void KeepForTheNextRun(RemoteValues values);
    engine::Task StoreWhenLoaded(RemoteValues values);
    void StoreAndSave(const RemoteValues& values, bool applyAgain);

    // A fetch cycle is running.
    static inline bool _initializing = false;

    GameConfig* _gameConfig = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    engine::SignalSubscription _subscription;
    engine::TaskHandle _keepTask;
};
