/*
 * Builds the viewer's top bar and the hard-mode window from code, with painted icons instead of
 * loaded art. Both builders follow the same order: create the root object inactive, add and wire
 * its parts through the small helpers, then activate it and return its main component. The tweens
 * are only configured here and handed to that component.
 */
#include "colouring/viewer/ViewerMenuBuilder.h"

#include "colouring/boosters/BoosterIcons.h"
#include "colouring/tutorial/TutorialIcons.h"
#include "colouring/viewer/UIHardModeInfo.h"
#include "colouring/viewer/UISaveBeforeBackButton.h"
#include "colouring/viewer/UIViewerMenu.h"
#include "core/localization/LocalizationManager.h"
#include "engine/base/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/tweens/UICanvasAlphaTween.h"
#include "ui_toolkit/tweens/UIRectTransformTweenPositition.h"
#include "ui_toolkit/widgets/IconPaint.h"
#include "ui_toolkit/widgets/WindowStyle.h"

#include <vector>

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Sizes are in canvas units, not pixels; ViewerScene scales its canvas to a width of 1080.
constexpr float BarHeight = 220.0f;
constexpr float ButtonSize = 128.0f;
constexpr float SlideSeconds = 0.35f;
using window_style::Ink;
using window_style::Muted;
using window_style::PageWidth;
constexpr float CardWidth = 860.0f;
constexpr float CardHeight = 980.0f;

// Tints the round buttons' icons and fills the OK button. HardModeIcon has its own fixed violet,
// so a new accent has to be matched there by hand.
const Color Accent{0.36f, 0.23f, 0.63f, 1.0f};
const Color ButtonFace{1.0f, 1.0f, 1.0f, 0.94f};

// Two bars run from the left dot to the two right ones, and the discs cover the bars' ends. All is
// painted white because RoundButton tints the icon, and a tint multiplies the texture's colour.
std::shared_ptr<const engine::Texture> ShareIcon(int size) {
    using namespace icon_paint;
    const engine::Color32 white{255, 255, 255, 255};
    return Paint("ShareIcon", size,
                 {
                     {[](Point p) {
                          return Capsule(p, {0.3f, 0.5f}, {0.7f, 0.74f}, 0.04f);
                      },
                      white},
                     {[](Point p) {
                          return Capsule(p, {0.3f, 0.5f}, {0.7f, 0.26f}, 0.04f);
                      },
                      white},
                     {[](Point p) {
                          return Circle(p, {0.3f, 0.5f}, 0.11f);
                      },
                      white},
                     {[](Point p) {
                          return Circle(p, {0.7f, 0.74f}, 0.11f);
                      },
                      white},
                     {[](Point p) {
                          return Circle(p, {0.7f, 0.26f}, 0.11f);
                      },
                      white},
                 });
}

// Two stems, a beam joining their far ends and two note heads, white for the same tinting. Each
// stem begins inside its head, so no gap shows: (0.42, 0.3) is about 0.08 from the head's centre
// at (0.34, 0.28), within its radius of 0.1.
std::shared_ptr<const engine::Texture> MusicIcon(int size) {
    using namespace icon_paint;
    const engine::Color32 white{255, 255, 255, 255};
    return Paint("MusicIcon", size,
                 {
                     {[](Point p) {
                          return Capsule(p, {0.42f, 0.3f}, {0.42f, 0.78f}, 0.035f);
                      },
                      white},
                     {[](Point p) {
                          return Capsule(p, {0.68f, 0.36f}, {0.68f, 0.84f}, 0.035f);
                      },
                      white},
                     {[](Point p) {
                          return Capsule(p, {0.42f, 0.78f}, {0.68f, 0.84f}, 0.05f);
                      },
                      white},
                     {[](Point p) {
                          return Circle(p, {0.34f, 0.28f}, 0.1f);
                      },
                      white},
                     {[](Point p) {
                          return Circle(p, {0.6f, 0.34f}, 0.1f);
                      },
                      white},
                 });
}

// A magnifier over a dotted area: looking for the areas hard mode does not highlight.
std::shared_ptr<const engine::Texture> HardModeIcon(int size) {
    using namespace icon_paint;
    // The order of the layers matters: the white disc of radius 0.15 goes over the violet one of
    // 0.22 and leaves a ring 0.07 wide. The handle starts about 0.23 from the ring's centre, so
    // its rounded end overlaps the rim. This icon carries its own colours and is shown without a
    // tint.
    return Paint("HardModeIcon", size,
                 {
                     {[](Point p) {
                          return RoundBox(p, {0.42f, 0.58f}, {0.3f, 0.3f}, 0.06f);
                      },
                      {232, 228, 246, 255}},
                     {[](Point p) {
                          return Circle(p, {0.44f, 0.56f}, 0.22f);
                      },
                      {92, 58, 160, 255}},
                     {[](Point p) {
                          return Circle(p, {0.44f, 0.56f}, 0.15f);
                      },
                      {255, 255, 255, 255}},
                     {[](Point p) {
                          return Capsule(p, {0.6f, 0.4f}, {0.82f, 0.18f}, 0.06f);
                      },
                      {92, 58, 160, 255}},
                 });
}

// With equal anchors, size is the rect's real size and position its offset from that point. With
// anchors apart, size is added to the span between them, so the default of zero fills that part of
// the parent, as the captions and pages do.
RectTransform* Rect(const char* name, engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 size = {}, Vector2 position = {}) {
    auto* rect = RectTransform::CreateChild(name, parent);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Text* Label(RectTransform* rect, const std::string& text, int size, Color colour) {
    auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
    // Labels let touches through, so a caption does not take the tap meant for the button face
    // beneath it.
    label->SetRaycastTarget(false);
    return label;
}

// A round button: a white disc with the icon in the accent colour.
engine::Button* RoundButton(const char* name, RectTransform* parent, Vector2 anchor, Vector2 position,
                            std::shared_ptr<const engine::Texture> icon) {
    RectTransform* rect = Rect(name, parent, anchor, anchor, {ButtonSize, ButtonSize}, position);
    auto* face = rect->GetGameObject()->AddComponent<engine::Image>();
    face->SetSprite(DiscBitmap(96));
    face->SetColor(ButtonFace);
    face->SetRaycastTarget(true);
    // The icon covers 0.7 of the button, 128 x 0.7 = 89.6 units. It ignores touches, which leaves
    // the face as the one target.
    RectTransform* iconRect =
        Rect("Icon", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {ButtonSize * 0.7f, ButtonSize * 0.7f});
    auto* image = iconRect->GetGameObject()->AddComponent<engine::Image>();
    image->SetSprite(std::move(icon));
    image->SetColor(Accent);
    image->SetRaycastTarget(false);
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    // The button's state changes act on the face alone; the icon keeps its accent tint.
    button->SetTargetGraphic(face);
    return button;
}

// A wide button with a caption.
engine::Button* WideButton(const char* name, RectTransform* parent, Vector2 position,
                           const std::string& caption, Color colour) {
    // The face gets no sprite, so it is a plain rectangle in the given colour, and the caption
    // stretches over all of it.
    RectTransform* rect = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {560.0f, 140.0f}, position);
    auto* face = rect->GetGameObject()->AddComponent<engine::Image>();
    face->SetColor(colour);
    face->SetRaycastTarget(true);
    Label(Rect("Caption", rect, {0.0f, 0.0f}, {1.0f, 1.0f}), caption, 44, Color::White());
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    return button;
}

} // namespace

UIViewerMenu* BuildViewerMenu(RectTransform* canvas) {
    GameObject* object = GameObject::Create<RectTransform>("UIViewerMenu", canvas);
    // Held inactive until everything is wired, so that no component wakes half set up.
    object->SetActive(false);
    auto* bar = dynamic_cast<RectTransform*>(object->GetTransform());
    bar->SetAnchorMin({0.0f, 1.0f});
    bar->SetAnchorMax({1.0f, 1.0f});
    // With the pivot on the top edge, a position of 0 sets the bar flush with the top of the
    // screen. The start at 220 + 40 = 260 puts its lower edge 40 units above the screen.
    bar->SetPivot({0.5f, 1.0f});
    bar->SetSizeDelta({0.0f, BarHeight});
    // Above the screen until the intro slides it in.
    bar->SetAnchoredPosition({0.0f, BarHeight + 40.0f});

    // On a 1080-wide canvas the back button covers 36 to 164 from the left edge. Share covers 36
    // to 164 from the right edge and music 186 to 314, which leaves 22 units between those two.
    engine::Button* back = RoundButton("BackButton", bar, {0.0f, 0.5f}, {100.0f, -20.0f}, BackArrowIcon(96));
    engine::Button* share = RoundButton("ShareButton", bar, {1.0f, 0.5f}, {-100.0f, -20.0f}, ShareIcon(96));
    engine::Button* music = RoundButton("MusicButton", bar, {1.0f, 0.5f}, {-250.0f, -20.0f}, MusicIcon(96));
    engine::Button* test = WideButton("TestAllIn", bar, {-220.0f, -20.0f}, "All in", Muted);
    // Half scale makes the 560 x 140 button 280 x 70. Centred 220 left of the middle, it spans 180
    // to 460 on a 1080-wide canvas and clears the back button, which ends at 164.
    test->GetTransform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    engine::Text* key = Label(
        Rect("ImageId", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {200.0f, 60.0f}, {120.0f, -20.0f}), "", 34, Muted);

    auto* slide = object->AddComponent<UIRectTransformTweenPositition>();
    slide->SetTarget(bar);
    // The finish is the resting place, flush with the top; the starting place is the bar's
    // position set above.
    slide->SetConfiguredFinishValue({0.0f, 0.0f});
    slide->SetDuration(SlideSeconds);
    slide->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));

    auto* menu = object->AddComponent<UIViewerMenu>();
    // All four arguments have the same type, so a swapped pair would still compile; keep the order
    // back, share, music, test.
    menu->SetButtons(back, share, music, test);
    menu->SetTopTweener(slide);
    menu->SetImageIdText(key);
    // The back key when no window holds it; the on-screen button goes through the menu itself.
    auto* keyBack = object->AddComponent<UISaveBeforeBackButton>();
    // The component has to stay on the menu's own object, where BindViewerMenus looks for it with
    // GetComponent.
    keyBack->SetClickAction(false);
    object->SetActive(true);
    return menu;
}

UIHardModeInfo* BuildHardModeInfo(RectTransform* canvas) {
    GameObject* object = GameObject::Create<RectTransform>("UIHardModeInfo", canvas);
    object->SetActive(false);
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->Stretch();

    GameObject* rootObject = root->GetGameObject();
    // Clips the content to the window, so the page that is scrolled away is not drawn beside the
    // visible one.
    rootObject->AddComponent<engine::RectMask2D>();
    auto* scroll = rootObject->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // Anchored to the left edge, the content is as tall as the window and two pages wide. Each
    // page takes half of it, so each is PageWidth across.
    RectTransform* content = Rect("Content", root, {0.0f, 0.0f}, {0.0f, 1.0f}, {PageWidth * 2.0f, 0.0f});
    content->SetPivot({0.0f, 0.5f});
    RectTransform* openPage = Rect("Page", content, {0.0f, 0.0f}, {0.5f, 1.0f});
    // The second page stays empty: showing it is what hides the window.
    Rect("Page", content, {0.5f, 0.0f}, {1.0f, 1.0f});
    scroll->SetContent(content);
    scroll->SetViewport(root);
    auto* snap = rootObject->AddComponent<engine::ScrollSnap>();
    // Starts on the empty page, so the window is closed at first. This index has to agree with the
    // closed page given to SetPages below.
    snap->SetStartingScreen(1);

    // The card reaches 490 units up and down from its centre, and the parts are placed by hand
    // within that. The OK button spans -180 to -320 and the skip button -330 to -470, leaving 10
    // units between them and 20 below. Changing a height means moving its neighbours.
    RectTransform* card =
        Rect("Card", openPage, {0.5f, 0.5f}, {0.5f, 0.5f}, {CardWidth, CardHeight}, {0.0f, 40.0f});
    auto* cardImage = card->GetGameObject()->AddComponent<engine::Image>();
    cardImage->SetColor(Color::White());
    // The group fades the card together with everything on it. It starts at alpha 0, so the card
    // stays invisible until the fade has run.
    auto* cardGroup = card->GetGameObject()->AddComponent<engine::CanvasGroup>();
    cardGroup->SetAlpha(0.0f);
    auto* fade = card->GetGameObject()->AddComponent<UICanvasAlphaTween>();
    fade->SetTarget(cardGroup);
    fade->SetConfiguredFinishValue(1.0f);
    fade->SetDuration(0.25f);
    fade->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));

    // The localized texts are read once, during the build, and stored as plain strings.
    Label(Rect("Title", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {CardWidth - 160.0f, 90.0f}, {0.0f, 390.0f}),
          LocalizationManager::GetValue("hardmode_title"), 54, Ink);
    RectTransform* picture =
        Rect("Picture", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {300.0f, 300.0f}, {0.0f, 150.0f});
    auto* pictureImage = picture->GetGameObject()->AddComponent<engine::Image>();
    pictureImage->SetSprite(HardModeIcon(256));
    pictureImage->SetRaycastTarget(false);
    Label(Rect("Description", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {CardWidth - 120.0f, 150.0f}, {0.0f, -80.0f}),
          LocalizationManager::GetValue("hardmode_descr"), 38, Muted);
    engine::Button* ok =
        WideButton("OkButton", card, {0.0f, -250.0f}, LocalizationManager::GetValue("hardmode_ok"), Accent);
    engine::Button* skip = WideButton("SkipImageButton", card, {0.0f, -400.0f},
                                      LocalizationManager::GetValue("hardmode_skip_button"), Muted);

    auto* window = rootObject->AddComponent<UIHardModeInfo>();
    window->SetScrollSnap(snap);
    // Page 0 carries the card and page 1 is the empty one.
    window->SetPages(0, 1);
    window->SetCloseButton(ok);
    window->SetSkipImageButton(skip);
    window->SetBackgroundTweener(fade);
    // Comes last, once the window has its snapper, pages, buttons and fade.
    object->SetActive(true);
    return window;
}
