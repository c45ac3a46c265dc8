#pragma once

#include "core/enums/GameEnums.h"
#include "core/models/CategoriesModel.h"
#include "core/models/CollectionsModel.h"
#include "core/models/EventsModel.h"
#include "core/models/ImagesModel.h"
#include "core/models/LocalizationModel.h"
#include "core/models/MagicItemsModel.h"
#include "core/models/MusicsModel.h"
#include "core/models/OurGamesModel.h"
#include "core/models/ProgressImagesModel.h"
#include "core/models/RemoteConfigModel.h"
#include "core/models/ServersModel.h"
#include "core/models/SettingsModel.h"
#include "core/models/UserDataModel.h"
#include "core/models/VersionsModel.h"
#include "core/store/IPictureArchiveCleaner.h"
#include "core/store/ModelFiles.h"
#include "core/store/ModelLoader.h"
#include "core/store/TopBannersModel.h"
#include "engine/base/DateTime.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Vector3.h"
#include "engine/di/ILateDisposable.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Container;
class SignalBus;
} // namespace engine
class GameConfig;
class GlobalCoroutineManager;
class UINumberSwitcher;

// The single store of every persisted model and of the run's shared state. One instance for the whole
// process (Instance); every context that runs the global installer binds that same instance, so it is
// injected there and its LateDispose runs at every scene change and at the end.
//
// Models: a getter never returns null; it makes the default model when none is held (nothing is saved).
// Users change the models in place through the getters and ask for a save; a setter replaces a content
// table and saves its file. A setter or the start-up load replaces the model object, so never keep a
// reference to a model across them. Main thread only, except the static file operations.
class RuntimeGameConfig : public engine::ILateDisposable {
public:
    using SavedImageModel = UserDataModel::ProgressImagesModel::SavedImageModel;
    using ProgressIndexEntry = UserDataModel::ProgressImagesGlobalModel::SavedImageModel;
    using TextParameters = engine::OrderedMap<std::string, std::string>;
    template <class T>
    using LoadCallback = ModelLoader::Callback<T>;

    // The folder of the model files under the persistent and the packaged folder.
    static constexpr std::string_view DataPath = "data";

    static RuntimeGameConfig& Instance();

    void Construct(engine::Container& container);

    // --- Run state: process-wide, not persisted ---

    // The start-up load has finished.
    static inline bool IsInitialized = false;
    // The list mode of the picture lists; Tutorial marks the tutorial picture.
    static inline GameEnums::ImageListMode ViewMode{};
    // The category or collection on show ("tutorial" while the tutorial picture runs).
    static inline std::string CategoryItemKey;
    // The picture being coloured.
    static inline std::string ImageItemKey;
    static inline std::string ImageColoringAlgorithm;
    static inline bool RateUsShow = false;
    static inline bool UIMainMenuNotificationDeclare = false;
    // The track that plays or is loading.
    static inline std::string MusicItemKey;
    static inline GameEnums::ImageColoringMode ImageColoringMode{};
    // The content server in use.
    static inline std::string Server;
    // Tracks unlocked since the music menu was last opened.
    static inline int NewUnlockedMusics = 0;
    // End (UTC) of the last content refresh.
    static inline engine::DateTime TimeLastUpdateDataBase = engine::DateTime::MinValue();
    // The numbers view of the colouring screen is on.
    static inline bool Numbers = false;
    // The picture UnlockImage unlocked last; the main menu reads and clears it.
    static inline std::string LastUnlockImage;
    static inline engine::Vector3 UIMainMenuPosition;
    static inline engine::Vector3 UIImageMenuPosition;
    static inline std::optional<GameEnums::ImageListMode> UIImageMenuPositionListMode;
    static inline std::string UIImageMenuPositionCategoryId;

    // Set by the reset-progress window of the settings when it deletes every file and ends the
    // application: nothing may be written back after that.
    static inline bool IsClearDataExit = false;

    // Whether the tutorial picture is running. The tutorial registers its answer; unset, the answer is
    // ViewMode == Tutorial, which is how the tutorial itself decides.
    static void SetTutorialActiveQuery(std::function<bool()> query);
    static bool TutorialActive();

    // Where the start-up reports user data that was saved before but is found nowhere now (the analytics
    // hub registers its "lost_streaming_assets" event here; unset, only the debug log hears of it).
    using LostUserDataReporter = std::function<void(const std::string& newFolder,
                                                    const std::string& oldFolder, const std::string& file)>;
    static void SetLostUserDataReporter(LostUserDataReporter reporter);
    static void ReportLostUserData(const std::string& newFolder, const std::string& oldFolder,
                                   const std::string& file);

    // --- Instance state ---

    // The colouring screen's numbers switch.
    engine::Ref<UINumberSwitcher> iNumberSwitcher;
    // Hard mode is off for the current picture.
    bool DisableHardMode = false;

    void SetSwitcherButton(engine::Ref<UINumberSwitcher> uINumberSwitcher) {
        iNumberSwitcher = std::move(uINumberSwitcher);
    }

    // --- Models ---

    VersionsModel& Versions();
    ServersModel& Servers();
    LocalizationModel& Localization();
    // The packaged default texts; null until they are loaded (or when there are none).
    LocalizationModel* DefaultLocalization() { return _defaultLocalization.get(); }
    UserDataModel& UserData();
    CategoriesModel& Categories();
    ProgressImagesModel& ProgressImages();
    ImagesModel& Images();
    MusicsModel& Musics();
    SettingsModel& Settings();
    RemoteConfigModel& RemoteConfig();
    MagicItemsModel& MagicItems();
    OurGamesModel& OurGames();
    CollectionsModel& Collections();
    EventsModel& Events();
    TopBannersModel& Banners();
    VersionsModel::ConfigModel& Configs();

    // Content tables. A missing or empty table is ignored (the held one and its file stay), except where
    // said; the others are stored and saved on a worker.
    void SetImages(std::unique_ptr<ImagesModel> value);
    // Reordered by descending priority (stable) before it is stored.
    void SetCategories(std::unique_ptr<CategoriesModel> value);
    void SetCollections(std::unique_ptr<CollectionsModel> value);
    void SetLocalization(std::unique_ptr<LocalizationModel> value);
    void SetMusics(std::unique_ptr<MusicsModel> value);
    void SetOurGames(std::unique_ptr<OurGamesModel> value);
    void SetServers(std::unique_ptr<ServersModel> value);
    // Stored as given, null included; saved only when not null.
    void SetVersions(std::unique_ptr<VersionsModel> value);
    void SetEvents(std::unique_ptr<EventsModel> value);
    // Banners reordered by ascending Priority (stable).
    void SetBanners(std::unique_ptr<TopBannersModel> value);
    void SetMagicItems(std::unique_ptr<MagicItemsModel> value);

    // Views into the models.
    engine::OrderedMap<std::string, engine::DateTime>& CompletedImages() {
        return UserData().CompletedImages;
    }
    engine::OrderedMap<std::string, engine::DateTime>& UnlockedMusics() { return UserData().UnlockedMusics; }
    UserDataModel::RewardedLimitModel& RewardedLimit() { return UserData().RewardedLimit; }
    std::vector<std::string>& UnlockedImages() { return UserData().UnlockedImages; }
    UserDataModel::ProgressImagesGlobalModel& ProgressImagesGlobal();
    UserDataModel::BoosterCounts& Boosters() { return MagicItems().MagicItems; }
    UserDataModel::MagicItemsUnlimModel& MagicItemsUnlim() { return MagicItems().MagicItemsUnlim; }

    // --- Saves: async on a worker (serialised first, here), else at once ---
    //
    // Refused (logged) until the start-up load has stored what it read: a model held before that is a
    // default, and saving it would replace the player's file. Changes made to models before then are lost
    // with the default model the load replaces, so nothing may be decided on them either (ModelsLoaded).

    // Also stores the persistent folder as the preference "last_assets_folder" and flushes preferences.
    void SaveUserData(bool async);
    void SaveProgressImages(bool async);
    void SaveMagicItems(bool async);
    void SaveSettings(bool async);
    void SaveConfigs(bool async);
    void SaveRemoteConfigs(bool async);

    // A picture's progress record "<fileName>.save" in the saves folder, with every fallback; the callback
    // runs once, in a later frame. A key that is not a single path component reads as nothing.
    void LoadProgressImage(const std::string& fileName, LoadCallback<SavedImageModel> callback);
    // Written at once (the caller waits). A key that is not a single path component is refused.
    bool SaveProgressImage(const std::string& fileName, const SavedImageModel& image);
    // The folder of the progress records (the configuration value saves_path).
    std::string SavesPath() const;

    // The held models are the ones the start-up load read (from its migration on), or the load has
    // finished. Main thread.
    bool ModelsLoaded() const;

    // --- Queries ---

    // The progress index has an entry for the key.
    bool CheckInProgress(const std::string& imageId);
    bool CheckForceUnlocked(const std::string& imageId);
    bool CheckUnlocked(const std::string& imageId);
    // In progress, or not hidden, or hidden and unlocked by the player.
    bool CheckUnlocked(const std::string& imageId, const ImageModel* imageItem);
    bool CheckPremium(const ImageModel* image);
    bool CheckHardMode(const ImageModel* image) const;
    // Hard mode for the current picture.
    bool HardMode();
    // The catalogue record of ImageItemKey, or null.
    ImageModel* CurrentImageItem();
    bool CheckTopBannerAvailable(const TopBannersModel::TopBannerModel* bannerItem);

    // --- Actions ---

    // Adds a hidden picture to the unlocked ones (saved with the next user-data save) and announces it;
    // false when it is unlocked already or in progress.
    bool UnlockImage(const std::string& imageId);
    // A deep link's parameters: a known "image_id" is taken out and its picture unlocked.
    void SetDynamicLink(TextParameters& parameters);
    // The same for a local notification's parameters (values as text).
    void SetNotificationParameters(TextParameters& parameters);

    // --- Start-up and end ---

    // manual and not initialised: starts the start-up load, which sets IsInitialized and applies the frame
    // mode; initialised: applies the frame mode only.
    void Initialize(bool manual = false);
    void LoadGameConfig(std::function<void()> callback);
    // Started before anything else is loaded; loads the saved and the packaged texts. Nothing waits for it.
    engine::Task LoadLocalizationConfig();

    // Writes the progress index and the user data (at once when the application quits), unless the
    // reset-progress window is ending the application or the start-up load has not finished.
    void LateDispose() override;
    // The application goes to the background: the same two files, written before the call returns.
    void OnApplicationPause(bool paused);
    // The save files were deleted under the held models (cache clearing): waits for the writes under way,
    // then nothing is saved until the next start-up load has read the folders again, so no save puts the
    // deleted state back.
    void DiscardLoadedModels();

    // --- File operations: static, safe from any thread ---

    static std::string GetLocalPath(std::string_view fileName, std::string_view path, bool streamingPath,
                                    bool checkOldFolder) {
        return ModelFiles::GetLocalPath(fileName, path, streamingPath, checkOldFolder);
    }
    // Writes obj to GetLocalPath(fileName, path); null obj or an empty path does nothing. The model is
    // serialised here in both cases; async writes the bytes on a worker.
    template <engine::nrbf::Model T>
    static bool SaveObject(std::string_view fileName, const T* obj, bool async, std::string_view path) {
        if (obj == nullptr) {
            return false;
        }
        const std::string localPath = GetLocalPath(fileName, path, false, false);
        if (localPath.empty()) {
            return false;
        }
        return async ? SaveObjectAsync(localPath, *obj) : SaveObjectSync(localPath, *obj);
    }
    template <engine::nrbf::Model T>
    static bool SaveObjectAsync(const std::string& localPath, const T& obj) {
        std::optional<std::vector<std::uint8_t>> bytes = ModelFiles::Serialize(obj);
        if (!bytes) {
            return false;
        }
        ModelFiles::WriteBytesAsync(localPath, std::move(*bytes));
        return true;
    }
    template <engine::nrbf::Model T>
    static bool SaveObjectSync(const std::string& localPath, const T& obj) {
        return WriteFile(localPath, obj);
    }
    template <engine::nrbf::Model T>
    static bool WriteFile(const std::string& path, const T& obj) {
        std::optional<std::vector<std::uint8_t>> bytes = ModelFiles::Serialize(obj);
        return bytes && ModelFiles::WriteBytes(path, std::move(*bytes));
    }
    // A text file, as UTF-8, through the same ".new"/".old" replacement and busy set.
    static bool SaveText(std::string_view fileName, std::string_view text, bool async, std::string_view path);
    static void SaveTextAsync(const std::string& localPath, std::string_view text);
    static bool SaveTextSync(const std::string& localPath, std::string_view text);
    static bool WriteText(const std::string& path, std::string_view text) {
        return ModelFiles::WriteText(path, text);
    }

    template <engine::nrbf::Model T>
    static engine::Task LoadAsync(std::string fileName, LoadCallback<T> callback, bool ignoreSaved,
                                  std::string path) {
        return ModelLoader::LoadAsync<T>(std::move(fileName), std::move(callback), ignoreSaved,
                                         std::move(path));
    }
    template <engine::nrbf::Model T>
    static engine::Task LoadFileAsync(std::string localPath, LoadCallback<T> callback) {
        return ModelLoader::LoadFileAsync<T>(std::move(localPath), std::move(callback));
    }

    // The steps of the start-up load (public for tests).
    void ConvertOldSaves();
    void CheckProgressImagesSaves();
    void DeleteCompletedAssets();

    // Forgets every model, the run state and the collaborators, after the writes under way ended (tests).
    void ResetForTests();

private:
    RuntimeGameConfig() = default;

    engine::Subscription _pauseHook;

    engine::Task LoadGameConfigCoroutine(std::function<void()> callback);
    // Starts one load of the start-up on the store's runner; the result goes into `field`.
    template <engine::nrbf::Model T>
    void StartLoad(std::string_view fileName, std::unique_ptr<T>& field, bool ignoreSaved,
                   const std::shared_ptr<int>& counter, std::function<void()> after = {});
    GlobalCoroutineManager* Runner();
    void ApplyFrameMode();
    bool ConvertOldProgressImages(UserDataModel& userData);
    void ConvertOldMagicItems(UserDataModel& userData);
    void ConvertOldMagicItemsUnlim(UserDataModel& userData);
    template <class T>
    void SaveModel(const T& model, bool async);
    template <class T>
    bool SaveLoadedModel(const T& model, bool async);

    // The start-up load has stored every model it read (set before its migration, cleared when a load
    // starts).
    static inline bool _startupLoadStored = false;

    GameConfig* _gameConfig = nullptr;
    engine::Ref<GlobalCoroutineManager> _coroutineManager;
    engine::SignalBus* _signalBus = nullptr;
    // The typed content loader of the context that constructed the store last (none in the start scene).
    IPictureArchiveCleaner* _archiveCleaner = nullptr;

    std::unique_ptr<VersionsModel> _versions;
    std::unique_ptr<ServersModel> _servers;
    std::unique_ptr<LocalizationModel> _localization;
    std::unique_ptr<LocalizationModel> _defaultLocalization;
    std::unique_ptr<UserDataModel> _userData;
    std::unique_ptr<CategoriesModel> _categories;
    std::unique_ptr<ProgressImagesModel> _progressImages;
    std::unique_ptr<ImagesModel> _images;
    std::unique_ptr<MusicsModel> _musics;
    std::unique_ptr<SettingsModel> _settings;
    std::unique_ptr<RemoteConfigModel> _remoteConfig;
    std::unique_ptr<MagicItemsModel> _magicItems;
    std::unique_ptr<OurGamesModel> _ourGames;
    std::unique_ptr<CollectionsModel> _collections;
    std::unique_ptr<EventsModel> _events;
    std::unique_ptr<TopBannersModel> _banners;
    std::unique_ptr<VersionsModel::ConfigModel> _configs;
};
