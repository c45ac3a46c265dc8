#pragma once

#include "core/enums/GameEnums.h"
#include "core/models/LocalizationModel.h"
#include "core/models/RemoteConfigModel.h"
#include "core/models/UserDataModel.h"
#include "core/models/VersionsModel.h"
#include "engine/di/ILateDisposable.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Container;
class SignalBus;
} // namespace engine
class GameConfig;
class GlobalCoroutineManager;

// The single store of every persisted model and of the run's shared state. One instance for the whole
// process; each context binds that same instance.
//
// This version holds the models the start-up reads, each created with its defaults on first use; the
// start-up load reports done one frame after it starts without reading any file yet, and nothing is
// written. The model files come on top of this interface.
class RuntimeGameConfig : public engine::ILateDisposable {
public:
    static RuntimeGameConfig& Instance();

    void Construct(engine::Container& container);

    // The start-up load has finished.
    static inline bool IsInitialized = false;

    // Run state, process-wide.
    static inline GameEnums::ImageListMode ViewMode{};
    static inline std::string CategoryItemKey;
    static inline std::string ImageItemKey;

    UserDataModel& UserData();
    RemoteConfigModel& RemoteConfig();
    VersionsModel& Versions();
    VersionsModel::ConfigModel& Configs();
    UserDataModel::ProgressImagesGlobalModel& ProgressImagesGlobal();
    LocalizationModel& Localization();
    // The packaged default texts; null until they are loaded.
    LocalizationModel* DefaultLocalization() { return _defaultLocalization.get(); }

    // Starts the start-up load when manual and not yet initialised.
    void Initialize(bool manual = false);
    void LoadGameConfig(std::function<void()> callback);
    // Loading of the saved and the packaged texts; nothing waits for it.
    engine::Task LoadLocalizationConfig();

    void SaveConfigs(bool async);
    void SaveUserData(bool async);
    void SaveProgressImages(bool async);

    void LateDispose() override;

    // Forgets every model and the run state (tests).
    void ResetForTests();

private:
    engine::Task LoadGameConfigCoroutine(std::function<void()> callback);

    GameConfig* _gameConfig = nullptr;
    GlobalCoroutineManager* _coroutineManager = nullptr;
    engine::SignalBus* _signalBus = nullptr;

    std::unique_ptr<UserDataModel> _userData;
    std::unique_ptr<RemoteConfigModel> _remoteConfig;
    std::unique_ptr<VersionsModel> _versions;
    std::unique_ptr<VersionsModel::ConfigModel> _configs;
    std::unique_ptr<UserDataModel::ProgressImagesGlobalModel> _progressImages;
    std::unique_ptr<LocalizationModel> _localization;
    std::unique_ptr<LocalizationModel> _defaultLocalization;
};
