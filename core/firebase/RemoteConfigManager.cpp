#include "core/firebase/RemoteConfigManager.h"

#include "core/config/GameConfig.h"
#include "core/debug/DebugManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Engine.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/tasks/Awaitables.h"

#include <exception>
#include <string>
#include <utility>

RemoteConfigManager& RemoteConfigManager::Instance() {
    static RemoteConfigManager instance;
    // Runs of the game in one process (tests, benches) each start from a fresh run's state.
    static const bool resetRegistered =
        (engine::Engine::AddRunStateReset([] { instance.ResetForTests(); }), true);
    (void)resetRegistered;
    return instance;
}

void RemoteConfigManager::Construct(engine::Container& container) {
    _gameConfig = container.Resolve<GameConfig>();
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
    _signalBus = container.Resolve<engine::SignalBus>();
}

void RemoteConfigManager::Initialize() {
    // Replacing the token drops the subscription of an earlier context, so a re-run of the start scene
    // never leaves two handlers.
    _subscription = {};
    if (_signalBus) {
        _subscription = _signalBus->Subscribe<FirebaseInitializeSignal>(
            [this](const FirebaseInitializeSignal& signal) { OnInitializeFirebase(signal); });
    }
}

void RemoteConfigManager::OnInitializeFirebase(const FirebaseInitializeSignal& signal) {
    if (!signal.IsComplete || IsComplete || _initializing) {
        return;
    }
    StartFetchCycle();
}

void RemoteConfigManager::StartFetchCycle() {
    _initializing = true;
    SetDefaults([this] {
        DebugManager::Log("Fetch started.");
        engine::RemoteConfigService::Shared().FetchAsync(engine::TimeSpan::Zero(), [this](bool fetched) {
            // Activated whatever the fetch's outcome: after a failure the service still answers with the
            // defaults and the values activated earlier.
            engine::RemoteConfigService::Shared().ActivateAsync(
                [this, fetched](bool activated) { FetchComplete(fetched, activated); });
        });
    });
}

void RemoteConfigManager::SetDefaults(std::function<void()> end) {
    DebugManager::Log("RemoteConfigManager: SetDefaults");
    engine::RemoteConfigService::Values defaults;
    for (const auto& entry : GameEnums::GetValues<GameEnums::RemoteConfigs>()) {
        const std::string value =
            _gameConfig ? _gameConfig->GetRemoteConfigValue(entry.value, "") : std::string();
        defaults.Set(std::string(entry.name), value);
    }
    engine::RemoteConfigService::Shared().SetDefaultsAsync(defaults, std::move(end));
}

void RemoteConfigManager::FetchComplete(bool fetched, bool activated) {
    const engine::RemoteConfigInfo info = engine::RemoteConfigService::Shared().Info();
    switch (info.LastFetchStatus) {
    case engine::RemoteConfigFetchStatus::Success:
        DebugManager::LogFormat("Remote data loaded and ready (last fetch time {0}).",
                                info.FetchTime.ToString());
        break;
    case engine::RemoteConfigFetchStatus::Failure:
        if (info.LastFetchFailureReason == engine::RemoteConfigFailureReason::Throttled) {
            DebugManager::LogWarning("Fetch throttled until " + info.ThrottledEndTime.ToString());
        } else {
            DebugManager::Log("Fetch failed for unknown reason.");
        }
        break;
    case engine::RemoteConfigFetchStatus::Pending:
        DebugManager::Log("Latest Fetch call still pending.");
        break;
    }
    DebugManager::LogFormat("Remote values activated: {0}", activated ? "True" : "False");

    GetRemoteConfig();

    // The fetch's own outcome: listeners must be able to tell fresh server values from a failed fetch
    // that left the defaults and earlier values in place.
    const bool success = fetched && info.LastFetchStatus == engine::RemoteConfigFetchStatus::Success;
    FetchComplite signal{success ? "True" : "False"};
    _initializing = false;
    if (_signalBus) {
        _signalBus->TryFire(signal);
    }
}

void RemoteConfigManager::GetRemoteConfig() {
    DebugManager::Log("RemoteConfigManager: GetRemoteConfig");
    std::string summary = "Remote config values:\n";
    RemoteValues fetched;
    const RemoteConfigValidators::Table& validators = Validators();
    for (const auto& entry : GameEnums::GetValues<GameEnums::RemoteConfigs>()) {
        const GameEnums::RemoteConfigs key = entry.value;
        const std::string name(entry.name);
        try {
            std::string text = engine::RemoteConfigService::Shared().GetValue(name);
            if (const auto* validator = validators.Find(key);
                validator && *validator && !(*validator)->IsValid(text)) {
                text = (*validator)->DefaultStringValue();
            }
            if (_gameConfig) {
                _gameConfig->SetRemoteConfigValue(key, text);
            }
            fetched.Set(key, text);
            summary += name + ": " + text + "; ";
        } catch (const std::exception& e) {
            DebugManager::LogException(e);
        } catch (...) {
            DebugManager::LogException(std::current_exception());
        }
        const std::string now = _gameConfig ? _gameConfig->GetRemoteConfigValue(key, "") : std::string();
        DebugManager::Log("GetRemoteConfig: " + name + " = " + now);
    }
    DebugManager::Log(summary);
    KeepForTheNextRun(std::move(fetched));
    IsComplete = true;
}

void RemoteConfigManager::KeepForTheNextRun(RemoteValues values) {
    if (!_runtimeGameConfig) {
        return;
    }
    if (_runtimeGameConfig->ModelsLoaded()) {
        StoreAndSave(values, false);
        return;
    }
    // The fetch often answers before the store's start-up load has finished, which replaces the remote
    // model with the saved one (and a save now would write a default model): the values wait for it.
    _keepTask.Stop();
    _keepTask = GlobalCoroutineManager::Instance()->StartTask(StoreWhenLoaded(std::move(values)));
}

engine::Task RemoteConfigManager::StoreWhenLoaded(RemoteValues values) {
    engine::WaitUntil loaded{[this] {
        return _runtimeGameConfig == nullptr || _runtimeGameConfig->ModelsLoaded();
    }};
    co_await std::move(loaded);
    // The start-up may have applied the saved values over the fetched ones meanwhile.
    StoreAndSave(values, true);
}

void RemoteConfigManager::StoreAndSave(const RemoteValues& values, bool applyAgain) {
    if (!_runtimeGameConfig) {
        return;
    }
    for (const auto& [key, text] : values) {
        _runtimeGameConfig->RemoteConfig().Configs.Set(key, text);
        if (applyAgain && _gameConfig) {
            _gameConfig->SetRemoteConfigValue(key, text);
        }
    }
    _runtimeGameConfig->SaveRemoteConfigs(true);
}

void RemoteConfigManager::ResetForTests() {
    _keepTask.Stop();
    IsComplete = false;
    _initializing = false;
    _subscription = {};
    _gameConfig = nullptr;
    _runtimeGameConfig = nullptr;
    _signalBus = nullptr;
}
