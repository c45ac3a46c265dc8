// The asset's own getters: paths, folders, frame rate, layers, language, screen size and the run-wide
// static state. The remote-value getters are in GameConfigRemote.cpp.
#include "core/config/GameConfig.h"

#include "core/config/RemoteValueFormats.h"
#include "core/debug/DebugManager.h"
#include "core/debug/DebugModeManager.h"
#include "engine/base/DateTime.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/services/NativeBridge.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace {

// Joins like the platform's path combine: an empty side gives the other, a rooted second part
// replaces the first, one "/" between them.
std::string PathCombine(std::string_view first, std::string_view second) {
    if (second.empty()) {
        return std::string(first);
    }
    if (first.empty() || second.front() == '/') {
        return std::string(second);
    }
    std::string joined(first);
    // Only a separator that is not there yet is added: "a" and "b" give "a/b", and so do "a/" and
    // "b".
    if (joined.back() != '/') {
        joined += '/';
    }
    joined += second;
    return joined;
}

std::mutex& TutorialQueryMutex() {
    // A static inside a function is built on first use and its construction is thread-safe, so the
    // query can be registered from another file's static initialiser without depending on
    // initialisation order.
    static std::mutex mutex;
    return mutex;
}

std::function<bool()>& TutorialQuery() {
    static std::function<bool()> query;
    return query;
}

} // namespace

std::string GameConfig::GetGameConfigValue(GameEnums::GameConfigs key, std::string_view defaultValue) const {
    const std::string* value = GameConfigs.Find(key);
    if (value == nullptr || value->empty()) {
        return std::string(defaultValue);
    }
    return *value;
}

std::string GameConfig::GetBundlePath() const {
    return GetGameConfigValue(GameEnums::GameConfigs::bundle_path, "");
}

std::string GameConfig::GetImagePath() const {
    return GetGameConfigValue(GameEnums::GameConfigs::images_path, "");
}

std::string GameConfig::GetTopBannersPath() const {
    return GetGameConfigValue(GameEnums::GameConfigs::banners_path, "");
}

std::string GameConfig::GetImagesBundlePath() const {
    // The inner join runs first: bundle "b" and images "i" give "b/i/android", and an unset images
    // path gives "b/android". A rooted images path such as "/i" replaces the bundle path, giving
    // "/i/android".
    return PathCombine(GetBundlePath(), PathCombine(GetImagePath(), "android"));
}

std::string GameConfig::GetTopBannersBundlePath() const {
    return PathCombine(GetBundlePath(), PathCombine(GetTopBannersPath(), "android"));
}

std::string GameConfig::FolderWithSlash(GameEnums::GameConfigs key) const {
    std::string folder = GetGameConfigValue(key, "");
    if (folder.empty()) {
        DebugManager::LogWarningFormat("[GameConfig] No folder configured for {0}", GameEnums::GetName(key));
        return folder;
    }
    return folder + "/";
}

std::string GameConfig::GetCategoryPath() const {
    return FolderWithSlash(GameEnums::GameConfigs::categories_path);
}

std::string GameConfig::GetCollectionPath() const {
    return FolderWithSlash(GameEnums::GameConfigs::collections_path);
}

std::string GameConfig::GetOurGamesPath() const {
    return FolderWithSlash(GameEnums::GameConfigs::our_games_path);
}

std::string GameConfig::GetMusicsPath() const {
    return FolderWithSlash(GameEnums::GameConfigs::musics_path);
}

std::string GameConfig::GetNumbersPath() const {
    return FolderWithSlash(GameEnums::GameConfigs::numbers_path);
}

std::string GameConfig::GetScreenshotPath(bool userPath) const {
    const auto sub =
        userPath ? GameEnums::GameConfigs::screenshots_user : GameEnums::GameConfigs::screenshots_default;
    return PathCombine(GetGameConfigValue(GameEnums::GameConfigs::screenshots_path, ""),
                       GetGameConfigValue(sub, ""));
}

float GameConfig::CameraTranslateSpeed(float defaultValue) const {
    const std::string text = GetGameConfigValue(GameEnums::GameConfigs::camera_translate_speed, "");
    if (auto value = RemoteValueFormats::ParseDecimal(text)) {
        return *value;
    }
    DebugManager::LogWarningFormat("[GameConfig] camera_translate_speed \"{0}\" is not a number", text);
    return defaultValue;
}

std::string GameConfig::ServerApi() const {
    return DebugModeManager::isDebugBuild() ? ServerTestApi : ServerDefaultApi;
}

std::string GameConfig::GetScreenshotsImageFormat(bool user) const {
    return user ? ScreenshotsImageFormat : ScreenshotsDefaultImageFormat;
}

int GameConfig::GetLayer(GameEnums::Layers layer) const {
    const std::string* name = Layers.Find(layer);
    if (name == nullptr || name->empty()) {
        return -1;
    }
    // The position in the list is the layer number, so the order of EngineLayerNames matters: with
    // the code defaults the name "Meshes" gives 2. Names must match exactly, and the first of two
    // equal names wins.
    for (std::size_t i = 0; i < EngineLayerNames.size(); ++i) {
        if (EngineLayerNames[i] == *name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string GameConfig::GetLocalizationKey() const {
    return GetLocalizationKey(engine::SystemLanguage::Current());
}

std::string GameConfig::GetLocalizationKey(std::string_view systemLanguage) const {
    if (const std::string* code = Languages.Find(std::string(systemLanguage));
        code != nullptr && !code->empty()) {
        return *code;
    }
    return DefaultLocalizationKey;
}

void GameConfig::SetFrameMode(bool green) const {
    SetFrameRate(green ? GreenFrameRate : FrameRate);
}

void GameConfig::SetFrameRate(int rate) {
    DebugManager::LogFormat("SetFrameRate: {0}", rate);
    engine::Application::SetTargetFrameRate(rate);
}

bool GameConfig::CreateDirectories() const {
    const std::filesystem::path root = engine::Application::persistentDataPath();
    bool allCreated = true;
    for (GameEnums::GameConfigs member : _createdFolders) {
        const std::string folder = GetGameConfigValue(member, "");
        if (folder.empty()) {
            DebugManager::LogWarningFormat("[GameConfig] No folder configured for {0}",
                                           GameEnums::GetName(member));
            // An unconfigured folder is only warned about; it leaves the result true, since
            // nothing was tried and failed.
            continue;
        }
        // The configured folder must be relative: joining an absolute path with this operator
        // drops the root.
        const std::filesystem::path path = root / folder;
        std::error_code error;
        // The error_code overload reports failure without throwing. Its return value is no test of
        // success, as it is false for a folder that already exists, so the check below looks at
        // the error and at what stands at the path.
        std::filesystem::create_directories(path, error);
        if (error || !std::filesystem::is_directory(path, error)) {
            DebugManager::LogErrorFormat("[GameConfig] Cannot create folder {0}: {1}", path.string(),
                                         error.message());
            allCreated = false;
        }
    }
    return allCreated;
}

bool GameConfig::IsCelebration() {
    const engine::DateTime now = engine::DateTime::UtcNow();
    // Both ends are single instants at midnight UTC and both count, so the period ends as 7
    // January begins, not at its close.
    return now >= engine::DateTime(2018, 12, 10, engine::DateTimeKind::Utc) &&
           now <= engine::DateTime(2019, 1, 7, engine::DateTimeKind::Utc);
}

int GameConfig::GetSdk() {
    return engine::NativeBridge::GetStaticInt(engine::NativeBridge::BuildVersionClass,
                                              engine::NativeBridge::SdkIntField)
        .value_or(0);
}

void GameConfig::SetScreenSize(float x) {
    // The cast drops the fraction, so 1079.8 becomes 1079; x must fit an int, since an
    // out-of-range float has no defined conversion.
    const int side = static_cast<int>(x);
    _screenSize = std::array<int, 2>{side, side};
}

std::array<int, 2> GameConfig::UserScreenshotsResolution() {
    // Without an earlier SetScreenSize the screen width is measured once and kept, so a later
    // width change goes unnoticed until SetScreenSize or ResetStaticState.
    if (!_screenSize) {
        const int width = engine::Screen::width();
        _screenSize = std::array<int, 2>{width, width};
    }
    const std::string key(GameEnums::GetName(GameEnums::UserPrefsKeys::first_resolution));
    // 0 stands for not stored yet, so a stored non-zero side is never overwritten here, even when
    // the current size differs.
    if (engine::PlayerPrefs::GetInt(key, 0) == 0) {
        engine::PlayerPrefs::SetInt(key, (*_screenSize)[0]);
        engine::PlayerPrefs::Save();
    }
    return *_screenSize;
}

void GameConfig::SetTutorialActiveQuery(std::function<bool()> query) {
    std::lock_guard lock(TutorialQueryMutex());
    TutorialQuery() = std::move(query);
}

float GameConfig::MagicAllInActivateCoef() const {
    // The callable is copied under the lock and run after its release. A query that itself calls
    // SetTutorialActiveQuery would otherwise lock the same non-recursive mutex twice, and the copy
    // stays callable if another thread replaces the original meanwhile.
    std::function<bool()> query;
    {
        std::lock_guard lock(TutorialQueryMutex());
        query = TutorialQuery();
    }
    // An empty std::function converts to false, and the && then skips the call, which would throw
    // std::bad_function_call.
    return MagicAllInActivateCoef(query && query());
}

void GameConfig::ResetStaticState() {
    _screenSize.reset();
    _devicePower = GameEnums::DevicePower::NONE;
    // The empty query goes through the setter so that the change is made under the same lock that
    // MagicAllInActivateCoef takes.
    SetTutorialActiveQuery({});
}
