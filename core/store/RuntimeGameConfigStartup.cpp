// The start-up load of the model store: every model file, the move of data out of older saves, the rebuild
// of the progress index and the removal of archives of completed pictures.
#include "core/config/GameConfig.h"
#include "core/prefs/UserPrefsManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/tasks/Awaitables.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

namespace {

void LogStepFailure(const std::string& step, const std::string& message) {
    DebugManager::LogException(std::runtime_error("[RuntimeGameConfig] " + step + ": " + message));
}

} // namespace

GlobalCoroutineManager* RuntimeGameConfig::Runner() {
    if (GlobalCoroutineManager* runner = _coroutineManager.Get()) {
        return runner;
    }
    return GlobalCoroutineManager::Instance();
}

void RuntimeGameConfig::ApplyFrameMode() {
    if (_gameConfig != nullptr) {
        _gameConfig->SetFrameMode(Settings().GreenMode());
    }
}

void RuntimeGameConfig::Initialize(bool manual) {
    if (!IsInitialized && manual) {
        LoadGameConfig([this] {
            IsInitialized = true;
            ApplyFrameMode();
        });
    } else if (IsInitialized) {
        ApplyFrameMode();
    }
}

void RuntimeGameConfig::LoadGameConfig(std::function<void()> callback) {
    Runner()->StartTask(LoadGameConfigCoroutine(std::move(callback)));
}

engine::Task RuntimeGameConfig::LoadLocalizationConfig() {
    const std::string fileName(LocalizationModel::FileName);
    Runner()->StartTask(LoadAsync<LocalizationModel>(
        fileName, [this](std::unique_ptr<LocalizationModel> model) { _localization = std::move(model); },
        false, std::string(DataPath)));
    Runner()->StartTask(LoadAsync<LocalizationModel>(
        fileName,
        [this](std::unique_ptr<LocalizationModel> model) { _defaultLocalization = std::move(model); }, true,
        std::string(DataPath)));
    co_return;
}

template <engine::nrbf::Model T>
void RuntimeGameConfig::StartLoad(std::string_view fileName, std::unique_ptr<T>& field, bool ignoreSaved,
                                  const std::shared_ptr<int>& counter, std::function<void()> after) {
    // The fields belong to the process-wide store, so the callbacks may hold them for as long as they run.
    auto callback = [&field, counter, after = std::move(after)](std::unique_ptr<T> model) {
        field = std::move(model);
        if (after) {
            after();
        }
        --*counter;
    };
    Runner()->StartTask(
        LoadAsync<T>(std::string(fileName), std::move(callback), ignoreSaved, std::string(DataPath)));
}

engine::Task RuntimeGameConfig::LoadGameConfigCoroutine(std::function<void()> callback) {
    // The models are about to be replaced by what is on disk; until then nothing held may be saved.
    _startupLoadStored = false;
    // One more than the loads still running until the last one has been started, so that loads that end
    // at once cannot bring it to 0 early.
    auto counter = std::make_shared<int>(1);
    auto next = [&counter] {
        ++*counter;
    };

    StartLoad(VersionsModel::FileName, _versions, false, counter);
    next();
    StartLoad(ServersModel::FileName, _servers, false, counter);
    next();
    StartLoad(LocalizationModel::FileName, _localization, false, counter);
    next();
    StartLoad(LocalizationModel::FileName, _defaultLocalization, true, counter);
    next();
    StartLoad(UserDataModel::FileName, _userData, false, counter, [this] {
        if (_userData) {
            return;
        }
        const std::string oldFolder = UserPrefsManager::GetString(UserPrefsManager::Key::last_assets_folder);
        if (!oldFolder.empty()) {
            ReportLostUserData(engine::Application::persistentDataPath(), oldFolder,
                               std::string(UserDataModel::FileName));
        }
    });
    next();
    StartLoad(CategoriesModel::FileName, _categories, false, counter);
    next();
    StartLoad(ProgressImagesModel::FileName, _progressImages, false, counter,
              [this] { CheckProgressImagesSaves(); });
    next();
    StartLoad(ImagesModel::FileName, _images, false, counter);
    next();
    StartLoad(MusicsModel::FileName, _musics, false, counter);
    next();
    StartLoad(SettingsModel::FileName, _settings, false, counter);
    next();
    StartLoad(RemoteConfigModel::FileName, _remoteConfig, false, counter);
    next();
    StartLoad(MagicItemsModel::FileName, _magicItems, false, counter);
    next();
    StartLoad(OurGamesModel::FileName, _ourGames, false, counter);
    next();
    StartLoad(CollectionsModel::FileName, _collections, false, counter);
    next();
    StartLoad(EventsModel::FileName, _events, false, counter);
    next();
    StartLoad(TopBannersModel::FileName, _banners, false, counter);
    next();
    StartLoad(VersionsModel::ConfigModel::FileName, _configs, false, counter);

    // Named: a capturing lambda in a temporary co_await operand has its captures destroyed twice (GCC 12).
    engine::WaitUntil allLoaded{[counter] {
        return *counter <= 0;
    }};
    co_await std::move(allLoaded);

    // The models are the player's now: the migration, and everyone after it, may save them.
    _startupLoadStored = true;
    ConvertOldSaves();
    DeleteCompletedAssets();
    if (callback) {
        callback();
    }
}

// --- Older saves ---

void RuntimeGameConfig::ConvertOldSaves() {
    UserDataModel& userData = UserData();
    ConvertOldProgressImages(userData);
    ConvertOldMagicItems(userData);
    ConvertOldMagicItemsUnlim(userData);
}

bool RuntimeGameConfig::ConvertOldProgressImages(UserDataModel& userData) {
    if (!userData.ProgressImages) {
        return false;
    }
    const auto& oldImages = userData.ProgressImages->Images;
    ProgressImagesModel& progress = ProgressImages();
    if (progress.ProgressImagesGlobal && progress.ProgressImagesGlobal->Images.Count() >= oldImages.Count()) {
        return false;
    }
    UserDataModel::ProgressImagesGlobalModel& index = ProgressImagesGlobal();
    try {
        index.Images = {};
        for (const auto& [key, record] : oldImages) {
            if (!engine::Files::IsSinglePathComponent(key)) {
                // No file can carry such a key; it cannot be a picture of the catalogue either.
                LogStepFailure("ConvertOldSaves", "progress record \"" + key + "\" skipped: not a file name");
                continue;
            }
            if (!SaveProgressImage(key, record)) {
                throw std::runtime_error("the progress record " + key + " could not be written");
            }
            index.Images.Set(key, ProgressIndexEntry{record.Timestamp, record.Completed, record.HardMode,
                                                     record.NotCompletedItemsCount});
        }
    } catch (const std::exception& exception) {
        // Left in the user data, so the move runs again at the next start.
        LogStepFailure("ConvertOldSaves", exception.what());
        index.Images = {};
        return false;
    }
    userData.ProgressImages.reset();
    SaveUserData(true);
    SaveProgressImages(true);
    return true;
}

void RuntimeGameConfig::ConvertOldMagicItems(UserDataModel& userData) {
    // An empty dictionary stands for the missing one of the older versions.
    if (userData.MagicItems.Empty()) {
        return;
    }
    MagicItemsModel& magicItems = MagicItems();
    try {
        magicItems.MagicItems = userData.MagicItems;
        userData.MagicItems = {};
        SaveUserData(true);
        SaveMagicItems(true);
    } catch (const std::exception& exception) {
        LogStepFailure("ConvertOldSaves", exception.what());
        magicItems.MagicItems = {};
    }
}

void RuntimeGameConfig::ConvertOldMagicItemsUnlim(UserDataModel& userData) {
    if (!userData.MagicItemsUnlim || userData.MagicItemsUnlim->MagicItems.Empty()) {
        return;
    }
    UserDataModel::MagicItemsUnlimModel& unlim = MagicItemsUnlim();
    try {
        const UserDataModel::MagicItemsUnlimModel& old = *userData.MagicItemsUnlim;
        for (const auto& [kind, end] : old.MagicItems) {
            unlim.MagicItems.Set(kind, end);
        }
        unlim.FistUnlimActivate = old.FistUnlimActivate;
        unlim.ImagesCheckCount = old.ImagesCheckCount;
        userData.MagicItemsUnlim.reset();
        SaveUserData(true);
        SaveMagicItems(true);
    } catch (const std::exception& exception) {
        LogStepFailure("ConvertOldSaves", exception.what());
        unlim.MagicItems = {};
    }
}

// --- Progress index ---

void RuntimeGameConfig::CheckProgressImagesSaves() {
    try {
        const std::string folder = GetLocalPath("", SavesPath(), false, false);
        if (folder.empty() || !engine::Files::IsDirectory(folder)) {
            return;
        }
        // "*.save" leaves out the side files ("x.save.new", "x.save.old").
        const std::vector<std::string> files = engine::Files::ListFiles(folder, "*.save");
        if (files.empty()) {
            return;
        }
        ProgressImagesModel& progress = ProgressImages();
        if (progress.ProgressImagesGlobal && progress.ProgressImagesGlobal->Images.Count() >= files.size()) {
            return;
        }
        ProgressImagesGlobal().Images = {};
        for (const std::string& file : files) {
            const std::string key = std::filesystem::path(file).stem().string();
            // The records arrive after the start-up load has ended; the next save of the index writes them.
            LoadProgressImage(key, [this, key](std::unique_ptr<SavedImageModel> record) {
                auto& images = ProgressImagesGlobal().Images;
                if (record && !images.ContainsKey(key)) {
                    images.Set(key, ProgressIndexEntry{record->Timestamp, record->Completed, false, 0});
                }
            });
        }
    } catch (const std::exception& exception) {
        LogStepFailure("CheckProgressImagesSaves", exception.what());
    }
}

// --- Cleanup ---

void RuntimeGameConfig::DeleteCompletedAssets() {
    if (_archiveCleaner == nullptr || !_images || !_progressImages ||
        !_progressImages->ProgressImagesGlobal) {
        return;
    }
    const auto& index = _progressImages->ProgressImagesGlobal->Images;
    for (const auto& [key, image] : _images->Images) {
        const ProgressIndexEntry* entry = index.Find(key);
        if (entry != nullptr && entry->Completed) {
            _archiveCleaner->DeleteAsset(image);
        }
    }
}
