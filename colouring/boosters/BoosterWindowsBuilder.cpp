/*
 * Assembles four booster windows from code and hands each one's component the parts it has to
 * drive. Each builder follows the same order: create an inactive object, stretch it over its
 * parent, build the visuals, add the window component, pass in the references, then activate. The
 * three card windows share a two-page pager with the card on page 0 and an empty page 1, so
 * sliding to page 1 is what closes them. The cooldown toast has no pager and fades through a
 * canvas group instead. Layout values are in canvas units, with y growing upwards from the anchor.
 */
#include "colouring/boosters/BoosterWindowsBuilder.h"

#include "colouring/boosters/BoosterIcons.h"
#include "colouring/boosters/BoosterUiParts.h"
#include "colouring/boosters/UIAllInDialog.h"
#include "colouring/boosters/UIBoosterCooldownPopup.h"
#include "colouring/boosters/UIBusterAddMenu.h"
#include "colouring/boosters/UIUnlimBoostersMenu.h"
#include "core/localization/LocalizationManager.h"
#include "engine/base/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/tweens/UICanvasAlphaTween.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"
#include "ui_toolkit/widgets/WindowStyle.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

using window_style::Ink;
using window_style::Muted;
using window_style::PageWidth;
constexpr float CardWidth = 840.0f;
constexpr float CardHeight = 940.0f;
// Also the page width of the pager inside the reward button, so that one page fills the button
// exactly. Change the two together.
constexpr float RewardWidth = 600.0f;
constexpr float RewardHeight = 150.0f;

const Color RewardGreen{0.2f, 0.68f, 0.35f, 1.0f};
// Used for the discs behind the icons and as the fill of the all-in dialog's cancel button.
const Color Halo{0.93f, 0.91f, 0.99f, 1.0f};

RectTransform* Rect(const char* name, engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 size = {}, Vector2 position = {}) {
    return BoosterRect(name, parent, anchorMin, anchorMax, size, position);
}

RectTransform* Centred(const char* name, engine::Transform* parent, Vector2 size, Vector2 position) {
    return BoosterRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
}

engine::Text* Label(RectTransform* rect, const std::string& text, int size, Color colour) {
    return BoosterLabel(rect, text, size, colour);
}

// Pictures made here ignore raycasts, so they don't take presses from what lies behind them. A
// caller that needs a pressable picture has to turn raycasts back on, as the close button does.
engine::Image* Sprite(RectTransform* rect, std::shared_ptr<const engine::Texture> sprite, Color colour) {
    return BoosterSprite(rect, std::move(sprite), colour, false);
}

// BoosterSprite accepts just a finished texture, so it is given none and sets up the tint and
// raycasts; the painted sprite is assigned afterwards.
engine::Image* Sprite(RectTransform* rect, engine::PaintedSprite sprite, Color colour) {
    engine::Image* image = BoosterSprite(rect, nullptr, colour, false);
    image->SetSprite(std::move(sprite));
    return image;
}

// A booster's icon in a window, painted when the window first shows it.
engine::PaintedSprite WindowIcon(GameEnums::Symboltems kind, int size) {
    // The painter captures kind and size by value, because it can run after the builder has
    // returned.
    return {size, size, [kind, size] {
                return BoosterIcon(kind, size);
            }};
}

engine::ScrollSnap* Pages(RectTransform* rect, float pageWidth, int pages, int start,
                          std::vector<RectTransform*>& pageRects) {
    return BoosterPages(rect, pageWidth, pages, start, pageRects);
}

// A rounded-looking wide button: a coloured bar with its label.
engine::Button* TextButton(const char* name, RectTransform* parent, Vector2 size, Vector2 position,
                           const std::string& label, Color colour, Color labelColour) {
    // The image, the button and the press area share one rect. The label is a child stretched over
    // it that ignores raycasts, so presses land on the image.
    RectTransform* rect = Centred(name, parent, size, position);
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetColor(colour);
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    Label(Rect("Label", rect, {0.0f, 0.0f}, {1.0f, 1.0f}), label, 44, labelColour);
    return button;
}

} // namespace

// Builds the add-booster window. The object stays inactive until the end, so the menu component
// doesn't wake before its pager, buttons, texts and pictures are set.
UIBusterAddMenu* BuildBusterAddMenu(RectTransform* canvas) {
    GameObject* object = GameObject::Create<RectTransform>("UIBusterAddMenu", canvas);
    object->SetActive(false);
    // The object was created with a RectTransform, so the cast is expected to succeed and its
    // result is not checked.
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->Stretch();
    std::vector<RectTransform*> windowPages;
    // Two pages, starting on page 1, which stays empty: the window begins closed. This has to
    // agree with the SetPages(0, 1) call below.
    engine::ScrollSnap* windowSnap = Pages(root, PageWidth, 2, 1, windowPages);

    RectTransform* card = Centred("Card", windowPages[0], {CardWidth, CardHeight}, {0.0f, 40.0f});
    auto* cardImage = card->GetGameObject()->AddComponent<engine::Image>();
    cardImage->SetColor(Color::White());

    // Created empty, since the text depends on the kind offered; the menu receives it through
    // SetTexts. The card reaches 470 units above its centre and the title spans 335 to 425, which
    // leaves 45 units above it.
    engine::Text* title =
        Label(Centred("Title", card, {CardWidth - 160.0f, 90.0f}, {0.0f, 380.0f}), "", 52, Ink);

    // One picture per kind; the window shows the one it offers.
    RectTransform* halo = Centred("Halo", card, {320.0f, 320.0f}, {0.0f, 130.0f});
    Sprite(halo, DiscBitmap(128), Halo);
    // The wand and the hint lie on the same spot inside the halo, so only one of them should be
    // active at a time. The menu gets both objects through SetElements.
    RectTransform* wand = Centred("MagicWand", halo, {240.0f, 240.0f}, {0.0f, 0.0f});
    Sprite(wand, WindowIcon(GameEnums::Symboltems::MagicWand, 192), Color::White());
    RectTransform* hint = Centred("Hint", halo, {240.0f, 240.0f}, {0.0f, 0.0f});
    Sprite(hint, WindowIcon(GameEnums::Symboltems::Hint, 192), Color::White());

    engine::Text* description =
        Label(Centred("Description", card, {CardWidth - 120.0f, 100.0f}, {0.0f, -110.0f}), "", 38, Muted);

    // Built by hand instead of with TextButton, because the menu needs the background image itself
    // and a small pager takes the place of the single label.
    RectTransform* rewardRect = Centred("RewardButton", card, {RewardWidth, RewardHeight}, {0.0f, -320.0f});
    engine::Image* rewardBackground = rewardRect->GetGameObject()->AddComponent<engine::Image>();
    rewardBackground->SetColor(RewardGreen);
    auto* rewardButton = rewardRect->GetGameObject()->AddComponent<engine::Button>();
    rewardButton->SetTargetGraphic(rewardBackground);
    RectTransform* rewardView = Rect("Notice", rewardRect, {0.0f, 0.0f}, {1.0f, 1.0f});
    std::vector<RectTransform*> rewardPages;
    // A pager within the window's pager. It starts on page 0, the offer to watch, and its mask
    // clips the neighbouring page to the button's area.
    engine::ScrollSnap* rewardSnap = Pages(rewardView, RewardWidth, 2, 0, rewardPages);
    Label(Rect("Watch", rewardPages[0], {0.0f, 0.0f}, {1.0f, 1.0f}),
          LocalizationManager::GetValue("RewardAd"), 44, Color::White());
    // On a stretched rect a size delta of -40 shrinks the width: 600 - 40 = 560, or 20 units of
    // margin on each side.
    engine::Text* notice = Label(Rect("NoVideo", rewardPages[1], {0.0f, 0.0f}, {1.0f, 1.0f}, {-40.0f, 0.0f}),
                                 LocalizationManager::GetValue("reward_video_not_found"), 28, Color::White());
    // The localised notice can be longer than one line, so it wraps within those 560 units.
    notice->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);

    // Anchored to the card's top right corner, so it follows that corner if the card size changes.
    // Its centre lies 70 units in and its half size is 48, leaving 22 units to each edge.
    RectTransform* closeRect =
        Rect("Close", card, {1.0f, 1.0f}, {1.0f, 1.0f}, {96.0f, 96.0f}, {-70.0f, -70.0f});
    // Starts with alpha 0. The tween's finish colour has the same red, green and blue with alpha
    // 1, so only the opacity changes; keep the two colours in step.
    engine::Image* closeImage = Sprite(closeRect, CloseIcon(96), Color(0.92f, 0.92f, 0.94f, 0.0f));
    // Undoes the raycast setting made by Sprite; the button needs its target image to receive
    // presses.
    closeImage->SetRaycastTarget(true);
    auto* closeButton = closeRect->GetGameObject()->AddComponent<engine::Button>();
    closeButton->SetTargetGraphic(closeImage);
    auto* closeTween = closeRect->GetGameObject()->AddComponent<UIImageColorTween>();
    closeTween->SetTarget(closeImage);
    closeTween->SetConfiguredFinishValue(Color(0.92f, 0.92f, 0.94f, 1.0f));
    closeTween->SetDuration(0.6f);
    closeTween->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));

    auto* menu = object->AddComponent<UIBusterAddMenu>();
    menu->SetScrollSnap(windowSnap);
    // Page 0 shows the card and page 1 is the closed position.
    menu->SetPages(0, 1);
    menu->SetCloseButton(closeButton);
    // The middle picture is null because this window builds none for it.
    menu->SetElements(wand->GetGameObject(), nullptr, hint->GetGameObject());
    menu->SetRewardAdsButton(rewardButton);
    menu->SetRewardAdsColoredBackground(rewardBackground);
    menu->SetRewardedScrollSnap(rewardSnap);
    menu->SetTexts(title, description);
    menu->SetCloseBannerTweener(closeTween);
    object->SetActive(true);
    return menu;
}

// Builds the toast as a child of a stretched holder. The popup component sits on the holder and
// gets the toast as a separate object, so the toast can be switched without touching the
// component. The toast is centred 300 units above the parent's bottom edge and is 96 high, so it
// spans 252 to 348 and clears the 220-unit strip by 32.
UIBoosterCooldownPopup* BuildBoosterCooldownPopup(RectTransform* parent) {
    GameObject* holder = GameObject::Create<RectTransform>("UIBoosterCooldownPopup", parent);
    holder->SetActive(false);
    auto* holderRect = dynamic_cast<RectTransform*>(holder->GetTransform());
    holderRect->Stretch();
    // Above the 220-unit palette strip, centred.
    RectTransform* toast =
        Rect("Toast", holderRect, {0.5f, 0.0f}, {0.5f, 0.0f}, {900.0f, 96.0f}, {0.0f, 300.0f});
    auto* pill = toast->GetGameObject()->AddComponent<engine::Image>();
    pill->SetColor(Color(0.16f, 0.14f, 0.26f, 0.92f));
    pill->SetRaycastTarget(false);
    engine::Text* text =
        Label(Rect("Text", toast, {0.0f, 0.0f}, {1.0f, 1.0f}, {-48.0f, 0.0f}), "", 34, Color::White());
    auto* group = toast->GetGameObject()->AddComponent<engine::CanvasGroup>();
    // Starts invisible; the fade's finish value of 1 is the fully shown state.
    group->SetAlpha(0.0f);
    // The toast is for information only, so presses pass through to the controls beneath it even
    // while it is visible.
    group->SetBlocksRaycasts(false);
    auto* fade = toast->GetGameObject()->AddComponent<UICanvasAlphaTween>();
    fade->SetTarget(group);
    fade->SetConfiguredFinishValue(1.0f);
    // Taken from the popup's own constant, so the fade's length is set in one place.
    fade->SetDuration(UIBoosterCooldownPopup::HidingSeconds);
    fade->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));

    auto* popup = holder->AddComponent<UIBoosterCooldownPopup>();
    popup->SetPopup(toast->GetGameObject());
    popup->SetTweener(fade);
    popup->SetText(text);
    holder->SetActive(true);
    return popup;
}

// Builds the all-in dialog. Unlike the other card windows it has a canvas group on the root, and
// the pager lives on that same root object.
UIAllInDialog* BuildAllInDialog(RectTransform* canvas) {
    GameObject* object = GameObject::Create<RectTransform>("UIAllInDialog", canvas);
    object->SetActive(false);
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->Stretch();
    // Hidden through its canvas group, so that the page snapper keeps running while it is closed.
    auto* group = object->AddComponent<engine::CanvasGroup>();
    // This is the state DisableWindow sets, and Dialog::Opened reads blocksRaycasts, so the dialog
    // reports itself closed from the start.
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    std::vector<RectTransform*> pages;
    engine::ScrollSnap* snap = Pages(root, PageWidth, 2, 1, pages);

    constexpr float DialogHeight = 760.0f;
    RectTransform* card = Centred("Card", pages[0], {CardWidth, DialogHeight}, {0.0f, 40.0f});
    card->GetGameObject()->AddComponent<engine::Image>()->SetColor(Color::White());
    Label(Centred("Title", card, {CardWidth - 160.0f, 90.0f}, {0.0f, 300.0f}),
          LocalizationManager::GetValue("popup_booster_heading"), 52, Ink);
    RectTransform* halo = Centred("Halo", card, {280.0f, 280.0f}, {0.0f, 100.0f});
    Sprite(halo, DiscBitmap(128), Halo);
    Sprite(Centred("Hat", halo, {220.0f, 220.0f}, {0.0f, 0.0f}),
           WindowIcon(GameEnums::Symboltems::AllIn, 192), Color::White());
    engine::Text* question = Label(Centred("Question", card, {CardWidth - 120.0f, 110.0f}, {0.0f, -110.0f}),
                                   LocalizationManager::GetValue("all_in_confirm"), 38, Muted);
    question->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
    // The buttons are 320 wide and centred at 170 and -170, so their inner edges lie at 10 and
    // -10, a gap of 20 units. Yes is on the right, no on the left.
    engine::Button* ok = TextButton("Ok", card, {320.0f, 130.0f}, {170.0f, -270.0f},
                                    LocalizationManager::GetValue("yes_button"), RewardGreen, Color::White());
    engine::Button* cancel = TextButton("Cancel", card, {320.0f, 130.0f}, {-170.0f, -270.0f},
                                        LocalizationManager::GetValue("no_button"), Halo, Ink);

    auto* dialog = object->AddComponent<UIAllInDialog>();
    // The page must be configured before activation: Awake subscribes to the buttons and the pager
    // that are set at that moment, and later replacements would not be listened to.
    UIAllInDialog::Dialog& page = dialog->confirmDialog();
    page.SetScrollSnap(snap);
    // With a group set, the page is shown and hidden by alpha and raycasts, and the root object
    // stays active.
    page.SetCanvasGroup(group);
    page.SetButtons(ok, cancel);
    page.SetPages(0, 1);
    page.SetDisableIfClose(true);
    object->SetActive(true);
    return dialog;
}

// Builds the unlimited-booster window with the same two-page scheme as the add-booster window.
UIUnlimBoostersMenu* BuildUnlimBoostersMenu(RectTransform* canvas) {
    GameObject* object = GameObject::Create<RectTransform>("UIUnlimBoostersMenu", canvas);
    object->SetActive(false);
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->Stretch();
    std::vector<RectTransform*> pages;
    engine::ScrollSnap* snap = Pages(root, PageWidth, 2, 1, pages);

    constexpr float Height = 820.0f;
    RectTransform* card = Centred("Card", pages[0], {CardWidth, Height}, {0.0f, 40.0f});
    card->GetGameObject()->AddComponent<engine::Image>()->SetColor(Color::White());
    Label(Centred("Title", card, {CardWidth - 160.0f, 90.0f}, {0.0f, 320.0f}),
          LocalizationManager::GetValue("booster_unlim"), 56, Ink);
    // The granted kinds side by side; the window shows those it granted.
    RectTransform* wand = Centred("MagicWand", card, {240.0f, 240.0f}, {-150.0f, 110.0f});
    // Here each kind has its own disc with the icon as its child, so switching the outer object
    // hides both. At 240 wide and 150 units off centre, the two discs leave 60 units between them.
    Sprite(wand, DiscBitmap(128), Halo);
    Sprite(Centred("Icon", wand, {190.0f, 190.0f}, {}), WindowIcon(GameEnums::Symboltems::MagicWand, 160),
           Color::White());
    RectTransform* hint = Centred("Hint", card, {240.0f, 240.0f}, {150.0f, 110.0f});
    Sprite(hint, DiscBitmap(128), Halo);
    Sprite(Centred("Icon", hint, {190.0f, 190.0f}, {}), WindowIcon(GameEnums::Symboltems::Hint, 160),
           Color::White());
    RectTransform* pill = Centred("TimerPill", card, {360.0f, 100.0f}, {0.0f, -110.0f});
    pill->GetGameObject()->AddComponent<engine::Image>()->SetColor(Color(0.95f, 0.55f, 0.12f, 1.0f));
    // The zero time is a placeholder that fixes the look until the menu writes to the text it gets
    // through SetTimerText.
    engine::Text* timer =
        Label(Rect("Timer", pill, {0.0f, 0.0f}, {1.0f, 1.0f}), "00:00:00", 48, Color::White());
    engine::Button* ok = TextButton("Ok", card, {420.0f, 130.0f}, {0.0f, -280.0f},
                                    LocalizationManager::GetValue("Ok"), RewardGreen, Color::White());

    auto* menu = object->AddComponent<UIUnlimBoostersMenu>();
    menu->SetScrollSnap(snap);
    menu->SetPages(0, 1);
    // The Ok button is this window's only close control.
    menu->SetCloseButton(ok);
    menu->SetTimerText(timer);
    menu->SetElements(wand->GetGameObject(), hint->GetGameObject());
    // Activated last, once all the references above are in place.
    object->SetActive(true);
    return menu;
}
