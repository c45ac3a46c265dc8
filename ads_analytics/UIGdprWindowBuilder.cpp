// The consent window's visuals, built in code: a dimmed screen with a card holding the welcome title,
// the text with its links, a note, the privacy options and the accept button.
#include "ads_analytics/UIGdprWindow.h"
#include "core/config/GameConfigLoader.h"
#include "engine/base/AnimationCurve.h"
#include "engine/base/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/localization/UILocalizationPlatformText.h"
#include "ui_toolkit/localization/UILocalizationText.h"
#include "ui_toolkit/tweens/UICanvasAlphaTween.h"

namespace {

using engine::RectTransform;
using Key = GameEnums::LocalizationKey;

// Above the splash, below the ad policy's blocking canvas.
constexpr int WindowCanvasOrder = 20000;
// The sizes below are canvas units measured against this portrait size: on a canvas exactly 1080
// units wide, the 900 unit card leaves 90 on either side.
constexpr engine::Vector2 ReferenceResolution{1080.0f, 1920.0f};
constexpr float CardWidth = 900.0f;
constexpr float CardHeight = 1100.0f;
// Serves as the side margin of the rows, the title's distance from the top and the accept button's
// distance from the bottom.
constexpr float Padding = 70.0f;
constexpr float FadeSeconds = 0.3f;

const engine::Color Dim{0.05f, 0.06f, 0.10f, 0.72f};
const engine::Color Card{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color Ink{0.13f, 0.15f, 0.20f, 1.0f};
const engine::Color Muted{0.42f, 0.45f, 0.52f, 1.0f};
const engine::Color Accent{0.16f, 0.47f, 0.96f, 1.0f};
const engine::Color OnAccent{1.0f, 1.0f, 1.0f, 1.0f};

// A rect across the card's width, `top` canvas units below the card's top edge.
RectTransform* CardRow(RectTransform* card, const std::string& name, float top, float height) {
    // The anchors span the card's top edge, so the width in the size delta is a difference from
    // the card's: 900 - 140 = 760. With the pivot on the row's own top edge, moving it by -top
    // places that edge exactly; a row at 600 with height 150 covers 600 to 750.
    RectTransform* rect = RectTransform::CreateChild(name, card);
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({-2.0f * Padding, height});
    rect->SetAnchoredPosition({0.0f, -top});
    return rect;
}

// Puts the text and its localizing component on the same object and records the latter in items,
// through which the window later refreshes it. A text left out of items would miss the refresh in
// Show.
template <class Localized>
Localized* AddText(RectTransform* rect, Key key, int size, engine::Color colour, engine::TextAnchor alignment,
                   std::vector<UILocalizationAbstract*>& items) {
    auto* text = rect->GetGameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(colour);
    text->SetAlignment(alignment);
    // A label lying on a button must leave the touch to the button's image; the welcome text turns
    // this back on for its links.
    text->SetRaycastTarget(false);
    auto* localized = rect->GetGameObject()->AddComponent<Localized>();
    localized->SetText(text);
    localized->SetKey(key);
    items.push_back(localized);
    return localized;
}

// The image is the button's fill and its target graphic, and gives the press its area.
engine::Button* AddButton(RectTransform* rect, engine::Color fill) {
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetColor(fill);
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    return button;
}

} // namespace

UIGdprWindow* UIGdprWindow::Create() {
    // Buttons need an event system to get input; one that is already current is kept, so there are
    // never two made for this window.
    if (!engine::EventSystem::current()) {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    engine::GameObject* root = engine::GameObject::Create<RectTransform>(PrefabName);
    // Built inactive: the window stays hidden until the consent controller asks for it.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(WindowCanvasOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(ReferenceResolution);
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // Halfway between matching the width and matching the height, so neither alone sets the scale
    // on screens of other proportions.
    scaler->SetMatchWidthOrHeight(0.5f);

    RectTransform* content = RectTransform::CreateChild("Content", root->GetTransform());
    content->Stretch();
    // The group sits on the content, above both the dim and the card, so one alpha value fades
    // them together.
    auto* group = content->GetGameObject()->AddComponent<engine::CanvasGroup>();
    auto* tweener = content->GetGameObject()->AddComponent<UICanvasAlphaTween>();
    tweener->SetTarget(group);
    tweener->SetDuration(FadeSeconds);
    tweener->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    // The fade ends fully opaque; Configure sets the group's alpha to zero as its start.
    tweener->SetConfiguredFinishValue(1.0f);

    // Created before the card, so the card is drawn over it.
    RectTransform* dim = RectTransform::CreateChild("Dim", content);
    dim->Stretch();
    // The dim swallows touches: nothing behind the window reacts while it is open.
    dim->GetGameObject()->AddComponent<engine::Image>()->SetColor(Dim);

    RectTransform* card = RectTransform::CreateChild("Card", content);
    card->SetAnchorMin({0.5f, 0.5f});
    card->SetAnchorMax({0.5f, 0.5f});
    card->SetPivot({0.5f, 0.5f});
    card->SetSizeDelta({CardWidth, CardHeight});
    card->GetGameObject()->AddComponent<engine::Image>()->SetColor(Card);

    // Gathers the localized texts as they are made; Configure receives the list at the end.
    std::vector<UILocalizationAbstract*> items;
    // Covers 70 to 180 below the card's top, which leaves 40 units before the welcome text at 220.
    AddText<UILocalizationText>(CardRow(card, "Title", Padding, 110.0f), Key::gdpr1_welcome, 72, Ink,
                                engine::TextAnchor::MiddleCenter, items);

    // Covers 220 to 580, so the note at 600 follows after 20 units. A longer text needs a greater
    // height here and a shift of the rows below, as the positions are fixed numbers.
    RectTransform* welcomeRect = CardRow(card, "WelcomeText", 220.0f, 360.0f);
    auto* welcome = AddText<UILocalizationPlatformText>(welcomeRect, Key::gdpr1_text1, 44, Ink,
                                                        engine::TextAnchor::UpperCenter, items);
    welcome->Text()->SetSupportRichText(true);
    // Undoes what AddText set: the links inside this text have to receive touches.
    welcome->Text()->SetRaycastTarget(true);
    welcome->SetTextPic(welcome->Text());
    // The window decides what a link does (the options alert, the browser for web links only).
    welcome->SetOpenUrl(false);
    // The window is made before any container could inject it: the links come from the run's asset.
    welcome->SetGameConfig(GameConfigLoader::Shared().get());

    AddText<UILocalizationText>(CardRow(card, "Note", 600.0f, 150.0f), Key::gdpr1_text11, 34, Muted,
                                engine::TextAnchor::UpperCenter, items);

    // Covers 760 to 840, between the note that ends at 750 and the accept button that begins at
    // 880.
    RectTransform* optionsRect = CardRow(card, "OptionsButton", 760.0f, 80.0f);
    // Alpha zero hides the fill, so just the label is seen while the whole row stays the button's
    // area.
    engine::Button* options = AddButton(optionsRect, {1.0f, 1.0f, 1.0f, 0.0f});
    RectTransform* optionsLabel = RectTransform::CreateChild("Label", optionsRect);
    optionsLabel->Stretch();
    AddText<UILocalizationText>(optionsLabel, Key::gdpr_options, 40, Accent, engine::TextAnchor::MiddleCenter,
                                items);

    RectTransform* acceptRect = RectTransform::CreateChild("AcceptButton", card);
    // Anchored to a point on the card's bottom edge, so the size is given in full here and not as
    // a difference: 900 - 140 = 760, the same width as the rows. Its top lies 1100 - 70 - 150 =
    // 880 below the card's top.
    acceptRect->SetAnchorMin({0.5f, 0.0f});
    acceptRect->SetAnchorMax({0.5f, 0.0f});
    acceptRect->SetPivot({0.5f, 0.0f});
    acceptRect->SetSizeDelta({CardWidth - 2.0f * Padding, 150.0f});
    acceptRect->SetAnchoredPosition({0.0f, Padding});
    engine::Button* accept = AddButton(acceptRect, Accent);
    RectTransform* acceptLabel = RectTransform::CreateChild("Label", acceptRect);
    acceptLabel->Stretch();
    AddText<UILocalizationText>(acceptLabel, Key::gdpr1_accept, 52, OnAccent,
                                engine::TextAnchor::MiddleCenter, items);

    auto* window = root->AddComponent<UIGdprWindow>();
    // Comes last because it subscribes to the buttons and sets the alpha through the tweener's
    // target, which must all exist by now.
    window->Configure(accept, welcome, options, tweener, std::move(items));
    return window;
}
