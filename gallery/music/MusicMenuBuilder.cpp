/*
 * Builds the music menu's whole object tree and wires it to UIMusicMenu. Three parts are made in
 * turn: the screen's music button, the sliding list card and the page for an unlocked track; both
 * sliding parts are two-page vertical scrollers with one page left empty. The menu's object stays
 * inactive during the build, then gets its component, views, row factory and tweens, and is
 * activated last. Rows are not made here: the menu receives MusicRow and calls it when it needs
 * one.
 */
#include "gallery/music/MusicMenuBuilder.h"

#include "core/localization/LocalizationManager.h"
#include "engine/base/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "gallery/menuparts/MenuIcons.h"
#include "gallery/menuparts/MenuParts.h"
#include "gallery/music/UIMusicItem.h"
#include "gallery/music/UIMusicMenu.h"
#include "ui_toolkit/tweens/UICanvasAlphaTween.h"
#include "ui_toolkit/tweens/UIRectTransformTweenRotate.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using Key = GameEnums::LocalizationKey;
using namespace menu_parts;

namespace {

// Leaves 40 units at each side of the 1080-wide layout.
constexpr float CardWidth = 1000.0f;
// Given to the layout as the preferred height, from which the list's content height adds up.
constexpr float RowHeight = 170.0f;
// Fill of a row's background, which UIMusicItem enables while the row is in its playing status.
const Color Highlight{0.92f, 0.9f, 1.0f, 1.0f};

// The text is looked up once, during the build; a later change of language does not reach these
// labels by itself.
std::string Text(Key key) {
    return LocalizationManager::GetValue(key);
}

// One row: the cover, the title, play and pause at the right, the spinner over them while the track
// loads, and a separator line above.
UIMusicItem* MusicRow(engine::Transform* parent) {
    RectTransform* rect = RectTransform::CreateChild("UIMusicItem", parent);
    // Inactive before any component is added, so the row cannot wake without its views. It is also
    // returned inactive: whoever asked for it has to set it up and then activate it.
    rect->GetGameObject()->SetActive(false);
    rect->GetGameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(RowHeight);
    UIMusicItem::Views views;
    // 20 narrower and 16 shorter than the row, so 10 stay free at the sides and 8 above and below.
    // At 940 x 154 units it is about eight times its 120 x 20 picture, which keeps the corners
    // round.
    views.background = Sprite(Rect("Background", rect, {0.0f, 0.0f}, {1.0f, 1.0f}, {-20.0f, -16.0f}),
                              menu_icons::RoundedBox(120, 20, 0.3f), Highlight);
    // Sits on the row's top edge over the middle 90 percent of its width. UIMusicItem hides it on
    // the first row.
    views.lineRenderer = Sprite(Rect("Line", rect, {0.05f, 1.0f}, {0.95f, 1.0f}, {0.0f, 3.0f}), nullptr,
                                {0.85f, 0.84f, 0.9f, 1.0f});
    RectTransform* cover = Rect("Cover", rect, {0.0f, 0.5f}, {0.0f, 0.5f}, {130.0f, 130.0f}, {100.0f, 0.0f});
    views.iconImage = cover->GetGameObject()->AddComponent<engine::RawImage>();
    views.iconImage->SetRaycastTarget(false);
    // Starts 190 units from the left, past the cover that ends at 165, and stops 230 from the
    // right, before the controls that begin at 165. The shift of -20 makes the two margins differ.
    views.nameText = Label(Rect("Name", rect, {0.0f, 0.0f}, {1.0f, 1.0f}, {-420.0f, 0.0f}, {-20.0f, 0.0f}),
                           "", 44, Ink, true);
    RectTransform* controls =
        Rect("Controls", rect, {1.0f, 0.5f}, {1.0f, 0.5f}, {130.0f, 130.0f}, {-100.0f, 0.0f});
    // Play and pause share one spot, and the item shows one of them at a time. The group is
    // switched off as a whole for a locked track.
    views.controllerButtons = controls->GetGameObject();
    Sprite(Rect("Disc", controls, {0.0f, 0.0f}, {1.0f, 1.0f}), menu_icons::Disc(128), Accent);
    views.playButton =
        IconButton("Play", controls, {110.0f, 110.0f}, {0.0f, 0.0f}, menu_icons::Play(96), Color::White());
    views.pauseButton =
        IconButton("Pause", controls, {110.0f, 110.0f}, {0.0f, 0.0f}, menu_icons::Pause(96), Color::White());
    // A sibling of the controls and not their child, since it has to show while they are hidden.
    RectTransform* lock = Rect("Lock", rect, {1.0f, 0.5f}, {1.0f, 0.5f}, {90.0f, 90.0f}, {-100.0f, 0.0f});
    Sprite(lock, menu_icons::Lock(96), Muted);
    views.lockIcon = lock->GetGameObject();
    RectTransform* spinnerRect =
        Rect("Spinner", rect, {1.0f, 0.5f}, {1.0f, 0.5f}, {110.0f, 110.0f}, {-100.0f, 0.0f});
    Sprite(spinnerRect, menu_icons::Spinner(96), Accent);
    auto* spinner = spinnerRect->GetGameObject()->AddComponent<UIRectTransformTweenRotate>();
    spinner->SetTarget(spinnerRect);
    spinner->SetAxes(false, false, true);
    // One full turn about z per second. It ends at the angle it began with and the curve is
    // linear, so the loop shows no jump or change of speed.
    spinner->SetConfiguredFinishValue({0.0f, 0.0f, -360.0f});
    spinner->SetDuration(1.0f);
    spinner->SetLoop(true);
    spinner->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    // Hidden until the item starts loading a clip.
    spinnerRect->GetGameObject()->SetActive(false);
    views.loadingTweener = spinner;
    views.activeColor = Ink;
    views.deactiveColor = Muted;

    auto* row = rect->GetGameObject()->AddComponent<UIMusicItem>();
    // The views must be complete by now, as later changes to the local struct do not reach the
    // row.
    row->SetViews(views);
    return row;
}

} // namespace

MusicMenuParts BuildMusicMenu(RectTransform* canvas) {
    MusicMenuParts parts;
    GameObject* object = GameObject::Create<RectTransform>("UIMusicMenu", canvas);
    // Kept inactive until the end: under an active canvas, UIMusicMenu would otherwise wake as
    // soon as it is added, before it has its views.
    object->SetActive(false);
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->Stretch();

    // The screen's music button, its badge and its "now playing" mark.
    RectTransform* buttonRect =
        Rect("MusicButton", canvas, {1.0f, 1.0f}, {1.0f, 1.0f}, {130.0f, 130.0f}, {-100.0f, -120.0f});
    // The disc takes the presses; the note and the badge on top let them through. The button hangs
    // under the canvas, beside the menu's object, so it does not depend on that object being
    // active.
    engine::Image* buttonDisc = Sprite(buttonRect, menu_icons::Disc(128), Color::White(), true);
    Sprite(Rect("Note", buttonRect, {0.2f, 0.2f}, {0.8f, 0.8f}), menu_icons::Note(96), Accent);
    parts.openButton = buttonRect->GetGameObject()->AddComponent<engine::Button>();
    parts.openButton->SetTargetGraphic(buttonDisc);
    RectTransform* badge =
        Rect("Badge", buttonRect, {1.0f, 1.0f}, {1.0f, 1.0f}, {56.0f, 56.0f}, {-8.0f, -8.0f});
    Sprite(badge, menu_icons::Disc(56), Danger);
    engine::Text* badgeCount =
        Label(Rect("Count", badge, {0.0f, 0.0f}, {1.0f, 1.0f}), "", 32, Color::White());
    // Hidden and without a number until the menu has something to count; the label is handed over
    // as unlockedCountText.
    badge->GetGameObject()->SetActive(false);
    RectTransform* playing =
        Rect("NowPlaying", buttonRect, {0.5f, 0.0f}, {0.5f, 0.0f}, {150.0f, 44.0f}, {0.0f, -34.0f});
    Sprite(playing, menu_icons::RoundedBox(75, 22, 0.5f), Accent);
    Label(Rect("Text", playing, {0.0f, 0.0f}, {1.0f, 1.0f}), "\u266a", 30, Color::White());
    auto* playingGroup = playing->GetGameObject()->AddComponent<engine::CanvasGroup>();
    // Starts fully transparent, and the tween below leads to alpha 1 in 0.3 seconds. Nothing here
    // plays it: the menu gets it through SetButtonTweeners.
    playingGroup->SetAlpha(0.0f);
    // The mark overlaps the button's lower edge and must not catch presses meant for what is
    // behind it.
    playingGroup->SetBlocksRaycasts(false);
    auto* playingTween = playing->GetGameObject()->AddComponent<UICanvasAlphaTween>();
    playingTween->SetTarget(playingGroup);
    playingTween->SetConfiguredFinishValue(1.0f);
    playingTween->SetDuration(0.3f);
    playingTween->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));

    // The list: page 0 empty (slid away below), page 1 the card.
    RectTransform* listRect = Rect("List", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    auto* listGroup = listRect->GetGameObject()->AddComponent<engine::CanvasGroup>();
    std::vector<RectTransform*> listPages;
    // Starting on the empty page 0 keeps the card, which is on page 1, below the view and clipped
    // by the mask. Snapping to page 1 slides it up.
    engine::ScrollSnap* listSnap = Pages(listRect, 2, 0, listPages, true);
    RectTransform* card =
        Rect("Card", listPages[1], {0.5f, 0.0f}, {0.5f, 0.0f}, {CardWidth, 1200.0f}, {0.0f, 640.0f});
    // Painted at a quarter of the card's size: a radius of 0.06 x 250 = 15 pixels shows as 60
    // units. Raycasts are on, so presses on bare card stop here.
    Sprite(card, menu_icons::RoundedBox(250, 300, 0.06f), Paper, true);
    Label(Rect("Title", card, {0.0f, 1.0f}, {1.0f, 1.0f}, {-240.0f, 110.0f}, {0.0f, -80.0f}),
          Text(Key::SecretsSoundTitle), 54, Ink);
    // 80 units in from the card's right edge and 80 below its top (600 - 520), level with the
    // title.
    engine::Button* close = IconButton("Close", card, {100.0f, 100.0f}, {CardWidth / 2 - 80.0f, 520.0f},
                                       menu_icons::Close(96), Ink);
    engine::Text* hint =
        Label(Rect("Hint", card, {0.0f, 0.0f}, {1.0f, 0.0f}, {-80.0f, 120.0f}, {0.0f, 80.0f}),
              Text(Key::SecretsSoundUnlockText), 34, Muted);
    // The hint is a sentence, so it wraps within the card's width instead of running past it.
    hint->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
    // 800 units tall, from 190 below the card's top to 210 above its bottom, which keeps the rows
    // clear of title and hint.
    RectTransform* view = Rect("Rows", card, {0.0f, 0.0f}, {1.0f, 1.0f}, {-40.0f, -400.0f}, {0.0f, 10.0f});
    view->GetGameObject()->AddComponent<engine::RectMask2D>();
    auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    RectTransform* content = Rect("Content", view, {0.0f, 1.0f}, {1.0f, 1.0f});
    // With the pivot and both anchors at the top, the content grows downwards as rows are added.
    content->SetPivot({0.5f, 1.0f});
    auto* rows = content->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // Rows keep their preferred height instead of being spread over the content. The fitter then
    // makes the content as tall as its rows: five need 850 units, without spacing, which is more
    // than the view's 800 and so can scroll.
    rows->SetChildForceExpandHeight(false);
    rows->SetChildControlHeight(true);
    content->GetGameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);
    scroll->SetViewport(view);

    // The unlocked page: page 0 shown, page 1 slid away.
    RectTransform* unlockRect = Rect("Unlocked", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    auto* unlockGroup = unlockRect->GetGameObject()->AddComponent<engine::CanvasGroup>();
    std::vector<RectTransform*> unlockPages;
    // The reverse of the list: the card is on page 0 and the start is the empty page 1, so the
    // announcement waits above the view and slides down.
    engine::ScrollSnap* unlockSnap = Pages(unlockRect, 2, 1, unlockPages, true);
    RectTransform* unlockCard = Centred("Card", unlockPages[0], {860.0f, 980.0f}, {0.0f, 0.0f});
    Sprite(unlockCard, menu_icons::RoundedBox(215, 245, 0.08f), Card, true);
    Label(Centred("Title", unlockCard, {760.0f, 100.0f}, {0.0f, 390.0f}), Text(Key::OpenNewSound), 52,
          Accent);
    RectTransform* coverRect = Centred("Cover", unlockCard, {400.0f, 400.0f}, {0.0f, 90.0f});
    auto* unlockedImage = coverRect->GetGameObject()->AddComponent<engine::RawImage>();
    // Cover and name stay blank here; the menu receives both views to fill in for the unlocked
    // track.
    unlockedImage->SetRaycastTarget(false);
    engine::Text* unlockedName =
        Label(Centred("Name", unlockCard, {760.0f, 90.0f}, {0.0f, -190.0f}), "", 48, Ink);
    engine::Button* ok = TextButton("Ok", unlockCard, {420.0f, 130.0f}, {0.0f, -360.0f}, Text(Key::Ok),
                                    Accent, Color::White());
    // 80 units from the card's right and top edges, as on the list card.
    engine::Button* unlockClose =
        IconButton("Close", unlockCard, {96.0f, 96.0f}, {350.0f, 410.0f}, menu_icons::Close(96), Muted);

    // The object is still inactive, so the component can be given everything below before it
    // wakes.
    auto* menu = object->AddComponent<UIMusicMenu>();
    UIMusicMenu::Views views;
    views.scrollSnap = listSnap;
    views.listContent = content;
    views.closeButton = close;
    views.listWindow = listRect;
    views.musicCanvasGroup = listGroup;
    views.unlockWindow = unlockRect;
    views.musicUnlockCanvasGroup = unlockGroup;
    views.scrollSnapUnlocked = unlockSnap;
    views.unlockedImage = unlockedImage;
    views.unlockedNameText = unlockedName;
    views.unlockedOkButton = ok;
    views.unlockedCloseButton = unlockClose;
    views.unlockedCountText = badgeCount;
    menu->SetViews(views);
    // The function itself is passed, so the menu chooses the parent and the moment for each row.
    menu->SetRowFactory(MusicRow);
    menu->SetButtonTweeners({playingTween});
    menu->SetOpenButton(parts.openButton);
    // Must follow the setters above: from here on the menu may wake and use what they stored.
    object->SetActive(true);
    parts.menu = menu;
    return parts;
}
