/*
 * Checks the real localisation source, from loading its tables to replacing remote values in
 * texts. Init registers the wrapper and takes over the configuration's tables; the tests then ask
 * through ILocalizationWrapper's static functions or through LocalizationManager, as other code
 * would. The language code is worked out from the system language, which the tests override.
 * Remote values are read from the configuration at the time of the call, so that object must live
 * as long as the wrapper is used.
 */
#include "core/config/GameConfigLoader.h"
#include "core/localization/LocalizationManager.h"
#include "engine/platform/Application.h"
#include "tests/core/localization/LocalizationTestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using RC = GameEnums::RemoteConfigs;
using LK = GameEnums::LocalizationKey;

namespace {

// Builds a small configuration whose entries include the edge cases: an empty language code, an
// empty remote value, and a catch-all locale entry placed before the one for "fr".
GameConfig MakeConfig() {
    GameConfig config;
    config.DefaultLocalizationKey = "en";
    config.Languages.Set("English", "en");
    config.Languages.Set("German", "de");
    config.Languages.Set("Arabic", "ar");
    config.Languages.Set("Hebrew", ""); // an empty code counts as missing
    config.LocalizationLocales = {{{"en", "de"}, false}, {{"ar", "he"}, true}, {{}, false}, {{"fr"}, true}};
    config.Localization.Set(LK::WorkHistory, "my_works");
    config.PlatformLinks = {{"{PRIVACY_LINK}", "<a href=\"https://example.com/p\">Privacy</a>", ""}};
    config.RemoteConfigs.Set(RC::sharing_url, "https://example.com/app");
    config.RemoteConfigs.Set(RC::hashtag, "#colour");
    // An empty value that is present, in contrast to link_privacy_policy, which is not set at all;
    // both must turn their token into nothing.
    config.RemoteConfigs.Set(RC::mail_support, "");
    return config;
}

} // namespace

class LocalizationWrapperTest : public LocalizationTest {
protected:
    // Declared before the wrapper, so it is built first and destroyed last, and the wrapper does
    // not outlive the configuration it reads from.
    GameConfig config = MakeConfig();
    LocalizationWrapper wrapper;
};

TEST_F(LocalizationWrapperTest, InitRegistersAndCopiesTheAssetTables) {
    EXPECT_EQ(LocalizationWrapper::DefaultLocalizationKey, "en");
    EXPECT_EQ(wrapper.getLocalizationKey(), "en") << "before Init: the default code";
    // Before Init there is no configuration to read remote values from, so even a valid token
    // stays in the text.
    EXPECT_EQ(wrapper.replaceRemoteConfigValues("[sharing_url]"), "[sharing_url]");

    // "de" differs from the start-up code "en", so the check after Init can tell a copied value
    // from an untouched one.
    config.DefaultLocalizationKey = "de";
    wrapper.Init(config);
    EXPECT_EQ(ILocalizationWrapper::Instance(), &wrapper);
    EXPECT_EQ(LocalizationWrapper::DefaultLocalizationKey, "de");
    EXPECT_EQ(LocalizationWrapper::LocalizationLocales, config.LocalizationLocales);
    EXPECT_EQ(LocalizationWrapper::Languages.Keys(), config.Languages.Keys());
    EXPECT_EQ(LocalizationWrapper::PlatformLinks, config.PlatformLinks);
    EXPECT_EQ(ILocalizationWrapper::GetDefaultLocalizationKey(), "de");
    EXPECT_EQ(ILocalizationWrapper::GetLocalLocalizationValue(LK::WorkHistory), "my_works");
    EXPECT_EQ(ILocalizationWrapper::GetLocalLocalizationValue(LK::Gallery), std::nullopt);
}

TEST_F(LocalizationWrapperTest, InitWithoutArgumentsLoadsTheAssetFromTheResources) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("l10n-resources-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary object, closed at the end of this statement, so the file is
    // complete before Init reads it.
    std::ofstream(folder / GameConfigLoader::FileName)
        << R"({"DefaultLocalizationKey": "fr", "Languages": {"French": "fr"},
              "LocalizationLocales": [{"Keys": ["fr"], "InverseAnchor": true}]})";
    engine::Application::SetResourcesPath(folder.string());

    wrapper.Init();
    EXPECT_EQ(ILocalizationWrapper::Instance(), &wrapper);
    EXPECT_EQ(LocalizationWrapper::DefaultLocalizationKey, "fr");
    engine::SystemLanguage::SetOverride("French");
    EXPECT_EQ(ILocalizationWrapper::GetLocalizationKey(), "fr");
    // The chain runs from the system language "French" to the code "fr" and on to its locale
    // entry, whose InverseAnchor turns the x scale of 1 into -1.
    EXPECT_EQ(LocalizationManager::GetRectScale({1.0f, 1.0f}).x, -1.0f);

    std::error_code error;
    // The overload with an error code does not throw a filesystem error, so a failed clean-up does
    // not fail the test.
    std::filesystem::remove_all(folder, error);
}

TEST_F(LocalizationWrapperTest, CurrentCodeFollowsTheSystemLanguage) {
    wrapper.Init(config);
    // Three different reasons lead to the default "en": Japanese and Unknown are not in the table,
    // and Hebrew is there but with an empty code.
    const std::pair<const char*, const char*> cases[] = {
        {"German", "de"}, {"Arabic", "ar"}, {"Japanese", "en"}, {"Hebrew", "en"}, {"Unknown", "en"},
    };
    for (const auto& [language, code] : cases) {
        engine::SystemLanguage::SetOverride(language);
        EXPECT_EQ(ILocalizationWrapper::GetLocalizationKey(), code) << language;
    }
}

TEST_F(LocalizationWrapperTest, LocaleEntryIsTheFirstListingTheCodeElseTheCatchAll) {
    wrapper.Init(config);
    const std::pair<const char*, bool> cases[] = {
        {"ar", true},  {"he", true}, {"de", false},
        {"ja", false}, {"fr", true}, // an entry listing the code wins over an earlier catch-all
    };
    for (const auto& [code, inverse] : cases) {
        const std::optional<LocalizationItem> item = ILocalizationWrapper::GetLocalizationItem(code);
        ASSERT_TRUE(item.has_value()) << code;
        EXPECT_EQ(item->InverseAnchor, inverse) << code;
    }
    // The empty Keys list shows that "ja" was answered by the catch-all and not by the "en" and
    // "de" entry, which has the same InverseAnchor.
    EXPECT_TRUE(ILocalizationWrapper::GetLocalizationItem("ja")->Keys.empty());

    config.LocalizationLocales = {{{"ar"}, true}};
    // Init is called again because the locale table was copied by the first call. Without a
    // catch-all, an unlisted code now has no entry.
    wrapper.Init(config);
    EXPECT_EQ(ILocalizationWrapper::GetLocalizationItem("ja"), std::nullopt);
}

TEST_F(LocalizationWrapperTest, TokensAreReplacedByRemoteValues) {
    wrapper.Init(config);
    // A token is a member's name or number in square brackets. A key without a value leaves an
    // empty text, while a name that is no member stays with its brackets. For nested or unclosed
    // brackets the innermost pair counts: "[sharing_url [hashtag]" keeps its first part and
    // replaces only "[hashtag]".
    const std::pair<const char*, const char*> cases[] = {
        {"Get it: [sharing_url]", "Get it: https://example.com/app"},
        {"[sharing_url] [hashtag] [sharing_url]", "https://example.com/app #colour https://example.com/app"},
        {"mail [mail_support]!", "mail !"},                         // a key holding an empty value
        {"mail [link_privacy_policy]!", "mail !"},                  // a key holding no value
        {"[not_a_key] [Sharing_URL]", "[not_a_key] [Sharing_URL]"}, // no member (names are case-sensitive)
        {"[4] [5]", "https://example.com/app #colour"},             // member values
        {"[0]|[256]|[-4]", "[0]|[256]|[-4]"}, // numbers that name no member stay ordinary text
        {"[[sharing_url]]", "[https://example.com/app]"},
        {"[sharing_url [hashtag]", "[sharing_url #colour"},
        {"[hashtag", "[hashtag"},
        {"hashtag]", "hashtag]"},
        {"[]", "[]"},
        {"[share url]", "[share url]"},
        {"", ""},
        {"[ü]", "[ü]"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ILocalizationWrapper::ReplaceRemoteConfigValues(text), expected) << text;
    }

    // The tokens are found in the incoming text once: a value's own token is replaced only when that
    // token was also in the incoming text, after the value was inserted.
    config.RemoteConfigs.Set(RC::sharing_url, "[hashtag]");
    // Only "[sharing_url]" was found in the incoming text, so the "[hashtag]" that its value
    // brings in is left alone.
    EXPECT_EQ(wrapper.replaceRemoteConfigValues("[sharing_url]"), "[hashtag]");
    // Two tokens were found. The first replacement gives "[hashtag] [hashtag]", and the second
    // then replaces both occurrences.
    EXPECT_EQ(wrapper.replaceRemoteConfigValues("[sharing_url] [hashtag]"), "#colour #colour");
}

TEST_F(LocalizationWrapperTest, TokensSeeRemoteValuesAppliedAfterInit) {
    wrapper.Init(config);
    // The configuration changes after Init and Init is not repeated, so the new value appears only
    // if the wrapper reads the live object. This is how values fetched during a run reach the
    // texts.
    config.RemoteConfigs.Set(RC::hashtag, "#fetched");
    EXPECT_EQ(LocalizationManager::ProcessResult("Tag: [hashtag]"), "Tag: #fetched");
}

TEST_F(LocalizationWrapperTest, TextsComeFromTheModelStore) {
    wrapper.Init(config);
    // A reference to the store's own model: texts added through it below are seen by the wrapper,
    // which returns the address of the same object.
    LocalizationModel& saved = RuntimeGameConfig::Instance().Localization();
    EXPECT_EQ(ILocalizationWrapper::GetLocalization(), &saved);
    EXPECT_EQ(ILocalizationWrapper::GetDefaultLocalization(),
              RuntimeGameConfig::Instance().DefaultLocalization());

    saved.Localization["ar"].Set("my_works", "أعمالي");
    saved.Localization["en"].Set("my_works", "My works");
    engine::SystemLanguage::SetOverride("Arabic");
    // The key becomes "my_works" through the alias table, and the system language selects "ar", so
    // the Arabic text is found in the saved model.
    EXPECT_EQ(LocalizationManager::GetLocalLocalizationValue(LK::WorkHistory), "أعمالي");
    EXPECT_EQ(LocalizationManager::GetTextAnchor(engine::TextAnchor::UpperRight),
              engine::TextAnchor::UpperLeft);
    engine::SystemLanguage::SetOverride("German");
    // There are no "de" texts, so the lookup falls back to "en". The layout still follows "de",
    // whose locale entry does not mirror.
    EXPECT_EQ(LocalizationManager::GetLocalLocalizationValue(LK::WorkHistory), "My works");
    EXPECT_EQ(LocalizationManager::GetTextAnchor(engine::TextAnchor::UpperRight),
              engine::TextAnchor::UpperRight);
}
