/*
 * Checks how LocalizationManager finds texts and mirrors layout values, using a scripted source in
 * place of the real one. The fixture owns that source, so it is registered for the length of one
 * test; the last two tests run without the fixture to cover the time when no source exists.
 * Lookups go through the saved model, then the packaged one, and end at the key itself. Mirroring
 * depends on the locale entry that lists the current language code.
 */
#include "core/localization/LocalizationManager.h"
#include "tests/core/localization/FakeLocalizationWrapper.h"

#include <gtest/gtest.h>
#include <tuple>

using engine::TextAnchor;
using engine::Vector2;
using LK = GameEnums::LocalizationKey;

class LocalizationManagerTest : public ::testing::Test {
protected:
    // The source registered itself when the fixture was built. If another object held the place,
    // the tests would script a source that nobody asks, so they stop here.
    void SetUp() override { ASSERT_EQ(ILocalizationWrapper::Instance(), &source); }
    FakeLocalizationWrapper source;
};

TEST_F(LocalizationManagerTest, LookupFallsBackInFiveSteps) {
    using Texts = FakeLocalizationWrapper::Texts;
    // One state of the two models and the text that must win. The texts name their origin: "s-de"
    // is the saved German one and "p-en" the packaged English one.
    struct Case {
        const char* name;
        Texts saved;
        Texts packaged;
        const char* expected;
    };
    // Current language "de", default language "en"; the key looked up is "Gallery".
    const std::vector<Case> cases = {
        {"saved x current",
         {{"de", "Gallery", "s-de"}, {"en", "Gallery", "s-en"}},
         {{"de", "Gallery", "p-de"}},
         "s-de"},
        {"saved x default", {{"en", "Gallery", "s-en"}}, {{"de", "Gallery", "p-de"}}, "s-en"},
        {"an empty text counts as missing", {{"de", "Gallery", ""}, {"en", "Gallery", "s-en"}}, {}, "s-en"},
        {"packaged x current",
         {{"de", "Other", "x"}, {"en", "Gallery", ""}},
         {{"de", "Gallery", "p-de"}, {"en", "Gallery", "p-en"}},
         "p-de"},
        {"packaged x default", {}, {{"de", "Gallery", ""}, {"en", "Gallery", "p-en"}}, "p-en"},
        {"the key itself", {{"fr", "Gallery", "s-fr"}}, {{"fr", "Gallery", "p-fr"}}, "Gallery"},
    };
    // With these codes the order is saved "de", saved "en", packaged "de", packaged "en", then the
    // key. The model outranks the language: the second case returns the saved English text
    // although a packaged German one exists.
    source.current = "de";
    source.fallback = "en";
    for (const Case& c : cases) {
        source.saved = FakeLocalizationWrapper::Model(c.saved);
        source.packaged = FakeLocalizationWrapper::Model(c.packaged);
        EXPECT_EQ(LocalizationManager::GetValue("Gallery"), c.expected) << c.name;
        // The enum overload must take the same path as the text overload, with the member's name
        // as the key.
        EXPECT_EQ(LocalizationManager::GetValue(LK::Gallery), c.expected) << c.name;
    }
}

// A null model is passed over like one without the key, so either model can be absent while the
// other still answers.
TEST_F(LocalizationManagerTest, MissingModelsAreSkipped) {
    source.saved = nullptr;
    source.packaged = nullptr;
    EXPECT_EQ(LocalizationManager::GetValue("Ok"), "Ok");

    source.packaged = FakeLocalizationWrapper::Model({{"en", "Ok", "OK"}});
    EXPECT_EQ(LocalizationManager::GetValue("Ok"), "OK");

    source.saved = FakeLocalizationWrapper::Model({{"en", "Ok", "Okay"}});
    source.packaged = nullptr;
    EXPECT_EQ(LocalizationManager::GetValue("Ok"), "Okay");
}

TEST_F(LocalizationManagerTest, LanguageIsReadOnEveryLookup) {
    source.saved = FakeLocalizationWrapper::Model({{"en", "Ok", "OK"}, {"ar", "Ok", "حسنًا"}});
    source.current = "ar";
    EXPECT_EQ(LocalizationManager::GetValue("Ok"), "حسنًا");
    // Nothing is reloaded or refreshed between the two lookups; changing the code is enough, so a
    // cached language would fail here.
    source.current = "ja"; // a device language without texts: the default language
    EXPECT_EQ(LocalizationManager::GetValue("Ok"), "OK");
}

TEST_F(LocalizationManagerTest, KeysAreMemberNames) {
    EXPECT_EQ(LocalizationManager::GetKey(LK::WorkHistory), "WorkHistory");
    EXPECT_EQ(LocalizationManager::GetKey(LK::reset_progress_cancel), "reset_progress_cancel");
    // The value 5 names no member of this enum, so the number itself is returned as text.
    EXPECT_EQ(LocalizationManager::GetKey(static_cast<LK>(5)), "5");
    // Found nowhere: the member's name.
    EXPECT_EQ(LocalizationManager::GetValue(LK::rate_us_title), "rate_us_title");
}

TEST_F(LocalizationManagerTest, LocalValueGoesThroughTheAliasTable) {
    source.saved = FakeLocalizationWrapper::Model({{"en", "WorkHistory", "Work history"},
                                                   {"en", "my_works", "My works"},
                                                   {"en", "Gallery", "Gallery"}});
    // The alias replaces the key before the normal lookup: WorkHistory becomes "my_works", whose
    // text is "My works", and the text stored under "WorkHistory" itself is passed over.
    source.aliases[LK::WorkHistory] = "my_works";
    source.aliases[LK::Gallery] = ""; // an empty alias is no alias
    source.aliases[LK::Ok] = "nowhere";

    EXPECT_EQ(LocalizationManager::GetLocalLocalizationValue(LK::WorkHistory), "My works");
    EXPECT_EQ(LocalizationManager::GetLocalLocalizationValue(LK::Gallery), "Gallery");
    // The alias "nowhere" has no text, so the lookup ends at the alias and not at the original
    // name "Ok".
    EXPECT_EQ(LocalizationManager::GetLocalLocalizationValue(LK::Ok), "nowhere");
    EXPECT_EQ(LocalizationManager::GetLocalLocalizationValue(LK::Continue), "Continue");
}

TEST_F(LocalizationManagerTest, ProcessResultAsksTheSource) {
    // The angle brackets are added by the fake source, so they show that the call was passed on to
    // it.
    EXPECT_EQ(LocalizationManager::ProcessResult("text"), "<text>");
}

TEST_F(LocalizationManagerTest, MirroredLanguageFlipsHorizontally) {
    source.locales = {{{"en"}, false}, {{"ar", "he"}, true}};
    source.current = "ar";

    const std::pair<TextAnchor, TextAnchor> anchors[] = {
        {TextAnchor::UpperLeft, TextAnchor::UpperRight},
        {TextAnchor::UpperRight, TextAnchor::UpperLeft},
        {TextAnchor::MiddleLeft, TextAnchor::MiddleRight},
        {TextAnchor::MiddleRight, TextAnchor::MiddleLeft},
        {TextAnchor::LowerLeft, TextAnchor::LowerRight},
        {TextAnchor::LowerRight, TextAnchor::LowerLeft},
        {TextAnchor::UpperCenter, TextAnchor::UpperCenter},
        {TextAnchor::MiddleCenter, TextAnchor::MiddleCenter},
        {TextAnchor::LowerCenter, TextAnchor::LowerCenter},
    };
    // Both directions are checked, so applying the flip twice gives the start value back. The
    // centre anchors map to themselves, and the vertical part stays as it was.
    for (const auto& [in, out] : anchors) {
        EXPECT_EQ(LocalizationManager::GetTextAnchor(in), out) << static_cast<int>(in);
        EXPECT_EQ(LocalizationManager::GetTextAnchor(out), in) << "its own inverse";
    }

    // A relative anchor is mirrored as 1 - x, so 0.2 becomes 0.8, while y is kept.
    const Vector2 anchor = LocalizationManager::GetRectAnchor({0.2f, 0.5f});
    EXPECT_FLOAT_EQ(anchor.x, 0.8f);
    EXPECT_FLOAT_EQ(anchor.y, 0.5f);
    const Vector2 pivot = LocalizationManager::GetRectAnchor({0.0f, 0.5f});
    EXPECT_FLOAT_EQ(pivot.x, 1.0f);
    // A position is an offset, so it is mirrored by its sign: 40 becomes -40, not 1 - 40.
    const Vector2 position = LocalizationManager::GetRectAnchoredPosition({40.0f, 7.0f});
    EXPECT_FLOAT_EQ(position.x, -40.0f);
    EXPECT_FLOAT_EQ(position.y, 7.0f);
    // The negative x scale flips the drawing itself; y keeps its size and sign.
    const Vector2 scale = LocalizationManager::GetRectScale({1.0f, 2.0f});
    EXPECT_FLOAT_EQ(scale.x, -1.0f);
    EXPECT_FLOAT_EQ(scale.y, 2.0f);
}

// Without a mirroring entry for the current code, all four functions must return their input. A
// mirroring entry for "ar" stands in each list to show that its mere presence changes nothing.
TEST_F(LocalizationManagerTest, OtherLanguagesAreNotMirrored) {
    // "de" is matched by no entry of these lists; "en" by one that does not mirror.
    const std::vector<std::pair<std::vector<LocalizationItem>, std::string>> cases = {
        {{{{"ar"}, true}, {{}, false}}, "de"},
        {{{{"ar"}, true}}, "de"},
        {{{{"en"}, false}, {{"ar"}, true}}, "en"},
    };
    for (const auto& [locales, code] : cases) {
        source.locales = locales;
        source.current = code;
        EXPECT_EQ(LocalizationManager::GetTextAnchor(TextAnchor::UpperRight), TextAnchor::UpperRight) << code;
        EXPECT_FLOAT_EQ(LocalizationManager::GetRectAnchor({0.2f, 0.5f}).x, 0.2f) << code;
        EXPECT_FLOAT_EQ(LocalizationManager::GetRectAnchoredPosition({40.0f, 0.0f}).x, 40.0f) << code;
        EXPECT_FLOAT_EQ(LocalizationManager::GetRectScale({1.0f, 1.0f}).x, 1.0f) << code;
    }
}

TEST(LocalizationManagerWithoutSource, AnswersAsIfNothingWereLoaded) {
    // Also confirms that fixtures of earlier tests in this process took their sources out of the
    // registry.
    ASSERT_EQ(ILocalizationWrapper::Instance(), nullptr);
    EXPECT_EQ(LocalizationManager::GetValue("Gallery"), "Gallery");
    EXPECT_EQ(LocalizationManager::GetLocalLocalizationValue(LK::Ok), "Ok");
    // With no source to replace the token, the text comes back unchanged instead of empty.
    EXPECT_EQ(LocalizationManager::ProcessResult("[sharing_url]"), "[sharing_url]");
    EXPECT_EQ(LocalizationManager::GetTextAnchor(TextAnchor::UpperLeft), TextAnchor::UpperLeft);
}

TEST(LocalizationManagerWithoutSource, ADestroyedSourceUnregistersItself) {
    {
        // The inner scope ends the source's life before the checks below. A registry that still
        // pointed to it would make the next lookup read a destroyed object.
        FakeLocalizationWrapper source;
        source.saved = FakeLocalizationWrapper::Model({{"en", "Ok", "OK"}});
        EXPECT_EQ(LocalizationManager::GetValue("Ok"), "OK");
    }
    EXPECT_EQ(ILocalizationWrapper::Instance(), nullptr);
    EXPECT_EQ(LocalizationManager::GetValue("Ok"), "Ok");
}
