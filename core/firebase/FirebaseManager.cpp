/*
 * Runs the start-up of the analytics and deep-link services once per run and announces the outcome
 * on the signal bus. Construct supplies the collaborators, then Initialize either starts the
 * start-up task or, when a dependency status is already stored, repeats the signal. The task waits
 * for the dependency check, passes on the user id, registers the link listener and fires the
 * signal, in that order. Received links are parsed into the runtime configuration before their own
 * signal goes out. A generation counter separates runs, so callbacks requested before a reset
 * change nothing afterwards.
 */
#include "core/firebase/FirebaseManager.h"

#include "core/debug/DebugManager.h"
#include "core/firebase/DynamicLinkQuery.h"
#include "core/prefs/UserPrefsManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Engine.h"
#include "engine/services/AppAnalyticsService.h"
#include "engine/services/SecretMask.h"
#include "engine/tasks/Awaitables.h"

#include <cstdint>
#include <exception>
#include <memory>

// The reset hook is registered by a static initialiser, so it is added once, on the first call,
// however often the instance is requested.
FirebaseManager& FirebaseManager::Instance() {
    static FirebaseManager instance;
    // Runs of the game in one process (tests, benches) each start from a fresh run's state.
    static const bool resetRegistered =
        (engine::Engine::AddRunStateReset([] { instance.ResetForTests(); }), true);
    (void)resetRegistered;
    return instance;
}

void FirebaseManager::Construct(engine::Container& container) {
    _coroutineManager = container.Resolve<GlobalCoroutineManager>();
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
    _signalBus = container.Resolve<engine::SignalBus>();
}

void FirebaseManager::Initialize() {
    if (!_dependencyStatus) {
        OnGdprInitialize(false);
        return;
    }
    // A later context of the run: the check ran already, its outcome stands. The stored outcome, not a
    // plain "usable": an unusable service must not start the remote-configuration fetch now.
    FireInitialize();
}

// Starts the start-up task unless one is still waiting for its dependency check. A second call in
// that time returns silently, and the running task fires the signal for both.
void FirebaseManager::OnGdprInitialize(bool isAccept) {
    (void)isAccept;
    if (_initializing) {
        return;
    }
    // The injected runner is empty before Construct and after a reset, so the global one stands
    // in.
    GlobalCoroutineManager* runner = _coroutineManager.Get();
    if (!runner) {
        runner = GlobalCoroutineManager::Instance();
    }
    if (!runner) {
        DebugManager::LogError("FirebaseManager: no task runner");
        return;
    }
    // Set before the task starts, because OnDependencies clears it: if the check answered during
    // StartTask, setting it afterwards would leave it stuck at true and block later starts.
    _initializing = true;
    runner->StartTask(StartupTask());
}

// Sends two requests side by side but waits for the dependency check alone, so a slow advertising
// identifier cannot hold up start-up. An identifier that arrives before the check is finished is
// kept and applied after it; a later one is logged and dropped.
engine::Task FirebaseManager::StartupTask() {
    // Both callbacks compare this copy with the current value to recognise that a reset happened
    // in between.
    const unsigned generation = _generation;
    _pendingUserId.clear();
    _userIdStepDone = false;
    engine::AppPlatformService::Shared().RequestAdvertisingIdentifierAsync(
        [this, generation](const std::string& advertisingId, bool trackingEnabled, const std::string& error) {
            if (generation != _generation) {
                return;
            }
            // The identifier is personal: the log gets its masked form.
            DebugManager::Log("advertisingId " + engine::MaskSecret(advertisingId) + " " +
                              (trackingEnabled ? "True" : "False") + " " + error);
            if (trackingEnabled && !advertisingId.empty() && !_userIdStepDone) {
                _pendingUserId = advertisingId;
            }
        });

    // Shared ownership keeps the flag valid for the callback even if the task's frame is gone by
    // then.
    auto checked = std::make_shared<bool>(false);
    engine::AppPlatformService::Shared().CheckAndFixDependenciesAsync(
        [this, generation, checked](engine::DependencyStatus status) {
            if (generation != _generation) {
                return;
            }
            // An exception must not skip setting the flag below, or the wait would never end.
            try {
                OnDependencies(status);
            } catch (const std::exception& e) {
                DebugManager::LogException(e);
            }
            *checked = true;
        });

    co_await engine::WaitUntil{[&checked] {
        return *checked;
    }};

    // From here on a late identifier is no longer stored, since nothing would read it.
    _userIdStepDone = true;
    if (!_pendingUserId.empty()) {
        try {
            engine::AppAnalyticsService::Shared().SetUserId(_pendingUserId);
        } catch (const std::exception& e) {
            DebugManager::LogException(e);
        }
    }
    // Links are listened for only when the service is usable. An earlier listener is removed
    // first, so one link is not handled twice.
    if (IsComplete) {
        if (_deepLinkListener != 0) {
            engine::AppPlatformService::Shared().RemoveDeepLinkListener(_deepLinkListener);
        }
        _deepLinkListener = engine::AppPlatformService::Shared().AddDeepLinkListener(
            [this](const engine::ReceivedDeepLink& link) { OnDynamicLink(nullptr, &link); });
    }
    // Fired on failure too, with IsComplete false, so subscribers learn the outcome either way.
    FireInitialize();
}

// Stores the outcome whatever it is, so that Initialize repeats it instead of checking again.
// IsComplete becomes true for Available alone.
void FirebaseManager::OnDependencies(engine::DependencyStatus status) {
    _initializing = false;
    _dependencyStatus = status;
    engine::Log::Info(std::string(engine::DependencyStatusName(status)));
    if (status != engine::DependencyStatus::Available) {
        DebugManager::LogError("Could not resolve all app-analytics dependencies: " +
                               std::string(engine::DependencyStatusName(status)));
        return;
    }
    IsComplete = true;
    engine::AppAnalyticsService::Shared().SetAnalyticsCollectionEnabled(true);
    SetCustomInstallDateProperty();
}

void FirebaseManager::FireInitialize() {
    // Firing needs the declaration of a context that runs FirebaseInstaller; between two scenes there may
    // be none, and the next scene's Initialize repeats the outcome.
    if (_signalBus) {
        _signalBus->TryFire(FirebaseInitializeSignal{IsComplete});
    }
}

// Records the install time once: a stored value ends the method early, so later runs neither
// overwrite it nor send the property again.
void FirebaseManager::SetCustomInstallDateProperty() {
    if (!UserPrefsManager::GetString(GameEnums::UserPrefsKeys::custom_install_date).empty()) {
        return;
    }
    // Whole seconds since the Unix epoch; the division drops the fraction, so 1.9 seconds becomes
    // "1". A clock set before 1970 gives a negative count, which is stored as 0.
    const int64_t seconds = (engine::DateTime::UtcNow() - engine::DateTime::UnixEpoch()).Ticks() /
                            engine::TimeSpan::TicksPerSecond;
    const std::string text = std::to_string(static_cast<std::uint64_t>(seconds < 0 ? 0 : seconds));
    UserPrefsManager::SetString(GameEnums::UserPrefsKeys::custom_install_date, text, true);
    engine::AppAnalyticsService::Shared().SetUserProperty(InstallDateProperty, text);
}

void FirebaseManager::OnDynamicLink(const void* sender, const engine::ReceivedDeepLink* args) {
    (void)sender;
    DebugManager::Log("OnDynamicLink: " + std::string(args ? "ReceivedDeepLink " + args->Url : "null"));
    if (!args) {
        return;
    }
    try {
        DebugManager::LogFormat("Received dynamic link {0}", args->Url);
        // The parameters are stored before the signal fires, so a subscriber reading the
        // configuration finds the new link's values.
        RuntimeGameConfig::TextParameters parameters = DynamicLinkQuery::Parse(args->Url);
        if (_runtimeGameConfig) {
            _runtimeGameConfig->SetDynamicLink(parameters);
        }
        if (_signalBus) {
            _signalBus->TryFire(DynamicLinkReceviedSignal{});
        }
    } catch (const std::exception& e) {
        DebugManager::LogException(e);
    }
}

// Returns the manager to its state before Construct, so Construct and Initialize are needed again.
void FirebaseManager::ResetForTests() {
    // Raised first, so answers still due for the old run are ignored.
    ++_generation;
    if (_deepLinkListener != 0) {
        engine::AppPlatformService::Shared().RemoveDeepLinkListener(_deepLinkListener);
        _deepLinkListener = 0;
    }
    IsComplete = false;
    _dependencyStatus.reset();
    _initializing = false;
    _pendingUserId.clear();
    _userIdStepDone = false;
    _coroutineManager = nullptr;
    _runtimeGameConfig = nullptr;
    _signalBus = nullptr;
}
