/*
 * Checks the packaged localization and category JSON against the code's enumerations, against each
 * other and through the running localization classes. Two tests walk the parsed JSON directly. The
 * third copies the texts into the localization model held by RuntimeGameConfig, loads a GameConfig
 * from the resources folder and then asks LocalizationManager for texts and anchors under two
 * overridden system languages. Paths are built from GAME_SOURCE_DIR, so the tests read the files
 * of the source tree and not a copy beside the binary.
 */
#include "core/config/GameConfigLoader.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/RemoteTokens.h"
#include "tests/core/localization/LocalizationTestEnvironment.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

using LK = GameEnums::LocalizationKey;

namespace {

const std::filesystem::path PackagedFile =
    std::filesystem::path(GAME_SOURCE_DIR) / "packaged/data/Localization.save.json";

nlohmann::json ReadPackaged() {
    std::ifstream file(PackagedFile);
    std::stringstream text;
    text << file.rdbuf();
    // With exceptions switched off, a missing, empty or malformed file gives a discarded value.
    // Its is_object() is false, so a caller that asserts on it fails with a message instead of an
    // uncaught parse error.
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// The "{NAME}" placeholders of a text (platform links, format arguments).
std::multiset<std::string> Placeholders(const std::string& text) {
    // A multiset keeps repeats but not the order in the text: "{A} {B}" equals "{B} {A}", which a
    // translation may need, while "{A} {A}" differs from "{A}".
    std::multiset<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close != std::string::npos) {
            // Both braces are kept: in "go {URL}" open is 3 and close is 7, so five characters
            // from 3 give "{URL}". An opening brace with no closing one after it adds nothing.
            found.insert(text.substr(open, close + 1 - open));
        }
    }
    return found;
}

} // namespace

class PackagedLocalizationTest : public LocalizationTest {};

TEST_F(PackagedLocalizationTest, EveryKeyHasAnEnglishAndAnArabicText) {
    const nlohmann::json model = ReadPackaged();
    ASSERT_TRUE(model.is_object()) << PackagedFile;
    ASSERT_TRUE(model.contains("Localization"));
    const nlohmann::json& texts = model["Localization"];
    for (const char* code : {"en", "ar"}) {
        ASSERT_TRUE(texts.contains(code)) << code;
        for (const auto& member : GameEnums::GetValues<LK>()) {
            const std::string name(member.name);
            // The JSON is const here, and operator[] on a const object requires the key to exist,
            // so contains is asserted before the text is read.
            ASSERT_TRUE(texts[code].contains(name)) << code << " lacks " << name;
            ASSERT_TRUE(texts[code][name].is_string()) << code << " " << name;
            EXPECT_FALSE(texts[code][name].get<std::string>().empty()) << code << " " << name;
        }
    }
    // Same tokens and placeholders in both languages, and every token names a remote key.
    for (const auto& [key, english] : texts["en"].items()) {
        const std::string arabic = texts["ar"][key].get<std::string>();
        const auto englishTokens = RemoteTokens::Find(english.get<std::string>());
        EXPECT_EQ(englishTokens, RemoteTokens::Find(arabic)) << key;
        EXPECT_EQ(Placeholders(english.get<std::string>()), Placeholders(arabic)) << key;
        for (const std::string& token : englishTokens) {
            // Drops the first and last character of the token, its delimiters, and looks up the
            // rest: eight characters leave the six in the middle.
            EXPECT_TRUE(GameEnums::FromName<GameEnums::RemoteConfigs>(token.substr(1, token.size() - 2)))
                << key << ": " << token;
        }
        // Identical text counts as untranslated, so a key that should read the same in both
        // languages, such as a bare name, would fail here.
        EXPECT_NE(arabic, english.get<std::string>()) << key << " is not translated";
    }
}

TEST_F(PackagedLocalizationTest, ShippedAssetAndTextsWorkTogether) {
    // The packaged texts in the saved slot (the store's loader is not the subject here).
    const nlohmann::json model = ReadPackaged();
    ASSERT_TRUE(model.is_object());
    LocalizationModel& saved = RuntimeGameConfig::Instance().Localization();
    for (const auto& [code, texts] : model["Localization"].items()) {
        for (const auto& [key, text] : texts.items()) {
            saved.Localization[code].Set(key, text.get<std::string>());
        }
    }
    // Starts from the shipped asset, then sets the two remote values below to fixed texts so that
    // the expected sharing text does not depend on the asset's own values.
    std::unique_ptr<GameConfig> config =
        GameConfigLoader::LoadFromFolder(std::filesystem::path(GAME_SOURCE_DIR) / "resources");
    config->RemoteConfigs.Set(GameEnums::RemoteConfigs::sharing_url, "https://example.com/app");
    config->RemoteConfigs.Set(GameEnums::RemoteConfigs::hashtag, "#colour");
    // Declared after config, so it is destroyed first and the config it was initialised with
    // outlives it.
    LocalizationWrapper wrapper;
    wrapper.Init(*config);

    engine::SystemLanguage::SetOverride("Arabic");
    EXPECT_EQ(LocalizationManager::GetValue(LK::Settings), "الإعدادات");
    EXPECT_EQ(LocalizationManager::GetTextAnchor(engine::TextAnchor::MiddleLeft),
              engine::TextAnchor::MiddleRight);
    // The raw text is fetched first and ProcessResult then fills in its tokens. Only the joined
    // address and hashtag are searched for, so the Arabic wording around them can change freely.
    const std::string shared =
        LocalizationManager::ProcessResult(LocalizationManager::GetLocalLocalizationValue(LK::SharingText));
    EXPECT_NE(shared.find("https://example.com/app #colour"), std::string::npos) << shared;

    // A language the asset knows but the texts lack: English, laid out left to right.
    engine::SystemLanguage::SetOverride("German");
    EXPECT_EQ(LocalizationManager::GetValue(LK::Settings), "Settings");
    EXPECT_EQ(LocalizationManager::GetTextAnchor(engine::TextAnchor::MiddleLeft),
              engine::TextAnchor::MiddleLeft);
}

// The gallery names a category by its Localization key: every packaged category has a text in every
// language of the packaged table.
TEST_F(PackagedLocalizationTest, EveryPackagedCategoryHasItsText) {
    // operator[] refers into the temporary that ReadPackaged returned, so the table is taken by
    // value and not by reference.
    const nlohmann::json texts = ReadPackaged()["Localization"];
    std::ifstream file(std::filesystem::path(GAME_SOURCE_DIR) / "packaged/data/Categories.save.json");
    const nlohmann::json categories = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(categories.is_object());
    // Without a minimum, an empty table would pass because the loop below would have nothing to
    // check.
    ASSERT_GE(categories["Categories"].size(), 6u);
    for (const auto& [name, category] : categories["Categories"].items()) {
        // A category with no Localization member falls back to an empty key, which the check below
        // looks up like any other, so the gap is reported with the category's name.
        const std::string key = category.value("Localization", "");
        for (const auto& [code, table] : texts.items()) {
            EXPECT_TRUE(table.contains(key) && !table[key].get<std::string>().empty())
                << code << " lacks \"" << key << "\" for category " << name;
        }
    }
}
