/*
 * Keeps the process's data models in owning pointers that start empty: getters fill them on first
 * use, setters swap in new content tables, and the save methods hand them to ModelFiles under the
 * data folder. Construct supplies the collaborators and hooks the store to application pauses.
 * Content tables are written as soon as they are set, while the player's own models pass a gate
 * that opens once the start-up load has stored what it read. Queries combine the progress index,
 * the list of unlocked pictures and the picture catalogue. LateDispose and OnApplicationPause
 * flush progress and user data through the same gate.
 */
#include "core/store/RuntimeGameConfig.h"

#include "core/config/GameConfig.h"
#include "core/prefs/UserPrefsManager.h"
#include "core/store/CheckUnlockedImageSignal.h"
#include "core/wiring/AppLifecycleManager.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/platform/Files.h"
#include "engine/scene/Engine.h"
#include "engine/tasks/Awaitables.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

// Takes the owning pointer by reference, so the model made on first use stays in the field and
// later calls return the same object until the field is replaced or reset.
template <class T>
T& GetOrCreate(std::unique_ptr<T>& field) {
    if (!field) {
        field = std::make_unique<T>();
    }
    return *field;
}

// Rebuilds a dictionary of categories in descending priority; entries of equal priority keep their order.
engine::OrderedMap<std::string, CategoryModel>
SortedByPriority(engine::OrderedMap<std::string, CategoryModel> items) {
    // The sort needs random access, so the entries pass through a vector. The map arrived by
    // value, which is why its categories can be moved out instead of copied.
    std::vector<std::pair<std::string, CategoryModel>> entries;
    entries.reserve(items.Count());
    for (auto& [key, category] : items) {
        entries.emplace_back(key, std::move(category));
    }
    // Example: priorities A=1, B=5, C=5 come out as B, C, A. B stays ahead of C because the sort
    // is stable.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.second.Priority() > b.second.Priority(); });
    engine::OrderedMap<std::string, CategoryModel> sorted;
    for (auto& [key, category] : entries) {
        sorted.Set(key, std::move(category));
    }
    return sorted;
}

// A load that cannot find anything still answers in a later frame, as every load does.
engine::Task NothingNextFrame(RuntimeGameConfig::LoadCallback<RuntimeGameConfig::SavedImageModel> callback) {
    co_await engine::NextFrame{};
    // Calling an empty std::function throws, so a caller that passed no callback is skipped.
    if (callback) {
        callback(nullptr);
    }
}

// Guards the two hooks below.
std::mutex& HookMutex() {
    // Built on first use, which the language makes thread-safe, so hooks can be registered at any
    // point of the start-up.
    static std::mutex mutex;
    return mutex;
}

// Empty until a query is registered. Hold HookMutex while reading or assigning the returned
// reference.
std::function<bool()>& TutorialQuery() {
    static std::function<bool()> query;
    return query;
}

// Same rule as TutorialQuery: touch the reference only under HookMutex.
RuntimeGameConfig::LostUserDataReporter& LostReporter() {
    static RuntimeGameConfig::LostUserDataReporter reporter;
    return reporter;
}

} // namespace

// The first call builds the store and, through the comma expression that initialises the static
// bool, registers the reset exactly once. The lambda needs no capture because the instance has
// static storage.
RuntimeGameConfig& RuntimeGameConfig::Instance() {
    static RuntimeGameConfig instance;
    // Runs of the game in one process (tests, benches) each start from a fresh run's state.
    static const bool resetRegistered =
        (engine::Engine::AddRunStateReset([] { instance.ResetForTests(); }), true);
    (void)resetRegistered;
    return instance;
}

// May run again for a later context. The pointers are then overwritten with what the new container
// resolves, so the store follows the latest context.
void RuntimeGameConfig::Construct(engine::Container& container) {
    _gameConfig = container.Resolve<GameConfig>();
    _coroutineManager = container.Resolve<GlobalCoroutineManager>();
    _signalBus = container.Resolve<engine::SignalBus>();
    _archiveCleaner = container.TryResolve<IPictureArchiveCleaner>();
    // Subscribing again on a later Construct would make one pause run the synchronous saves more
    // than once.
    if (!_pauseHook.IsSubscribed()) {
        _pauseHook = engine::ApplicationPause::AddHook([this](bool paused) { OnApplicationPause(paused); });
    }
}

// Passing an empty function removes the query and brings back the ViewMode answer.
void RuntimeGameConfig::SetTutorialActiveQuery(std::function<bool()> query) {
    std::lock_guard lock(HookMutex());
    TutorialQuery() = std::move(query);
}

bool RuntimeGameConfig::TutorialActive() {
    // The query is copied under the lock and called after it is released. std::mutex is not
    // recursive, so a query that registered another one while the lock was held would deadlock.
    std::function<bool()> query;
    {
        std::lock_guard lock(HookMutex());
        query = TutorialQuery();
    }
    return query ? query() : ViewMode == GameEnums::ImageListMode::Tutorial;
}

void RuntimeGameConfig::SetLostUserDataReporter(LostUserDataReporter reporter) {
    std::lock_guard lock(HookMutex());
    LostReporter() = std::move(reporter);
}

void RuntimeGameConfig::ReportLostUserData(const std::string& newFolder, const std::string& oldFolder,
                                           const std::string& file) {
    // Copied out for the same reason as in TutorialActive: the reporter runs with the lock
    // released and may use the hooks itself.
    LostUserDataReporter reporter;
    {
        std::lock_guard lock(HookMutex());
        reporter = LostReporter();
    }
    DebugManager::LogWarning("[RuntimeGameConfig] Lost " + file + ": saved in " + oldFolder + ", now in " +
                             newFolder);
    if (reporter) {
        reporter(newFolder, oldFolder, file);
    }
}

// --- Models ---

VersionsModel& RuntimeGameConfig::Versions() {
    return GetOrCreate(_versions);
}
ServersModel& RuntimeGameConfig::Servers() {
    return GetOrCreate(_servers);
}
LocalizationModel& RuntimeGameConfig::Localization() {
    return GetOrCreate(_localization);
}
UserDataModel& RuntimeGameConfig::UserData() {
    return GetOrCreate(_userData);
}
CategoriesModel& RuntimeGameConfig::Categories() {
    return GetOrCreate(_categories);
}
ProgressImagesModel& RuntimeGameConfig::ProgressImages() {
    return GetOrCreate(_progressImages);
}
ImagesModel& RuntimeGameConfig::Images() {
    return GetOrCreate(_images);
}
MusicsModel& RuntimeGameConfig::Musics() {
    return GetOrCreate(_musics);
}
SettingsModel& RuntimeGameConfig::Settings() {
    return GetOrCreate(_settings);
}
RemoteConfigModel& RuntimeGameConfig::RemoteConfig() {
    return GetOrCreate(_remoteConfig);
}
MagicItemsModel& RuntimeGameConfig::MagicItems() {
    return GetOrCreate(_magicItems);
}
OurGamesModel& RuntimeGameConfig::OurGames() {
    return GetOrCreate(_ourGames);
}
CollectionsModel& RuntimeGameConfig::Collections() {
    return GetOrCreate(_collections);
}
EventsModel& RuntimeGameConfig::Events() {
    return GetOrCreate(_events);
}
TopBannersModel& RuntimeGameConfig::Banners() {
    return GetOrCreate(_banners);
}
VersionsModel::ConfigModel& RuntimeGameConfig::Configs() {
    return GetOrCreate(_configs);
}

// The index is an optional part of the progress model, so it is saved with that model. When it is
// absent an empty one is put in place, which means that even a query such as CheckInProgress can
// create it.
UserDataModel::ProgressImagesGlobalModel& RuntimeGameConfig::ProgressImagesGlobal() {
    ProgressImagesModel& progress = ProgressImages();
    if (!progress.ProgressImagesGlobal) {
        progress.ProgressImagesGlobal.emplace();
    }
    return *progress.ProgressImagesGlobal;
}

// The file name comes from the model type. There is no check of the start-up load here, so the
// content setters can store a table at any time; the player's models must go through
// SaveLoadedModel instead.
template <class T>
void RuntimeGameConfig::SaveModel(const T& model, bool async) {
    SaveObject(T::FileName, &model, async, DataPath);
}

void RuntimeGameConfig::SetImages(std::unique_ptr<ImagesModel> value) {
    if (!value || value->Images.Empty()) {
        return;
    }
    _images = std::move(value);
    // Reads through the field because value is null after the move.
    SaveModel(*_images, true);
}

void RuntimeGameConfig::SetCategories(std::unique_ptr<CategoriesModel> value) {
    if (!value || value->Categories.Empty()) {
        return;
    }
    // Sorted before the save, so the file holds the same order as the model in memory.
    value->Categories = SortedByPriority(std::move(value->Categories));
    _categories = std::move(value);
    SaveModel(*_categories, true);
}

void RuntimeGameConfig::SetCollections(std::unique_ptr<CollectionsModel> value) {
    if (!value || value->Collections.Empty()) {
        return;
    }
    // Collections are held in the same kind of map as categories, so they share the helper and its
    // order.
    value->Collections = SortedByPriority(std::move(value->Collections));
    _collections = std::move(value);
    SaveModel(*_collections, true);
}

void RuntimeGameConfig::SetLocalization(std::unique_ptr<LocalizationModel> value) {
    if (!value || value->Localization.Empty()) {
        return;
    }
    _localization = std::move(value);
    SaveModel(*_localization, true);
}

void RuntimeGameConfig::SetMusics(std::unique_ptr<MusicsModel> value) {
    if (!value || value->Items.Empty()) {
        return;
    }
    _musics = std::move(value);
    SaveModel(*_musics, true);
}

void RuntimeGameConfig::SetOurGames(std::unique_ptr<OurGamesModel> value) {
    if (!value || value->Items.Empty()) {
        return;
    }
    _ourGames = std::move(value);
    SaveModel(*_ourGames, true);
}

void RuntimeGameConfig::SetServers(std::unique_ptr<ServersModel> value) {
    if (!value || value->Servers.empty()) {
        return;
    }
    _servers = std::move(value);
    SaveModel(*_servers, true);
}

// After a null value the next Versions() call makes a default model, while the file written
// earlier stays on disk. SetEvents, SetBanners and SetMagicItems treat null the same way.
void RuntimeGameConfig::SetVersions(std::unique_ptr<VersionsModel> value) {
    _versions = std::move(value);
    if (_versions) {
        SaveModel(*_versions, true);
    }
}

void RuntimeGameConfig::SetEvents(std::unique_ptr<EventsModel> value) {
    _events = std::move(value);
    if (_events) {
        SaveModel(*_events, true);
    }
}

void RuntimeGameConfig::SetBanners(std::unique_ptr<TopBannersModel> value) {
    _banners = std::move(value);
    if (_banners) {
        // Ascending, the opposite of categories: priorities 3, 1, 1 become 1, 1, 3, with the two
        // equal banners in their given order.
        std::stable_sort(_banners->Banners.begin(), _banners->Banners.end(),
                         [](const auto& a, const auto& b) { return a.Priority < b.Priority; });
        SaveModel(*_banners, true);
    }
}

void RuntimeGameConfig::SetMagicItems(std::unique_ptr<MagicItemsModel> value) {
    _magicItems = std::move(value);
    if (_magicItems) {
        SaveModel(*_magicItems, true);
    }
}

// --- Saves ---

bool RuntimeGameConfig::ModelsLoaded() const {
    // Either flag is enough. The second one lets the steps that follow the loading save their
    // results while IsInitialized is still false.
    return IsInitialized || _startupLoadStored;
}

// True means the gate was passed, not that the bytes are on disk, since SaveModel returns nothing.
template <class T>
bool RuntimeGameConfig::SaveLoadedModel(const T& model, bool async) {
    if (!ModelsLoaded()) {
        // Until the start-up load has stored what it read, the held model is a default one: writing it
        // would replace the player's file (and push that file onto its ".old" copy).
        DebugManager::LogWarning("[RuntimeGameConfig] " + std::string(T::FileName) +
                                 " not saved: the start-up load has not finished");
        return false;
    }
    SaveModel(model, async);
    return true;
}

void RuntimeGameConfig::SaveUserData(bool async) {
    // The folder is recorded only when the save passed the gate, so a refused save leaves the
    // previously stored folder in the preferences.
    if (SaveLoadedModel(UserData(), async)) {
        UserPrefsManager::SetString(UserPrefsManager::Key::last_assets_folder,
                                    engine::Application::persistentDataPath(), true);
    }
}

// The getter runs before the gate, so a refused save can still create the default model in memory.
// The same holds for the savers below.
void RuntimeGameConfig::SaveProgressImages(bool async) {
    SaveLoadedModel(ProgressImages(), async);
}
void RuntimeGameConfig::SaveMagicItems(bool async) {
    SaveLoadedModel(MagicItems(), async);
}
void RuntimeGameConfig::SaveSettings(bool async) {
    SaveLoadedModel(Settings(), async);
}
void RuntimeGameConfig::SaveConfigs(bool async) {
    SaveLoadedModel(Configs(), async);
}
void RuntimeGameConfig::SaveRemoteConfigs(bool async) {
    SaveLoadedModel(RemoteConfig(), async);
}

// Empty before Construct has supplied the configuration, or when the fallback value is returned.
std::string RuntimeGameConfig::SavesPath() const {
    return _gameConfig ? _gameConfig->GetGameConfigValue(GameEnums::GameConfigs::saves_path, "")
                       : std::string();
}

void RuntimeGameConfig::LoadProgressImage(const std::string& fileName,
                                          LoadCallback<SavedImageModel> callback) {
    // A key from a table or a save must name a file inside the saves folder.
    if (!engine::Files::IsSinglePathComponent(fileName)) {
        ModelFiles::LogReadFailure(fileName, "refused: not a single file name");
        // A refused key is answered with null through the callback, so callers handle it exactly
        // like a missing record.
        Runner()->StartTask(NothingNextFrame(std::move(callback)));
        return;
    }
    // Key "cat" loads "cat.save". The false is ignoreSaved, so the player's saved file is taken
    // into account.
    Runner()->StartTask(
        LoadAsync<SavedImageModel>(fileName + ".save", std::move(callback), false, SavesPath()));
}

bool RuntimeGameConfig::SaveProgressImage(const std::string& fileName, const SavedImageModel& image) {
    if (!engine::Files::IsSinglePathComponent(fileName)) {
        ModelFiles::LogWriteFailure(fileName, "refused: not a single file name");
        return false;
    }
    // Saved synchronously, so the result covers the write itself; an asynchronous save could only
    // report that serialising worked.
    return SaveObject(fileName + ".save", &image, false, SavesPath());
}

bool RuntimeGameConfig::SaveText(std::string_view fileName, std::string_view text, bool async,
                                 std::string_view path) {
    const std::string localPath = GetLocalPath(fileName, path, false, false);
    if (localPath.empty()) {
        return false;
    }
    // In the asynchronous case true only says that the write was handed over. The synchronous case
    // returns the outcome of the write.
    if (async) {
        SaveTextAsync(localPath, text);
        return true;
    }
    return SaveTextSync(localPath, text);
}

void RuntimeGameConfig::SaveTextAsync(const std::string& localPath, std::string_view text) {
    // The text is copied into its own buffer because the view may point at memory the caller frees
    // before the worker writes.
    ModelFiles::WriteBytesAsync(localPath, std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool RuntimeGameConfig::SaveTextSync(const std::string& localPath, std::string_view text) {
    return ModelFiles::WriteText(localPath, text);
}

// --- Queries ---

bool RuntimeGameConfig::CheckInProgress(const std::string& imageId) {
    UserDataModel::ProgressImagesGlobalModel& index = ProgressImagesGlobal();
    return !imageId.empty() && index.Images.ContainsKey(imageId);
}

// Looks only at the list in the user data. A picture that was never hidden normally gives false
// here, so use CheckUnlocked to ask whether it can be opened.
bool RuntimeGameConfig::CheckForceUnlocked(const std::string& imageId) {
    if (imageId.empty()) {
        return false;
    }
    const std::vector<std::string>& unlocked = UnlockedImages();
    return std::find(unlocked.begin(), unlocked.end(), imageId) != unlocked.end();
}

bool RuntimeGameConfig::CheckUnlocked(const std::string& imageId) {
    if (imageId.empty()) {
        return false;
    }
    // Asked before the catalogue, so a picture the player has begun still counts as unlocked when
    // its record is gone from the catalogue. The overload below answers false for a null record.
    if (CheckInProgress(imageId)) {
        return true;
    }
    return CheckUnlocked(imageId, Images().GetImage(imageId));
}

bool RuntimeGameConfig::CheckUnlocked(const std::string& imageId, const ImageModel* imageItem) {
    if (imageItem == nullptr || imageId.empty()) {
        return false;
    }
    // Example: a hidden picture with no progress falls through to the unlocked list, while a
    // visible one is accepted here without searching it.
    if (CheckInProgress(imageId) || !imageItem->Hidden) {
        return true;
    }
    return CheckForceUnlocked(imageId);
}

// With the premium switch off in the configs no picture counts as premium, whatever its record
// says.
bool RuntimeGameConfig::CheckPremium(const ImageModel* image) {
    return image != nullptr && Configs().GetEnablePremiumImages() && image->Premium;
}

bool RuntimeGameConfig::CheckHardMode(const ImageModel* image) const {
    return image != nullptr && _gameConfig != nullptr && _gameConfig->EnableForceHardModeImages() &&
           image->HardMode;
}

bool RuntimeGameConfig::HardMode() {
    // The checks run in order of precedence: these two switch hard mode off even if the player's
    // setting is on, and the setting in turn applies without looking at the picture.
    if (DisableHardMode || TutorialActive()) {
        return false;
    }
    if (Settings().HardMode) {
        return true;
    }
    if (_gameConfig != nullptr && _gameConfig->EnableForceHardModeImages()) {
        // Null when ImageItemKey matches no catalogue record, which then counts as normal mode.
        const ImageModel* image = CurrentImageItem();
        return image != nullptr && image->HardMode;
    }
    return false;
}

ImageModel* RuntimeGameConfig::CurrentImageItem() {
    return Images().GetImage(ImageItemKey);
}

bool RuntimeGameConfig::CheckTopBannerAvailable(const TopBannersModel::TopBannerModel* bannerItem) {
    if (bannerItem == nullptr) {
        return false;
    }
    // A banner goes away once its purpose is met: UNLOCK_IMAGE when the linked picture is
    // unlocked, which includes one that is not hidden, and OPEN_IMAGE when the picture is in
    // progress. What remains is decided by the banner's own IsAvailable.
    switch (bannerItem->Type) {
    case GameEnums::TopBannerType::NONE:
        return false;
    case GameEnums::TopBannerType::UNLOCK_IMAGE:
        if (CheckUnlocked(bannerItem->LinkTo)) {
            return false;
        }
        break;
    case GameEnums::TopBannerType::OPEN_IMAGE:
        if (CheckInProgress(bannerItem->LinkTo)) {
            return false;
        }
        break;
    default:
        break;
    }
    return bannerItem->IsAvailable();
}

// --- Actions ---

bool RuntimeGameConfig::UnlockImage(const std::string& imageId) {
    // Keeps the list free of duplicates and of pictures already begun. The catalogue is not
    // consulted here; SetDynamicLink checks it before calling.
    if (imageId.empty() || CheckForceUnlocked(imageId) || CheckInProgress(imageId)) {
        return false;
    }
    UnlockedImages().push_back(imageId);
    // Set before the signal is fired, so a handler that reads it during the call sees the new
    // picture.
    LastUnlockImage = imageId;
    if (_signalBus != nullptr) {
        _signalBus->TryFire(CheckUnlockedImageSignal{});
    }
    return true;
}

void RuntimeGameConfig::SetDynamicLink(TextParameters& parameters) {
    const std::string* imageId = parameters.Find("image_id");
    // An id missing from the catalogue stays in the parameters and unlocks nothing.
    if (imageId == nullptr || Images().GetImage(*imageId) == nullptr) {
        return;
    }
    // Copied because imageId points into the map, and Remove would leave it dangling.
    const std::string key = *imageId;
    parameters.Remove("image_id");
    UnlockImage(key);
}

void RuntimeGameConfig::SetNotificationParameters(TextParameters& parameters) {
    SetDynamicLink(parameters);
}

// --- End ---

void RuntimeGameConfig::LateDispose() {
    if (IsClearDataExit) {
        return;
    }
    // These screen flags are cleared even when nothing may be saved, so the next scene starts
    // without them.
    Numbers = false;
    DisableHardMode = false;
    // Before the start-up load has filled the models they are empty defaults, which must not replace the
    // player's files (a quit during the start-up).
    if (!ModelsLoaded()) {
        return;
    }
    // A scene change can leave the writing to a worker. On quit the process may end before a
    // worker finishes, so the saves run synchronously.
    const bool async = !AppLifecycleManager::IsApplicationQuit;
    SaveProgressImages(async);
    SaveUserData(async);
}

void RuntimeGameConfig::OnApplicationPause(bool paused) {
    // The hook also reports the return to the foreground, which needs no save.
    if (!paused || IsClearDataExit || !ModelsLoaded()) {
        return;
    }
    // The system may end a paused app without notice, so these are on disk before it pauses.
    SaveProgressImages(false);
    SaveUserData(false);
}

void RuntimeGameConfig::DiscardLoadedModels() {
    // The flags are cleared before the wait, so SaveLoadedModel refuses new saves from here on
    // while the earlier ones finish. The models themselves stay in memory and readable.
    IsInitialized = false;
    _startupLoadStored = false;
    ModelFiles::WaitForPendingWrites();
}

void RuntimeGameConfig::ResetForTests() {
    // Waits first, so a write from the previous run cannot land among the files of the next one.
    ModelFiles::WaitForPendingWrites();
    // The run state is static and outlives everything the instance owns, so each value is put back
    // by hand. A new static field needs a line here too.
    IsInitialized = false;
    _startupLoadStored = false;
    ViewMode = {};
    CategoryItemKey.clear();
    ImageItemKey.clear();
    ImageColoringAlgorithm.clear();
    RateUsShow = false;
    UIMainMenuNotificationDeclare = false;
    MusicItemKey.clear();
    ImageColoringMode = {};
    Server.clear();
    NewUnlockedMusics = 0;
    TimeLastUpdateDataBase = engine::DateTime::MinValue();
    Numbers = false;
    LastUnlockImage.clear();
    UIMainMenuPosition = {};
    UIImageMenuPosition = {};
    UIImageMenuPositionListMode.reset();
    UIImageMenuPositionCategoryId.clear();
    IsClearDataExit = false;
    // Both setters lock HookMutex themselves, so this method must not be called with it held.
    SetTutorialActiveQuery({});
    SetLostUserDataReporter({});

    iNumberSwitcher = nullptr;
    DisableHardMode = false;
    // Any reference obtained from a getter dangles after these resets; the next getter call makes
    // a new default model.
    _versions.reset();
    _servers.reset();
    _localization.reset();
    _defaultLocalization.reset();
    _userData.reset();
    _categories.reset();
    _progressImages.reset();
    _images.reset();
    _musics.reset();
    _settings.reset();
    _remoteConfig.reset();
    _magicItems.reset();
    _ourGames.reset();
    _collections.reset();
    _events.reset();
    _banners.reset();
    _configs.reset();
    // Construct has to run again before the store can read the configuration, start loads or fire
    // signals.
    _gameConfig = nullptr;
    _archiveCleaner = nullptr;
    _coroutineManager = nullptr;
    _signalBus = nullptr;
    // This hook belongs to ModelFiles rather than to the store, so resetting the fields above does
    // not clear it.
    ModelFiles::SetBeforeWriteHook({});
}
