#include "core/store/RuntimeGameConfig.h"

#include "core/config/GameConfig.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/tasks/Awaitables.h"

namespace {

template <class T>
T& GetOrCreate(std::unique_ptr<T>& field) {
    if (!field) {
        field = std::make_unique<T>();
    }
    return *field;
}

} // namespace

RuntimeGameConfig& RuntimeGameConfig::Instance() {
    static RuntimeGameConfig instance;
    return instance;
}

void RuntimeGameConfig::Construct(engine::Container& container) {
    _gameConfig = container.Resolve<GameConfig>();
    _coroutineManager = container.Resolve<GlobalCoroutineManager>();
    _signalBus = container.Resolve<engine::SignalBus>();
}

UserDataModel& RuntimeGameConfig::UserData() {
    return GetOrCreate(_userData);
}
RemoteConfigModel& RuntimeGameConfig::RemoteConfig() {
    return GetOrCreate(_remoteConfig);
}
VersionsModel& RuntimeGameConfig::Versions() {
    return GetOrCreate(_versions);
}
VersionsModel::ConfigModel& RuntimeGameConfig::Configs() {
    return GetOrCreate(_configs);
}
UserDataModel::ProgressImagesGlobalModel& RuntimeGameConfig::ProgressImagesGlobal() {
    return GetOrCreate(_progressImages);
}
LocalizationModel& RuntimeGameConfig::Localization() {
    return GetOrCreate(_localization);
}

void RuntimeGameConfig::Initialize(bool manual) {
    if (!IsInitialized && manual) {
        LoadGameConfig([this] {
            IsInitialized = true;
            if (_gameConfig) {
                _gameConfig->SetFrameMode(false);
            }
        });
    } else if (IsInitialized && _gameConfig) {
        _gameConfig->SetFrameMode(false);
    }
}

void RuntimeGameConfig::LoadGameConfig(std::function<void()> callback) {
    GlobalCoroutineManager* runner =
        _coroutineManager ? _coroutineManager : GlobalCoroutineManager::Instance();
    runner->StartTask(LoadGameConfigCoroutine(std::move(callback)));
}

engine::Task RuntimeGameConfig::LoadGameConfigCoroutine(std::function<void()> callback) {
    co_await engine::NextFrame{};
    if (callback) {
        callback();
    }
}

engine::Task RuntimeGameConfig::LoadLocalizationConfig() {
    co_return;
}

void RuntimeGameConfig::SaveConfigs(bool) {}
void RuntimeGameConfig::SaveUserData(bool) {}
void RuntimeGameConfig::SaveProgressImages(bool) {}

void RuntimeGameConfig::LateDispose() {}

void RuntimeGameConfig::ResetForTests() {
    IsInitialized = false;
    ViewMode = {};
    CategoryItemKey.clear();
    ImageItemKey.clear();
    _userData.reset();
    _remoteConfig.reset();
    _versions.reset();
    _configs.reset();
    _progressImages.reset();
    _localization.reset();
    _defaultLocalization.reset();
    _gameConfig = nullptr;
    _coroutineManager = nullptr;
    _signalBus = nullptr;
}
