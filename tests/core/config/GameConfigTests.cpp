/*
 * Covers the parts of GameConfig that do not depend on remote values: folder names and joined
 * paths, layers, languages, frame rate, the celebration window, screen size and folder creation.
 * Table values are set directly on the fixture's config. Platform inputs such as the clock, the
 * screen, the system language and the native bridge are replaced through their static setters,
 * which the base fixture resets around each test. Several results are static and outlive a config
 * object, so the screen tests call ResetStaticState to act out a new run.
 */
#include "ConfigTestEnvironment.h"
#include "core/config/GameConfig.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/platform/Screen.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using GC = GameEnums::GameConfigs;

// GoogleTest builds a new fixture object for each test, so no test sees table entries set by
// another.
class GameConfigTest : public ConfigTest {
protected:
    GameConfig config;
};

TEST_F(GameConfigTest, ConfigValueFallsBackWhenMissingOrEmpty) {
    EXPECT_EQ(config.GetGameConfigValue(GC::data_path, "dflt"), "dflt");
    config.GameConfigs.Set(GC::data_path, "");
    // An entry that exists but is empty counts as missing, so callers get their fallback in both
    // cases.
    EXPECT_EQ(config.GetGameConfigValue(GC::data_path, "dflt"), "dflt");
    config.GameConfigs.Set(GC::data_path, "data");
    EXPECT_EQ(config.GetGameConfigValue(GC::data_path, "dflt"), "data");
}

TEST_F(GameConfigTest, PathGetters) {
    config.GameConfigs.Set(GC::bundle_path, "bundles");
    config.GameConfigs.Set(GC::images_path, "images");
    config.GameConfigs.Set(GC::banners_path, "banners");
    config.GameConfigs.Set(GC::categories_path, "categories");
    config.GameConfigs.Set(GC::screenshots_path, "screenshots");
    config.GameConfigs.Set(GC::screenshots_user, "user");
    config.GameConfigs.Set(GC::screenshots_default, "default");
    EXPECT_EQ(config.GetBundlePath(), "bundles");
    EXPECT_EQ(config.GetImagePath(), "images");
    EXPECT_EQ(config.GetTopBannersPath(), "banners");
    // Bundle folders end in a platform name, and the parts are joined with single slashes.
    EXPECT_EQ(config.GetImagesBundlePath(), "bundles/images/android");
    EXPECT_EQ(config.GetTopBannersBundlePath(), "bundles/banners/android");
    // This one is meant to have a file name appended, hence the trailing slash that the getters
    // above leave out.
    EXPECT_EQ(config.GetCategoryPath(), "categories/");
    EXPECT_EQ(config.GetScreenshotPath(true), "screenshots/user");
    EXPECT_EQ(config.GetScreenshotPath(false), "screenshots/default");

    // Missing parts drop out of a join instead of leaving empty components.
    GameConfig bare;
    // With neither table entry set, only the fixed platform part is left, without a leading slash.
    EXPECT_EQ(bare.GetImagesBundlePath(), "android");
    EXPECT_EQ(bare.GetScreenshotPath(true), "");
}

TEST_F(GameConfigTest, UnconfiguredFolderNeverPointsAtTheRoot) {
    const std::vector<std::string (GameConfig::*)() const> getters = {
        &GameConfig::GetCategoryPath, &GameConfig::GetCollectionPath, &GameConfig::GetOurGamesPath,
        &GameConfig::GetMusicsPath, &GameConfig::GetNumbersPath};
    for (auto getter : getters) {
        const std::string folder = (config.*getter)();
        // The slash is added only after a non-empty name. A lone "/" would turn "picture.png" into
        // "/picture.png" at the root of the file system.
        EXPECT_EQ(folder, "");
        // What the callers do with it: a file name appended stays a relative path.
        EXPECT_FALSE(std::filesystem::path(folder + "picture.png").is_absolute());
    }
    config.GameConfigs.Set(GC::musics_path, "musics");
    EXPECT_EQ(config.GetMusicsPath(), "musics/");
}

TEST_F(GameConfigTest, CameraTranslateSpeedNeverThrows) {
    // Spaces around a number are allowed. An empty text, a word and a decimal comma all give the
    // default speed 1.
    const std::pair<const char*, float> cases[] = {
        {"2.5", 2.5f}, {" 3 ", 3.0f}, {"", 1.0f}, {"fast", 1.0f}, {"1,5", 1.0f}};
    for (const auto& [text, expected] : cases) {
        config.GameConfigs.Set(GC::camera_translate_speed, text);
        EXPECT_FLOAT_EQ(config.CameraTranslateSpeed(), expected) << text;
    }
    config.GameConfigs.Remove(GC::camera_translate_speed);
    EXPECT_FLOAT_EQ(config.CameraTranslateSpeed(), 1.0f);
    // A caller's own default replaces the built-in 1 when the entry is missing.
    EXPECT_FLOAT_EQ(config.CameraTranslateSpeed(4.0f), 4.0f);
}

TEST_F(GameConfigTest, ServerApiFollowsDebugMode) {
    EXPECT_EQ(config.ServerApi(), "/db/");
    // The debug flag is static, so it affects the existing config at once.
    DebugModeManager::SetDebug(true);
    EXPECT_EQ(config.ServerApi(), "/db_test/");
}

TEST_F(GameConfigTest, ScreenshotFormatsAndLayers) {
    config.ScreenshotsImageFormat = "RGBA32";
    config.ScreenshotsDefaultImageFormat = "ETC2_RGB";
    EXPECT_EQ(config.GetScreenshotsImageFormat(true), "RGBA32");
    EXPECT_EQ(config.GetScreenshotsImageFormat(false), "ETC2_RGB");

    config.Layers.Set(GameEnums::Layers::Default, "Default");
    config.Layers.Set(GameEnums::Layers::Meshes, "Meshes");
    // The lookup uses the stored name, not the enum member: no layer is called "Nowhere", so UI
    // gives -1, while "Meshes" has index 2.
    config.Layers.Set(GameEnums::Layers::UI, "Nowhere");
    EXPECT_EQ(config.GetLayer(GameEnums::Layers::Default), 0);
    EXPECT_EQ(config.GetLayer(GameEnums::Layers::Meshes), 2);
    EXPECT_EQ(config.GetLayer(GameEnums::Layers::UI), -1);
}

TEST_F(GameConfigTest, LocalizationKeyOfTheSystemLanguage) {
    config.Languages.Set("German", "de");
    config.Languages.Set("French", "");
    EXPECT_EQ(config.GetLocalizationKey("German"), "de");
    EXPECT_EQ(config.GetLocalizationKey("Japanese"), "en");
    // A language mapped to an empty code is treated like an unknown one and gets the default key.
    EXPECT_EQ(config.GetLocalizationKey("French"), "en");
    engine::SystemLanguage::SetOverride("German");
    // Without an argument the system language is used, here the override.
    EXPECT_EQ(config.GetLocalizationKey(), "de");
    EXPECT_EQ(GameConfig::GetTutorialVariant(), "1");
}

TEST_F(GameConfigTest, FrameModeSetsTheTargetFrameRate) {
    config.FrameRate = 60;
    config.GreenFrameRate = 30;
    config.SetFrameMode(true);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    config.SetFrameMode(false);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);

    std::vector<std::string> lines;
    // SetSink returns the sink it replaces. The lambda copies each line, as it receives only a
    // view of the text.
    auto previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    GameConfig::SetFrameRate(45);
    DebugModeManager::SetDebug(true);
    GameConfig::SetFrameRate(50);
    // The old sink goes back before the checks, because the lambda refers to the local list and
    // must not remain installed after the test ends.
    engine::Log::SetSink(previous);
    // The change to 45 leaves no line, since frame rates are logged in debug mode only.
    EXPECT_EQ(lines, std::vector<std::string>{"SetFrameRate: 50"});
    EXPECT_EQ(engine::Application::targetFrameRate(), 50);
}

TEST_F(GameConfigTest, CelebrationWindow) {
    // The window opens on 10 December 2018 at 00:00:00 and closes on 7 January 2019 at 00:00:00,
    // both included; one second later is outside.
    const std::pair<engine::DateTime, bool> cases[] = {
        {engine::DateTime(2018, 12, 9, 23, 59, 59, 0, engine::DateTimeKind::Utc), false},
        {engine::DateTime(2018, 12, 10, 0, 0, 0, 0, engine::DateTimeKind::Utc), true},
        {engine::DateTime(2019, 1, 6, 12, 0, 0, 0, engine::DateTimeKind::Utc), true},
        {engine::DateTime(2019, 1, 7, 0, 0, 0, 0, engine::DateTimeKind::Utc), true},
        {engine::DateTime(2019, 1, 7, 0, 0, 1, 0, engine::DateTimeKind::Utc), false},
        {engine::DateTime(2019, 1, 8, 0, 0, 0, 0, engine::DateTimeKind::Utc), false},
    };
    for (const auto& [now, expected] : cases) {
        engine::Clock::SetOverride(now);
        EXPECT_EQ(GameConfig::IsCelebration(), expected) << now.ToString();
    }
}

TEST_F(GameConfigTest, SdkLevelFromTheNativeBridge) {
    engine::NativeBridge::SetStaticField(engine::NativeBridge::BuildVersionClass,
                                         engine::NativeBridge::SdkIntField, 22);
    EXPECT_EQ(GameConfig::GetSdk(), 22);
    engine::NativeBridge::RemoveStaticField(engine::NativeBridge::BuildVersionClass,
                                            engine::NativeBridge::SdkIntField);
    // A missing field reads as level 0 instead of failing.
    EXPECT_EQ(GameConfig::GetSdk(), 0);
}

TEST_F(GameConfigTest, ScreenSizeIsTruncated) {
    GameConfig::SetScreenSize(1079.9f);
    // 1079.9 loses its fraction; rounding would give 1080. The one size serves as both width and
    // height.
    EXPECT_EQ(GameConfig::UserScreenshotsResolution(), (std::array<int, 2>{1079, 1079}));
}

TEST_F(GameConfigTest, FirstResolutionIsStoredOnlyOnce) {
    const char* key = "first_resolution";
    engine::Screen::SetSize(720, 1280);
    // No size has been set, so the screen width 720 is used for both sides, and the height 1280
    // plays no part. The preference holds 720 from here on.
    EXPECT_EQ(GameConfig::UserScreenshotsResolution(), (std::array<int, 2>{720, 720}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 720);
    // Flushed: a fresh read of the store from disk sees it.
    engine::PlayerPrefs::ResetToDefaults();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 720);

    // A later run on another screen keeps the stored value and the stored size wins.
    GameConfig::ResetStaticState();
    engine::Screen::SetSize(1080, 1920);
    // Passes the stored 720 back in, so it takes precedence over the new width of 1080.
    GameConfig::SetScreenSize(static_cast<float>(engine::PlayerPrefs::GetInt(key, 0)));
    EXPECT_EQ(GameConfig::UserScreenshotsResolution(), (std::array<int, 2>{720, 720}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 720);

    // Asked before any size was set: the screen width, and the stored preference is left alone.
    GameConfig::ResetStaticState();
    // After this reset nobody passes a size in, so the current width answers even though 720 is
    // stored.
    EXPECT_EQ(GameConfig::UserScreenshotsResolution(), (std::array<int, 2>{1080, 1080}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 720);
}

TEST_F(GameConfigTest, CreateDirectoriesUnderThePersistentFolder) {
    config.GameConfigs.Set(GC::data_path, "data");
    config.GameConfigs.Set(GC::screenshots_path, "screenshots/user");
    config.GameConfigs.Set(GC::saves_path, "");
    // The list mixes a folder that exists already, a nested path, an empty entry and export_path,
    // which has no entry. The last two are skipped, and none of the four makes the call fail.
    config.SetCreatedFolders({GC::data_path, GC::screenshots_path, GC::saves_path, GC::export_path});
    std::filesystem::create_directories(folder() / "data");
    EXPECT_TRUE(config.CreateDirectories());
    EXPECT_TRUE(std::filesystem::is_directory(folder() / "data"));
    EXPECT_TRUE(std::filesystem::is_directory(folder() / "screenshots" / "user"));

    // A file in the way is reported, not thrown.
    std::filesystem::remove_all(folder() / "data");
    {
        // Opening for writing creates an empty regular file under the name the folder needs.
        std::FILE* blocker = std::fopen((folder() / "data").c_str(), "w");
        ASSERT_NE(blocker, nullptr);
        std::fclose(blocker);
    }
    // A single folder that cannot be made turns the result to false, even though
    // "screenshots/user" is still in place.
    EXPECT_FALSE(config.CreateDirectories());
}

} // namespace
