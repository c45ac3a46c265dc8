#pragma once

#include "core/firebase/FirebaseSignals.h"
#include "engine/di/IInitializable.h"
#include "engine/scene/Ref.h"
#include "engine/services/AppPlatformService.h"
#include "engine/tasks/Task.h"

#include <optional>
#include <string>

namespace engine {
class Container;
class SignalBus;
} // namespace engine
class GlobalCoroutineManager;
class RuntimeGameConfig;

// Starts the app-analytics, remote-configuration and deep-link service once per run: the advertising
// identifier, the dependency check, analytics collection, the install-date user property, the user id,
// the deep-link listener, and FirebaseInitializeSignal with the outcome. A later context of the same
// run (the start scene loaded again) does not check again: it repeats the stored outcome at once.
class FirebaseManager : public engine::IInitializable {
public:
    static constexpr const char* InstallDateProperty = "custom_install_date";

    static FirebaseManager& Instance();

    // The service is usable.
    static inline bool IsComplete = false;

    void Construct(engine::Container& container);
    void Initialize() override;

    // Starts the start-up task unless it runs already; the argument is not used.
    void OnGdprInitialize(bool isAccept);
    // Once per installation: the install time in whole UTC seconds since 1970, stored and sent.
    void SetCustomInstallDateProperty();
    // The deep-link event's handler; a null argument is not a deep link.
    void OnDynamicLink(const void* sender, const engine::ReceivedDeepLink* args);

    // The stored outcome of the check; empty until one has run in this run.
    static std::optional<engine::DependencyStatus> dependencyStatus() { return _dependencyStatus; }
    static bool initializing() { return _initializing; }

    // Forgets the run: outcome, flags, listener and collaborators (tests).
    void ResetForTests();

private:
    FirebaseManager() = default;

    engine::Task StartupTask();
    void OnDependencies(engine::DependencyStatus status);
    void FireInitialize();

    static inline std::optional<engine::DependencyStatus> _dependencyStatus;
    static inline bool _initializing = false;

    engine::Ref<GlobalCoroutineManager> _coroutineManager;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    // The advertising identifier waiting to become the user id, and whether that step is past.
    std::string _pendingUserId;
    bool _userIdStepDone = false;
    int _deepLinkListener = 0;
    // Ends answers of an earlier run reset (tests) from reaching a new one.
    unsigned _generation = 0;
};
