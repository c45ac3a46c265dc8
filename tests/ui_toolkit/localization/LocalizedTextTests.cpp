/*
 * Runs the localisation components inside a test engine against a fake text source and checks the
 * text, alignment, layout and font they leave behind. Most tests create an inactive object, attach
 * and configure a component, and only then activate it and run one frame, because the component
 * reads its settings when it starts. After that ForceLocalize repeats the work, which shows
 * whether a result stays stable or follows a changed language setting. The components are handed
 * no text source; they reach the fake through the shared wrapper instance, which is set for as
 * long as the fixture lives.
 */
#include "core/config/GameConfig.h"
#include "core/fonts/FontsManager.h"
#include "core/localization/ILocalizationWrapper.h"
#include "core/models/LocalizationModel.h"
#include "engine/scene/GameObject.h"
#include "engine/services/UrlOpener.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/localization/TextCase.h"
#include "ui_toolkit/localization/UIDynamicLocalizationText.h"
#include "ui_toolkit/localization/UILocalizationFont.h"
#include "ui_toolkit/localization/UILocalizationFormatText.h"
#include "ui_toolkit/localization/UILocalizationPivot.h"
#include "ui_toolkit/localization/UILocalizationPlatformText.h"
#include "ui_toolkit/localization/UILocalizationText.h"
#include "ui_toolkit/localization/UITextFontRuntimeChanger.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::TextAnchor;
using engine::Vector2;

// A text source with one language whose layouts may be mirrored, and "[hashtag]" as the only token.
class FakeWrapper : public ILocalizationWrapper {
public:
    bool mirrored = false;
    LocalizationModel model;

    // Registers itself as the shared instance and clears it again on destruction, so no pointer to
    // a dead fake is left for the next test. Only one fake may be alive at a time.
    FakeWrapper() { SetInstance(this); }
    ~FakeWrapper() override { SetInstance(nullptr); }

    std::string getLocalizationKey() override { return "ar"; }
    std::string getDefaultLocalizationKey() override { return "ar"; }
    // With no local value here and no default table below, a key's text can come only from what a
    // test stored through Set.
    std::optional<std::string> getLocalLocalizationValue(GameEnums::LocalizationKey) override {
        return std::nullopt;
    }
    const LocalizationModel* getLocalization() override { return &model; }
    const LocalizationModel* getDefaultLocalization() override { return nullptr; }
    std::string replaceRemoteConfigValues(std::string_view text) override {
        std::string out(text);
        const std::string token = "[hashtag]";
        // Each search restarts at the beginning of the text. This ends because the replacement
        // does not contain the token, so every pass removes one occurrence.
        for (auto at = out.find(token); at != std::string::npos; at = out.find(token)) {
            out.replace(at, token.size(), "#paint");
        }
        return out;
    }
    // Answers the same for any key and reads the flag at the time of the call, so a test can flip
    // mirrored between two localisations.
    std::optional<LocalizationItem> getLocalizationItem(std::string_view) override {
        return LocalizationItem{{"ar"}, mirrored};
    }
    // Creates the language table on first use and overwrites an earlier value of the same key; the
    // format test relies on that when it reuses one key for all its cases.
    void Set(const std::string& key, const std::string& value) { model.Localization["ar"][key] = value; }
};

struct LocalizedFixture : ::testing::Test {
    // Declared before the wrapper, so the engine is built first and destroyed last; the shared
    // wrapper instance is already cleared when the engine is torn down.
    engine::testing::EngineHarness harness;
    FakeWrapper wrapper;

    // A text on an inactive object, so components configured on it start only when it is activated.
    engine::Text* NewText(TextAnchor alignment = TextAnchor::MiddleLeft) {
        auto* object = engine::GameObject::Create<engine::RectTransform>("Label");
        object->SetActive(false);
        auto* text = object->AddComponent<engine::Text>();
        text->SetAlignment(alignment);
        return text;
    }
    // Adds the component to the text's own object and binds it to that text. The object stays
    // inactive, so the caller can still set the key and other options before Start.
    template <class T>
    T* On(engine::Text* text) {
        auto* component = text->GetGameObject()->AddComponent<T>();
        component->SetText(text);
        return component;
    }
    // Activation lets the configured component start, and the single frame gives it the chance to
    // finish before the checks. All settings must be in place by now.
    void Start(engine::Component* component) {
        component->GetGameObject()->SetActive(true);
        harness.RunFrames(1);
    }
};

// The mirrored alignment has to be worked out from the one set originally, not from the current
// one. UpperLeft becomes UpperRight; mirroring the current value again would give UpperLeft on the
// second call, and the original must still be known when mirroring is switched off.
TEST_F(LocalizedFixture, MirroredAlignmentIsAppliedOnceAndFollowsTheLanguage) {
    wrapper.mirrored = true;
    wrapper.Set("Ok", "OK");
    engine::Text* text = NewText(TextAnchor::UpperLeft);
    auto* label = On<UILocalizationText>(text);
    label->SetKey(GameEnums::LocalizationKey::Ok);
    Start(label);
    EXPECT_EQ(text->text(), "OK");
    EXPECT_EQ(text->alignment(), TextAnchor::UpperRight);

    label->ForceLocalize();
    EXPECT_EQ(text->alignment(), TextAnchor::UpperRight) << "a second localisation must not mirror back";

    wrapper.mirrored = false;
    label->ForceLocalize();
    EXPECT_EQ(text->alignment(), TextAnchor::UpperLeft);

    // The alignment-only component behaves the same and leaves the text alone.
    wrapper.mirrored = true;
    engine::Text* other = NewText(TextAnchor::LowerLeft);
    other->SetText("keep");
    auto* font = On<UILocalizationFont>(other);
    Start(font);
    font->ForceLocalize();
    EXPECT_EQ(other->alignment(), TextAnchor::LowerRight);
    EXPECT_EQ(other->text(), "keep");
}

// Mirroring takes an anchor or pivot x to one minus itself, 0.2 to 0.8 and 0 to 1, and negates the
// x position, 40 to -40. Doing it twice would restore the start values.
TEST_F(LocalizedFixture, PivotMirrorsEachValueOnce) {
    wrapper.mirrored = true;
    auto* object = engine::GameObject::Create<engine::RectTransform>("Panel");
    object->SetActive(false);
    auto* rect = dynamic_cast<engine::RectTransform*>(object->GetTransform());
    rect->SetAnchorMin({0.2f, 0.5f});
    rect->SetAnchorMax({0.2f, 0.5f});
    rect->SetPivot({0.0f, 0.5f});
    rect->SetAnchoredPosition({40, 0});
    auto* pivot = object->AddComponent<UILocalizationPivot>();
    pivot->SetRect(rect);
    Start(pivot);

    // Pass 0 checks what starting the component did, pass 1 what the first ForceLocalize left, and
    // both must find the same numbers.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.8f) << "pass " << pass;
        EXPECT_FLOAT_EQ(rect->anchorMax().x, 0.8f);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -40.0f);
        EXPECT_FLOAT_EQ(rect->localScale().x, -1.0f);
        EXPECT_FLOAT_EQ(rect->localScale().z, 0.0f);
        EXPECT_FLOAT_EQ(rect->pivot().x, 1.0f);
        pivot->ForceLocalize();
    }
}

// Bracketed tokens must come through the case change untouched, or the later search for them would
// fail. The substituted value keeps its lower case, as do the tag and the address inside it, while
// the visible words change, accented letters included.
TEST_F(LocalizedFixture, UpperCaseKeepsTokensAndMarkup) {
    wrapper.Set("SharingText", "share [hashtag] <link=\"https://a.example/x\">ici</link> été");
    engine::Text* text = NewText();
    auto* label = On<UILocalizationText>(text);
    label->SetKey(GameEnums::LocalizationKey::SharingText);
    label->SetType(LettersType::UPPER);
    label->SetCheckConfig(true);
    Start(label);
    EXPECT_EQ(text->text(), "SHARE #paint <link=\"https://a.example/x\">ICI</link> ÉTÉ");

    // Checks the case change on its own: the accented capital is lowered, and the T inside the
    // brackets stays a capital.
    EXPECT_EQ(TextCase::Apply("ÀB [Tok] ß", LettersType::LOWER), "àb [Tok] ß");
}

// A placeholder is replaced only if it is closed and its index has an argument. With the one
// argument "x", "{2}" stays as written, and so does the unclosed "{0"; surplus arguments are
// ignored.
TEST_F(LocalizedFixture, FormatTextToleratesMissingArgumentsAndStrayBraces) {
    struct Case {
        std::string text;
        std::vector<std::string> args;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"{0} of {1}", {"3", "7"}, "3 of 7"},  {"plain", {"x"}, "plain"},
        {"no args {0}", {}, "no args {0}"},    {"stray } brace {0", {"x"}, "stray } brace {0"},
        {"missing {2}", {"x"}, "missing {2}"},
    };
    for (const Case& c : cases) {
        wrapper.Set("Title", c.text);
        engine::Text* text = NewText();
        auto* label = On<UILocalizationFormatText>(text);
        label->SetKey(GameEnums::LocalizationKey::Title);
        label->SetArgs(c.args);
        Start(label);
        EXPECT_EQ(text->text(), c.shown) << c.text;
    }
}

// Adds the components directly instead of through On, which would bind a text. There is nothing to
// compare: the test passes if starting, changing the key and localising again get by without one.
TEST_F(LocalizedFixture, ComponentsWithoutATextDoNothing) {
    auto* object = engine::GameObject::Create<engine::RectTransform>("Empty");
    object->SetActive(false);
    auto* label = object->AddComponent<UILocalizationText>();
    auto* dynamic = object->AddComponent<UIDynamicLocalizationText>();
    object->SetActive(true);
    harness.RunFrames(1);
    label->ChangeKey(GameEnums::LocalizationKey::Ok);
    dynamic->ForceLocalize();
}

// The store placeholder occurs twice and both must be replaced, while a configured placeholder
// that the text does not contain changes nothing.
TEST_F(LocalizedFixture, PlatformLinksAreReplacedAndOnlyWebAndMailLinksOpen) {
    GameConfig config;
    config.PlatformLinks = {{"{store}", "https://store.example/app", "ios"},
                            {"{help}", "mailto:help@example.org", ""},
                            {"{absent}", "never", ""}};
    wrapper.Set("Description", "<link=\"{store}\">a</link> <link=\"{store}\">b</link> {help}");
    engine::Text* text = NewText();
    text->SetSupportRichText(true);
    auto* fake = NewText();
    auto* platform = On<UILocalizationPlatformText>(text);
    platform->SetKey(GameEnums::LocalizationKey::Description);
    platform->SetGameConfig(&config);
    platform->SetTextPic(text);
    platform->SetFakeText(fake);
    Start(platform);

    EXPECT_EQ(text->text(),
              "<link=\"https://store.example/app\">a</link> <link=\"https://store.example/app\">b</link> "
              "mailto:help@example.org");
    // The second text receives the same content with the link tags removed and only their inner
    // words kept.
    EXPECT_EQ(fake->text(), "a b mailto:help@example.org");

    // The scheme decides, whatever its letter case: web and mail links may open, while script,
    // file and store schemes, or a target with no scheme, may not.
    for (const auto& [target, openable] :
         std::vector<std::pair<std::string, bool>>{{"https://a.example", true},
                                                   {"HTTP://a.example", true},
                                                   {"mailto:x@example.org", true},
                                                   {"javascript:alert(1)", false},
                                                   {"file:///etc/passwd", false},
                                                   {"market://details?id=x", false},
                                                   {"no-scheme", false}}) {
        EXPECT_EQ(UILocalizationPlatformText::IsOpenableLink(target), openable) << target;
    }
}

// A font id with an entry in the config gives a font, and one without gives null rather than a
// substitute.
TEST_F(LocalizedFixture, FontsComeFromTheTableOrNotAtAll) {
    GameConfig config;
    config.Fonts[GameEnums::Fonts::BOLD] = "BOLD";
    FontsManager& fonts = FontsManager::Instance();
    fonts.SetGameConfig(&config);
    EXPECT_NE(fonts.GetFont(GameEnums::Fonts::BOLD), nullptr);
    EXPECT_EQ(fonts.GetFont(GameEnums::Fonts::LIGHT), nullptr);

    engine::Text* text = NewText();
    auto* changer = text->GetGameObject()->AddComponent<UITextFontRuntimeChanger>();
    changer->SetText(text);
    changer->SetFontId(GameEnums::Fonts::BOLD);
    text->GetGameObject()->SetActive(true);
    // No frame is run here, so activating the object must already have set the font.
    EXPECT_EQ(text->font(), fonts.GetFont(GameEnums::Fonts::BOLD));
    // The font manager is shared by the whole program and config is local to this test, so the
    // pointer is withdrawn before config is destroyed. The checks above are EXPECTs, which let a
    // failing test still reach this line.
    fonts.SetGameConfig(nullptr);
}

} // namespace
