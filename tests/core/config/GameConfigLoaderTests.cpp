/*
 * Exercises the reading of GameConfig from JSON, first with small inline texts and then with the
 * packaged files. The inline tests go through Read, which fills the fixture's config and collects
 * one message per ignored entry in problems, so the tests can check both what was kept and how
 * much was refused. Text that is not a JSON object fails as a whole, while a bad field costs only
 * itself. The later tests go through Load and LoadFromFolder, which find GameConfig.json in a
 * folder and hand back a new config.
 */
#include "ConfigTestEnvironment.h"
#include "core/config/GameConfigLoader.h"
#include "engine/platform/Application.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

using GC = GameEnums::GameConfigs;
using RC = GameEnums::RemoteConfigs;

class GameConfigLoaderTest : public ConfigTest {
protected:
    // Problems are cleared on each call, so a count belongs to the latest text alone. The config
    // is not reset: values from an earlier Read or a direct assignment stay unless the new text
    // replaces them.
    bool Read(const std::string& json) {
        problems.clear();
        return GameConfigLoader::ReadInto(config, json, &problems);
    }

    GameConfig config;
    std::vector<std::string> problems;
};

TEST_F(GameConfigLoaderTest, MissingFieldsKeepTheirCodeDefaults) {
    ASSERT_TRUE(Read(R"({"FrameRate": 50, "DefaultServer": "http://127.0.0.1:9000"})"));
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(config.FrameRate, 50);
    EXPECT_EQ(config.DefaultServer, "http://127.0.0.1:9000");
    const GameConfig defaults;
    EXPECT_EQ(config.GreenFrameRate, 30);
    EXPECT_EQ(config.CameraTranslateMinMaxValue, (engine::Vector4{-2, -2, 2, 2}));
    EXPECT_EQ(config.CameraMinMaxOrthoZoom, (engine::Vector2{0.1f, 3.0f}));
    EXPECT_EQ(config.ServerDefaultApi, "/db/");
    EXPECT_EQ(config.FilePrefix, "file://");
    EXPECT_EQ(config.DownloadQueueCount, 5);
    EXPECT_EQ(config.ScreenshotsResolution, (std::vector<int>{1024, 1024}));
    EXPECT_EQ(config.TutorialZooming, (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(config.ClipColors, defaults.ClipColors);
    EXPECT_EQ(config.SymbolEnabledColor, (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(config.DefaultLocalizationKey, "en");
}

TEST_F(GameConfigLoaderTest, WrongShapesKeepTheirCodeDefaults) {
    // Read still returns true here, because the text itself is a valid object. Each of the eight
    // known fields has the wrong type, length or content, and "FraemRate" matches no field, which
    // makes nine problems.
    ASSERT_TRUE(Read(R"({
        "FrameRate": "sixty",
        "GreenFrameRate": 29.5,
        "DoubleTapDelay": null,
        "CameraMinMaxOrthoZoom": [1, 2, 3],
        "SymbolDisabledColor": "#nothex",
        "ScreenshotsResolution": [512, "x"],
        "TutorialActionsA": ["ZoomIn", "Dance"],
        "MaterialZoomCurve": [{"time": 0}],
        "FraemRate": 10
    })"));
    EXPECT_EQ(problems.size(), 9u);
    const GameConfig defaults;
    EXPECT_EQ(config.FrameRate, 60);
    EXPECT_EQ(config.GreenFrameRate, 30);
    EXPECT_FLOAT_EQ(config.DoubleTapDelay, 1.0f);
    EXPECT_EQ(config.CameraMinMaxOrthoZoom, defaults.CameraMinMaxOrthoZoom);
    EXPECT_EQ(config.SymbolDisabledColor, engine::Color::White());
    // One bad element rejects the whole list: 512 is not taken over on its own.
    EXPECT_EQ(config.ScreenshotsResolution, defaults.ScreenshotsResolution);
    EXPECT_TRUE(config.TutorialActionsA.empty());
    EXPECT_EQ(config.MaterialZoomCurve, defaults.MaterialZoomCurve);
}

TEST_F(GameConfigLoaderTest, TablesSkipUnknownMembersEntryByEntry) {
    ASSERT_TRUE(Read(R"({
        "GameConfigs": {"data_path": "data", "dta_path": "typo", "saves_path": 5},
        "RemoteConfigs": {"inter_delay": "30", "unknown_key": "1"},
        "Timeouts": {"Asset": 60, "Numbers": "10"},
        "Languages": {"German": "de", "French": 1},
        "Scenes": {"Viewer": "Viewer", "Initialize": "Start"}
    })"));
    // The five are dta_path, the number given for saves_path, unknown_key, the text given for
    // Numbers, and the number given for French. Their valid neighbours in the same tables are
    // still read, unlike the elements of a plain list.
    EXPECT_EQ(problems.size(), 5u);
    // Entries keep the file's order.
    EXPECT_EQ(config.Scenes.Keys(),
              (std::vector<GameEnums::Scenes>{GameEnums::Scenes::Viewer, GameEnums::Scenes::Initialize}));
    EXPECT_EQ(config.GameConfigs.Keys(), std::vector<GC>{GC::data_path});
    EXPECT_EQ(config.GetInterDelay(), 30);
    EXPECT_EQ(config.RemoteConfigs.Count(), 1u);
    EXPECT_EQ(config.Timeouts.GetValueOrDefault(GameEnums::FileDownloadPriority::Asset), 60);
    EXPECT_FALSE(config.Timeouts.ContainsKey(GameEnums::FileDownloadPriority::Numbers));
    EXPECT_EQ(config.GetLocalizationKey("German"), "de");
    EXPECT_EQ(config.Scenes.GetValueOrDefault(GameEnums::Scenes::Viewer), "Viewer");
}

TEST_F(GameConfigLoaderTest, RecordsCurvesAndColours) {
    ASSERT_TRUE(Read(R"({
        "CameraOrthoZoomStepCurve": [{"time": 1, "value": 2}, {"time": 0, "value": 0, "outTangent": 3}],
        "ClipColors": ["#FF0000", [0, 1, 0], [0, 0, 1, 0.5]],
        "LocalizationLocales": [{"Keys": ["ar"], "InverseAnchor": true}, {"Keys": []}],
        "PlatformLinks": [{"Text": "{A}", "Android": "a"}],
        "_createdFolders": ["data_path", "saves_path"]
    })"));
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(config.CameraOrthoZoomStepCurve.length(), 2);
    // The file lists time 1 before time 0. The curve sorts its keys, so index 0 is the key that
    // carries outTangent 3.
    EXPECT_FLOAT_EQ(config.CameraOrthoZoomStepCurve.keys()[0].outTangent, 3.0f);
    EXPECT_FLOAT_EQ(config.CameraOrthoZoomStepCurve.Evaluate(1.0f), 2.0f);
    // A colour may be a hex text, three numbers with an alpha of 1, or four numbers with their own
    // alpha.
    EXPECT_EQ(config.ClipColors, (std::vector<engine::Color>{engine::Color::Red(), engine::Color::Green(),
                                                             engine::Color(0, 0, 1, 0.5f)}));
    ASSERT_EQ(config.LocalizationLocales.size(), 2u);
    EXPECT_TRUE(config.LocalizationLocales[0].InverseAnchor);
    EXPECT_TRUE(config.LocalizationLocales[1].Keys.empty());
    // The link names no third text, which therefore stays empty without counting as a problem.
    EXPECT_EQ(config.PlatformLinks, (std::vector<LinkModel>{{"{A}", "a", ""}}));
    EXPECT_EQ(config.CreatedFolders(), (std::vector<GC>{GC::data_path, GC::saves_path}));
}

TEST_F(GameConfigLoaderTest, BrokenTextLeavesTheConfigUntouched) {
    // In turn: no text, a cut-off object, an array, a plain string, and an object with a trailing
    // comma, which strict JSON forbids.
    for (const char* text : {"", "{", "[1, 2]", "\"GameConfig\"", "{\"FrameRate\": 50,}"}) {
        // 42 differs from the code default 60 and from the 50 in the last text, so both a reset to
        // defaults and a partial read would show.
        config.FrameRate = 42;
        EXPECT_FALSE(Read(text)) << text;
        EXPECT_EQ(config.FrameRate, 42) << text;
        EXPECT_FALSE(problems.empty());
    }
}

TEST_F(GameConfigLoaderTest, MissingFileGivesCodeDefaults) {
    // A folder that does not exist still yields a usable config rather than a null pointer, so
    // callers get the defaults.
    auto loaded = GameConfigLoader::LoadFromFolder(folder() / "nowhere");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->FrameRate, 60);
    EXPECT_TRUE(loaded->Scenes.Empty());

    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(folder() / "GameConfig.json") << R"({"FrameRate": 24})";
    engine::Application::SetResourcesPath(folder().string());
    EXPECT_EQ(GameConfigLoader::Load()->FrameRate, 24);
}

// The packaged asset: readable without a single ignored field, and it holds what the game expects.
TEST_F(GameConfigLoaderTest, PackagedAssetIsCompleteAndConsistent) {
    engine::Application::SetResourcesPath(std::string(GAME_SOURCE_DIR) + "/resources");
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/resources/GameConfig.json");
    ASSERT_TRUE(file.good());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(Read(text));
    // Comparing with an empty list, instead of calling empty(), makes a failure print the
    // messages.
    EXPECT_EQ(problems, std::vector<std::string>{});

    for (const auto& scene : GameEnums::GetValues<GameEnums::Scenes>()) {
        EXPECT_EQ(config.Scenes.GetValueOrDefault(scene.value), scene.name);
    }
    for (const auto& member : GameEnums::GetValues<GC>()) {
        // With an empty fallback, a missing entry and an empty one both fail the check.
        EXPECT_FALSE(config.GetGameConfigValue(member.value, "").empty()) << member.name;
    }
    for (const auto& priority : GameEnums::GetValues<GameEnums::FileDownloadPriority>()) {
        EXPECT_TRUE(config.Timeouts.ContainsKey(priority.value)) << priority.name;
    }
    EXPECT_EQ(config.GetLayer(GameEnums::Layers::Default), 0);
    EXPECT_NE(config.GetLayer(GameEnums::Layers::Meshes), config.GetLayer(GameEnums::Layers::Default));
    EXPECT_GE(config.GetLayer(GameEnums::Layers::UI), 0);
    EXPECT_EQ(config.FrameRate, 60);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(config.DefaultServer.rfind("http://127.0.0.1", 0), 0u);

    // Every language code has a locale entry, or there is a catch-all entry.
    bool catchAll = false;
    std::set<std::string> covered;
    for (const LocalizationItem& item : config.LocalizationLocales) {
        // A locale entry without keys applies to any language, so a single one satisfies the check
        // below for all codes.
        catchAll = catchAll || item.Keys.empty();
        covered.insert(item.Keys.begin(), item.Keys.end());
    }
    for (const auto& [language, code] : config.Languages) {
        EXPECT_TRUE(catchAll || covered.contains(code)) << language;
    }

    // The seven fallback lists exist, and the remote values pass their own getters' rules.
    for (RC key : {RC::popular_start_pictures, RC::new_start_pictures, RC::wild_life_start_pictures,
                   RC::flowers_start_pictures, RC::under_water_start_pictures, RC::food_start_pictures,
                   RC::faerie_start_pictures}) {
        EXPECT_TRUE(config.RemoteConfigDefaults.ContainsKey(key)) << GameEnums::GetName(key);
    }
    EXPECT_EQ(config.GetInterDelay(), 45);
    // The time is counted in minutes since midnight: 19 * 60 = 1140, which is 19:00.
    EXPECT_EQ(config.GetDailyRewardTime(), 19 * 60);
    EXPECT_EQ(config.GetUnlimBoosters().Count(), 3u);
    // The fallback of -1 would come back if the entry were missing, so 1 has to come from the
    // asset.
    EXPECT_FLOAT_EQ(config.CameraTranslateSpeed(-1.0f), 1.0f);

    // Every created folder can be made under the persistent folder.
    EXPECT_FALSE(config.CreatedFolders().empty());
    // The folders are made in the fixture's temporary folder, since only the resources path was
    // pointed at the source tree.
    EXPECT_TRUE(config.CreateDirectories());
    for (GC member : config.CreatedFolders()) {
        EXPECT_TRUE(std::filesystem::is_directory(folder() / config.GetGameConfigValue(member, "")));
    }

    auto loaded = GameConfigLoader::Load();
    EXPECT_EQ(loaded->Scenes, config.Scenes);
}

// A first start opens the tutorial picture by this key: it must be a picture of the packaged catalogue,
// the hidden one (the list never shows it).
TEST_F(GameConfigLoaderTest, TheTutorialPictureIsAPackagedHiddenPicture) {
    engine::Application::SetResourcesPath(std::string(GAME_SOURCE_DIR) + "/resources");
    const std::string key =
        GameConfigLoader::Load()->GetGameConfigValue(GameEnums::GameConfigs::tutorial_image, "");
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/packaged/data/Images.save.json");
    ASSERT_TRUE(file.good());
    // The last argument turns exceptions off. Broken JSON then gives a discarded value, which is
    // not an object and stops the test at the next line.
    const auto catalogue = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(catalogue.is_object());
    const auto& images = catalogue["Images"];
    // This has to stop the test on failure: operator[] on a const json value inserts nothing and
    // needs the key to exist.
    ASSERT_TRUE(images.contains(key)) << "tutorial_image \"" << key << "\" is no packaged picture";
    EXPECT_EQ(images[key].value("Key", ""), key);
    // The fallback is false, so a picture without a Hidden field fails as well.
    EXPECT_TRUE(images[key].value("Hidden", false));
}

} // namespace
