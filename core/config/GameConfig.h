#pragma once

#include "core/config/GameDictionaries.h"
#include "core/config/LinkModel.h"
#include "core/config/LocalizationItem.h"
#include "core/enums/GameEnums.h"
#include "engine/base/AnimationCurve.h"
#include "engine/base/Color.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector4.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Random;
}

// The types the generic remote accessor converts to.
template <class T>
concept RemoteValueType = std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, std::string>;

// The configuration asset "GameConfig": tables keyed by GameEnums members, tuning values with their
// code defaults, and the live store of remote configuration values with its typed getters. The fields
// hold the code defaults until GameConfigLoader fills them from resources/GameConfig.json; a field the
// asset lacks keeps its default. References to engine resources (materials, sprites, meshes, textures,
// clips, fonts, shaders) are resource names that the render and audio layers resolve. No getter throws:
// a missing or unparsable value yields the getter's default.
class GameConfig {
public:
    static constexpr std::string_view ResourceName = "GameConfig";

    // One entry of the unlimited-booster period list: a length in minutes and its draw weight.
    struct UnlimBoostersTime {
        int Minutes = 0;
        int Probability = 0;

        friend bool operator==(const UnlimBoostersTime&, const UnlimBoostersTime&) = default;
    };

    // Camera and zoom.
    engine::Vector4 CameraTranslateMinMaxValue{-2.0f, -2.0f, 2.0f, 2.0f};
    float CameraOrthoZoomSpeedTouch = 0.1f;
    float CameraOrthoZoomSpeedMouse = 0.4f;
    float CameraOrthoZoomSpeedButton = 1.0f;
    engine::Vector2 CameraMinMaxOrthoZoom{0.1f, 3.0f};
    engine::AnimationCurve CameraOrthoZoomStepCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float DoubleTapDelay = 1.0f;
    engine::Vector2 MinMaxMaterialZoom{15.0f, 80.0f};
    engine::AnimationCurve MaterialZoomCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    // Frame rate.
    int FrameRate = 60;
    int GreenFrameRate = 30;

    // Palette and picture.
    engine::Color SymbolEnabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color NumbersEnabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color SymbolDisabledColor = engine::Color::White();
    engine::Color SymbolDisabledColor2 = engine::Color::White();
    engine::Vector2 UISymbolEnabledSize{1.2f, 1.2f};
    engine::Vector2 UISymbolDisabledSize{1.0f, 1.0f};
    engine::Vector2 AssetImagePosition{0.0f, 20.0f};
    float AddvanceHiddingSpeed = 0.1f;
    float WaitBeforeUnloadingTexture = 1.0f;
    engine::Vector2 SymbolsOpacity{0.25f, 1.0f};
    std::vector<engine::Color> ClipColors{engine::Color::White()};
    std::string ImageDefaultMaterial;
    std::string HiddingEffectMaterial;
    std::vector<std::string> SymbolsSprites;
    std::vector<std::string> NumberMeshes;
    std::string NumberMeshRenderer;
    std::string SymbolChose;
    std::string ChoseShader;

    // Content loading.
    std::string FilePrefix = "file://";
    // The audio encoding of downloaded music, by name ("OGGVORBIS", "MPEG", "WAV").
    std::string AudioType = "OGGVORBIS";
    int DownloadQueueCount = 5;
    std::string DefaultServer;
    std::string ServerDefaultApi = "/db/";
    std::string ServerTestApi = "/db_test/";
    TimeoutsDictionary Timeouts;
    // The largest answer each kind of request takes, in bytes. A body over it is refused as it
    // arrives, also without a Content-Length, so a broken server cannot make the game hold more.
    int MaxTableBytes = 4 * 1024 * 1024;
    int MaxPreviewBytes = 16 * 1024 * 1024;
    int MaxArchiveBytes = 128 * 1024 * 1024;
    int MaxAudioBytes = 32 * 1024 * 1024;

    // Image formats (texture format names, "RGB24", "RGBA32", "ETC2_RGB", "ETC2_RGBA8") and sizes.
    std::string CollectionImageFormat = "RGB24";
    std::vector<int> CollectionImageSize;
    std::string CollectionIconFormat = "RGBA32";
    std::vector<int> CollectionIconSize;
    std::string CategoryImageFormat = "RGB24";
    std::vector<int> CategoryImageSize;
    std::string CategoryIconFormat = "RGBA32";
    std::vector<int> CategoryIconSize;
    std::string MusicImageFormat = "RGB24";
    std::vector<int> MusicImageSize;
    std::string AppsImageFormat = "RGBA32";
    std::vector<int> AppsImageSize;
    std::string ScreenshotsImageFormat = "RGB24";
    std::string ScreenshotsDefaultImageFormat = "RGB24";
    std::vector<int> ScreenshotsResolution{1024, 1024};
    std::vector<int> MiniScreenshotsResolution{256, 256};
    std::vector<int> MediumScreenshotsResolution{512, 512};

    // Sharing.
    std::string Watermark;
    engine::Vector2 WatermarkSpace{0.0f, 0.0f};

    // Tutorial.
    std::vector<GameEnums::TutorialAction> TutorialActionsA;
    std::vector<float> TutorialZooming{0.5f, 0.5f};
    float TutorialMagicAllInActivateCoef = 0.5f;

    // Localisation.
    std::string DefaultLocalizationKey = "en";
    std::vector<LocalizationItem> LocalizationLocales;
    LanguageDictionary Languages;
    LocalizationDictionary Localization;
    std::vector<LinkModel> PlatformLinks;

    // Tables.
    ScenesDictionary Scenes;
    LayersDictionary Layers;
    SoundsDictionary Sounds;
    EventsDictionary Events;
    FontsDictionary Fonts;
    GameConfigDictionary GameConfigs;
    // The live remote values: the asset's values, then the previous run's, then each validated fetch.
    RemoteConfigDictionary RemoteConfigs;
    // The fallback start-picture lists.
    RemoteConfigDictionary RemoteConfigDefaults;

    // The engine's layer names by layer number (index 0 is the layer new objects get); GetLayer maps a
    // game layer's name through it.
    std::vector<std::string> EngineLayerNames{"Default", "UI", "Meshes"};

    // Store.
    std::string AndroidUrlId;
    // The support mail's address.
    std::string SupportEmail = "support@example.com";

    // The GameConfigs members whose folders CreateDirectories makes under the persistent folder.
    const std::vector<GameEnums::GameConfigs>& CreatedFolders() const { return _createdFolders; }
    void SetCreatedFolders(std::vector<GameEnums::GameConfigs> folders) {
        _createdFolders = std::move(folders);
    }

    // --- Configuration values and paths ---

    // The entry, or defaultValue when it is missing or empty.
    std::string GetGameConfigValue(GameEnums::GameConfigs key, std::string_view defaultValue) const;

    std::string GetBundlePath() const;
    std::string GetImagePath() const;
    std::string GetTopBannersPath() const;
    std::string GetImagesBundlePath() const;
    std::string GetTopBannersBundlePath() const;
    // The folder followed by "/"; empty (not "/") when the folder is not configured, so that a file
    // name appended to it stays relative instead of landing in the filesystem root.
    std::string GetCategoryPath() const;
    std::string GetCollectionPath() const;
    std::string GetOurGamesPath() const;
    std::string GetMusicsPath() const;
    std::string GetNumbersPath() const;
    std::string GetScreenshotPath(bool userPath) const;

    // camera_translate_speed as a decimal ("." only); defaultValue when missing or unparsable.
    float CameraTranslateSpeed(float defaultValue = 1.0f) const;
    // ServerTestApi in debug mode, else ServerDefaultApi.
    std::string ServerApi() const;
    std::string GetScreenshotsImageFormat(bool user) const;
    // The engine layer number of the layer's configured name; -1 when it has none.
    int GetLayer(GameEnums::Layers layer) const;
    // The code of the system language in Languages, else DefaultLocalizationKey.
    std::string GetLocalizationKey() const;
    std::string GetLocalizationKey(std::string_view systemLanguage) const;
    static std::string GetTutorialVariant() { return "1"; }

    // SetFrameRate(GreenFrameRate) when green, else SetFrameRate(FrameRate).
    void SetFrameMode(bool green) const;
    static void SetFrameRate(int rate);

    // Creates each folder of CreatedFolders() under the persistent folder (existing ones stay); false
    // when one could not be created (logged).
    bool CreateDirectories() const;

    // 2018-12-10 00:00 <= UTC now <= 2019-01-07 00:00.
    static bool IsCelebration();

    // The platform's API level from the native bridge; 0 when the call fails.
    static int GetSdk();

    // Both sides := the truncated width.
    static void SetScreenSize(float x);
    // The player's preview size: the stored screen size, else [screen width, screen width] (kept); the
    // first time, its side is also stored in the preference first_resolution (flushed).
    static std::array<int, 2> UserScreenshotsResolution();

    // --- Remote values (live table RemoteConfigs) ---

    std::string GetRemoteConfigValue(GameEnums::RemoteConfigs key, std::string_view defaultValue) const;
    // The platform converter's reading for int, float or text; defaultValue when missing, empty or not
    // convertible (the failure is logged in debug mode).
    template <RemoteValueType T>
    T GetRemoteConfigValue(GameEnums::RemoteConfigs key, T defaultValue) const;
    int GetRemoteConfigValueInt(GameEnums::RemoteConfigs key, int defaultValue) const;
    float GetRemoteConfigValueFloat(GameEnums::RemoteConfigs key, float defaultValue) const;
    bool GetRemoteConfigBooleanValue(GameEnums::RemoteConfigs key, bool defaultValue) const;
    void SetRemoteConfigValue(GameEnums::RemoteConfigs key, std::string value);

    int CompleteImagesForUnlockMusic() const;
    int GetGameScreenColor() const;
    engine::Color GetSymbolDisabledColor() const;
    GameEnums::DevicePower GetDevicePower() const;

    std::string GetPopularStartPictures() const;
    std::string GetNewStartPictures() const;
    std::string GetWildLifeStartPictures() const;
    std::string GetFlowersStartPictures() const;
    std::string GetUnderWaterStartPictures() const;
    std::string GetFoodStartPictures() const;
    std::string GetFaerieStartPictures() const;
    // The RemoteConfigDefaults entries; empty (logged) when the asset lacks one.
    std::string GetPopularStartPicturesDefault() const;
    std::string GetNewStartPicturesDefault() const;
    std::string GetWildLifeStartPicturesDefault() const;
    std::string GetFlowersStartPicturesDefault() const;
    std::string GetUnderWaterStartPicturesDefault() const;
    std::string GetFoodStartPicturesDefault() const;
    std::string GetFaerieStartPicturesDefault() const;

    std::string GetTestName() const;
    std::string GetGroupName() const;
    int GetInterDelay() const;
    int GetInterSkip() const;
    float GetPictureColoringAnimationDuration() const;
    float GetPictureColoringAnimationDelay() const;
    float GetRevenueThreshold() const;
    float GetAdsRevenueThreshold() const;
    int GetRewardBulbBoosters() const;
    int GetRewardStickBoosters() const;
    bool HideCloseButtonInPremium() const;
    // TutorialMagicAllInActivateCoef while the tutorial runs, else the remote value (0).
    float MagicAllInActivateCoef() const;
    float MagicAllInActivateCoef(bool tutorialActive) const;
    int GetImageBeforeShowHatWindow() const;
    bool CheckCooldown(GameEnums::Symboltems key) const;
    int GetCooldown(GameEnums::Symboltems key) const;
    bool EnableNumbersColoring() const;
    bool EnableNumbersColoringDefault() const;
    bool EnableForceHardModeImages() const;
    engine::OrderedMap<GameEnums::Symboltems, std::uint32_t> GetBoostersRewardedCount() const;
    // Minutes after midnight of the first "H:MM" in the value; 0 when there is none.
    int GetDailyRewardTime() const;
    engine::OrderedMap<GameEnums::Symboltems, int> GetDailyRewardBoosters() const;
    int GetDailyRewardMinBoosters() const;
    int GetDailyRewardMaxBoosters() const;
    int GetDailyRewardMinBoostersCount() const;
    int GetDailyRewardMaxBoostersCount() const;
    float GetTapZoneSize() const;
    // nullopt when the value is missing or empty.
    std::optional<std::string> GetColoringPatternColors() const;
    engine::OrderedMap<GameEnums::Symboltems, int> GetUnlimBoosters() const;
    // A period length in minutes drawn from the "H:MM-weight" entries, each with the chance of its
    // weight's share; an entry of weight 0 is never drawn; 0 when nothing can be drawn.
    int GetUnlimBoostersTime() const;
    int GetUnlimBoostersTime(engine::Random& random) const;
    int GetUnlimBoostersCompleteImagesFirst() const;
    int GetUnlimBoostersCompleteImagesRepeat() const;
    float GetUnlimBoostersProbabilityRepeat() const;

    // The entries of unlim_boosters_time as read (weights that do not fit an int are skipped).
    std::vector<UnlimBoostersTime> GetUnlimBoostersTimes() const;
    // The weighted draw over entries (sorted by weight, ties in text order).
    static int DrawUnlimBoostersTime(std::vector<UnlimBoostersTime> entries, engine::Random& random);

    // Whether the tutorial picture is running; the tutorial registers its answer here. Unset: false.
    static void SetTutorialActiveQuery(std::function<bool()> query);

    // Back to the start of a run: screen size and device class forgotten, no tutorial query.
    static void ResetStaticState();

private:
    std::string FolderWithSlash(GameEnums::GameConfigs key) const;
    std::string RemoteDefaultList(GameEnums::RemoteConfigs key) const;
    template <class T>
    engine::OrderedMap<GameEnums::Symboltems, T> ReadItemList(GameEnums::RemoteConfigs key) const;

    std::vector<GameEnums::GameConfigs> _createdFolders;

    static inline std::optional<std::array<int, 2>> _screenSize;
    static inline GameEnums::DevicePower _devicePower = GameEnums::DevicePower::NONE;
};

extern template int GameConfig::GetRemoteConfigValue<int>(GameEnums::RemoteConfigs, int) const;
extern template float GameConfig::GetRemoteConfigValue<float>(GameEnums::RemoteConfigs, float) const;
extern template std::string GameConfig::GetRemoteConfigValue<std::string>(GameEnums::RemoteConfigs,
                                                                          std::string) const;
