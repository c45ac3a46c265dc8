/*
 * Builds the result menu and the rate dialog as object trees and hands the finished parts to
 * UISharingMenu and UIRateDialog. Each root is switched off while it is filled and switched on
 * only after its component has its references, so the component does not wake half configured.
 * BuildSharingScreen fetches the configured watermark first, then builds the menu and after it the
 * dialog on the same canvas. Both windows sit on the first page of a two-page pager that starts on
 * its empty second page.
 */
#include "gallery/sharing/SharingMenuBuilder.h"

#include "core/config/GameConfig.h"
#include "core/config/GameConfigLoader.h"
#include "core/localization/LocalizationManager.h"
#include "engine/base/AnimationCurve.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "gallery/sharing/SharingIcons.h"
#include "gallery/sharing/SharingUiParts.h"
#include "gallery/sharing/UIRateDialog.h"
#include "gallery/sharing/UISharingMenu.h"
#include "ui_toolkit/offers/UIWatermarkElement.h"
#include "ui_toolkit/offers/WatermarkArtwork.h"
#include "ui_toolkit/tweens/UICanvasAlphaTween.h"
#include "ui_toolkit/tweens/UIImageFillAmountTween.h"
#include "ui_toolkit/tweens/UIRectTransformTweenRotate.h"
#include "ui_toolkit/tweens/UIRectTransformTweenScale.h"
#include "ui_toolkit/widgets/WindowStyle.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using Icon = SharingIcons::Icon;
using namespace SharingUiParts;

namespace {

using window_style::Ink;
using window_style::PageWidth;
// The two note pagers are placed relative to this height too, so they move with the panel's top
// edge.
constexpr float PanelHeight = 700.0f;
constexpr float ExportSide = 190.0f;
constexpr float ButtonSide = 150.0f;

const Color Paper{0.99f, 0.98f, 0.96f, 0.96f};
const Color SaveGreen{0.2f, 0.68f, 0.35f, 1.0f};
const Color ShareBlue{0.22f, 0.5f, 0.9f, 1.0f};
const Color VideoOrange{0.96f, 0.55f, 0.18f, 1.0f};
const Color Violet{0.46f, 0.34f, 0.85f, 1.0f};
const Color Soft{0.9f, 0.88f, 0.97f, 1.0f};

// An export button: round, with a spinner over it while its work is pending.
SharingButton ExportButton(const char* name, engine::Transform* parent, Icon icon, Color colour) {
    SharingButton result;
    // RoundButton fills these in. SharingButton needs both: the background to grey the button and
    // the glyph to hide the icon under the spinner.
    engine::Image* background = nullptr;
    engine::Image* glyph = nullptr;
    engine::Button* button = RoundButton(name, parent, icon, colour, ExportSide, &background, &glyph);
    RectTransform* spinnerRect =
        Centred("Spinner", button->GetTransform(), {ExportSide * 0.6f, ExportSide * 0.6f});
    Sprite(spinnerRect, SharingIcons::Make(Icon::Spinner, 128), Color::White());
    // The tween must sit on the spinner's own object, because SharingButton shows and hides the
    // object that carries its tween.
    auto* spin = spinnerRect->GetGameObject()->AddComponent<UIRectTransformTweenRotate>();
    spin->SetTarget(spinnerRect);
    spin->SetAxes(false, false, true);
    // One full turn each second at even speed ends where it began, so the loop has no visible
    // jump.
    spin->SetConfiguredFinishValue({0.0f, 0.0f, -360.0f});
    spin->SetDuration(1.0f);
    spin->SetLoop(true);
    spin->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    // Starts hidden; SharingButton::PlayTween switches it on.
    spinnerRect->GetGameObject()->SetActive(false);
    result.Button = button;
    result.BackgroundImage = background;
    result.Image = glyph;
    result.Tweener = spin;
    return result;
}

// A note card shown on one page of a pager: a check mark and a line of text.
engine::Image* NoteCard(RectTransform* page, const std::string& text) {
    RectTransform* card = Centred("Note", page, {720.0f, 130.0f});
    // The picture is painted at half the card's 720 by 130 units, so the proportions match and the
    // radius of 30 pixels shows as 60 units.
    Sprite(card, SharingIcons::RoundedRect(360, 65, 30), Ink);
    RectTransform* checkRect = Rect("Check", card, {0.0f, 0.5f}, {0.0f, 0.5f}, {90.0f, 90.0f}, {80.0f, 0.0f});
    engine::Image* check = Sprite(checkRect, SharingIcons::Make(Icon::Check, 96), SaveGreen);
    // The filled type lets a tween wipe the check mark in from the side. The amount starts at 1 so
    // that a card without a tween, such as the "copied" note, still shows a whole mark.
    check->SetType(engine::Image::Type::Filled);
    check->SetFillMethod(engine::Image::FillMethod::Horizontal);
    check->SetFillAmount(1.0f);
    Label(Rect("Text", card, {0.0f, 0.0f}, {1.0f, 1.0f}, {-200.0f, 0.0f}, {60.0f, 0.0f}), text, 40,
          Color::White());
    return check;
}

} // namespace

// Without a watermark texture the menu is still built, and the watermark's image object simply
// gets no sprite.
UISharingMenu* BuildSharingMenu(RectTransform* canvas,
                                std::shared_ptr<const engine::Texture2D> watermarkTexture) {
    GameObject* object = GameObject::Create<RectTransform>("UISharingMenu", canvas);
    // Off before any component is added; the matching switch-on comes after Configure.
    object->SetActive(false);
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->Stretch();
    std::vector<RectTransform*> pages;
    // Two pages, starting on page 1. All of the menu goes onto page 0, and page 1 stays empty as
    // the closed position.
    engine::ScrollSnap* menuSnap = Pages(root, PageWidth, 2, 1, pages);
    RectTransform* page = pages[0];

    UISharingMenu::Parts parts;
    parts.scrollSnap = menuSnap;

    // The title band over the picture.
    RectTransform* top = Rect("Top", page, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 300.0f});
    // With the pivot on the top edge, the band hangs 300 units down from the top of the page
    // instead of straddling it.
    top->SetPivot({0.5f, 1.0f});
    auto* topGroup = top->GetGameObject()->AddComponent<engine::CanvasGroup>();
    Sprite(top, SharingIcons::RoundedRect(540, 150, 1), Paper);
    parts.titleText =
        Label(Rect("Title", top, {0.0f, 0.0f}, {1.0f, 1.0f}, {-320.0f, -60.0f}, {0.0f, -20.0f}), "", 52, Ink);
    RectTransform* badge =
        Rect("Premium", top, {0.0f, 0.5f}, {0.0f, 0.5f}, {110.0f, 110.0f}, {100.0f, -20.0f});
    Sprite(badge, SharingIcons::Make(Icon::Star, 128), Color(0.98f, 0.76f, 0.2f, 1.0f));
    badge->GetGameObject()->SetActive(false);
    parts.premiumImage = badge->GetGameObject();
    parts.closeButton = RoundButton(
        "Close", Rect("CloseHolder", top, {1.0f, 0.5f}, {1.0f, 0.5f}, {120.0f, 120.0f}, {-100.0f, -20.0f}),
        Icon::Close, Violet, 110.0f);

    // The watermark over the preview, with its delete button.
    RectTransform* markRoot = Centred("UIWatermarkElement", page, {0.0f, 0.0f});
    RectTransform* mark = Centred("Watermark", markRoot, {460.0f, 110.0f});
    RectTransform* markImage = Rect("Image", mark, {0.0f, 0.0f}, {1.0f, 1.0f});
    // The sprite takes its copy of the pointer here, before the pointer is moved into the
    // watermark element below; after that move it is empty.
    if (watermarkTexture) {
        Sprite(markImage, watermarkTexture, Color::White());
    }
    engine::Button* deleteButton = RoundButton(
        "Delete", Rect("DeleteHolder", mark, {1.0f, 1.0f}, {1.0f, 1.0f}, {64.0f, 64.0f}, {0.0f, 0.0f}),
        Icon::Close, Color(0.85f, 0.25f, 0.3f, 1.0f), 64.0f);
    // The component sits on the zero-sized root, not on the mark, so it stays active while the
    // mark itself is switched off.
    auto* watermark = markRoot->GetGameObject()->AddComponent<UIWatermarkElement>();
    watermark->SetWatermarkTexture(std::move(watermarkTexture));
    watermark->SetElement(mark);
    watermark->SetDeleteButton(deleteButton);
    watermark->SetImageObject(markImage->GetGameObject());
    mark->GetGameObject()->SetActive(false);
    parts.watermark = watermark;

    // The panel with the buttons.
    RectTransform* panel = Rect("Panel", page, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, PanelHeight});
    // With the pivot on the bottom edge, the panel rises from the bottom of the page.
    panel->SetPivot({0.5f, 0.0f});
    auto* panelImage = Sprite(panel, SharingIcons::RoundedRect(540, 350, 40), Paper, true);
    // Only the image component is off, so the panel's buttons still show without their background.
    // The menu receives the image and can switch it on.
    panelImage->SetEnabled(false);
    parts.backgroundImage = panelImage;
    auto* panelGroup = panel->GetGameObject()->AddComponent<engine::CanvasGroup>();

    RectTransform* exportRow =
        Rect("ExportRow", panel, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 230.0f}, {0.0f, -160.0f});
    auto* exportLayout = exportRow->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    exportLayout->SetSpacing(80.0f);
    exportLayout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // With expanding and size control both off, the buttons keep their own size and stay together
    // in the middle. Three of them take 3 * 190 + 2 * 80 = 730 units, and two take 460.
    exportLayout->SetChildForceExpandWidth(false);
    exportLayout->SetChildForceExpandHeight(false);
    exportLayout->SetChildControlWidth(false);
    exportLayout->SetChildControlHeight(false);
    parts.saveImageButton = ExportButton("Save", exportRow, Icon::Save, SaveGreen);
    parts.nativeShareButton = ExportButton("Share", exportRow, Icon::Share, ShareBlue);
    parts.videoShareButton = ExportButton("Video", exportRow, Icon::Video, VideoOrange);
    auto* videoRect = dynamic_cast<RectTransform*>(parts.videoShareButton.Button.Get()->GetTransform());
    // Both tweens act on the whole button, so its background, icon and spinner move together.
    auto* wiggle = videoRect->GetGameObject()->AddComponent<UIRectTransformTweenRotate>();
    wiggle->SetTarget(videoRect);
    wiggle->SetAxes(false, false, true);
    wiggle->SetConfiguredFinishValue({0.0f, 0.0f, 8.0f});
    wiggle->SetDuration(0.6f);
    wiggle->SetLoop(true);
    wiggle->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    // The pulse has the same duration and curve as the wiggle, so the two stay in step when
    // started together. At 1.08 the button grows by under 8 units on each side, well within the
    // row's spacing of 80.
    auto* pulse = videoRect->GetGameObject()->AddComponent<UIRectTransformTweenScale>();
    pulse->SetTarget(videoRect);
    pulse->SetConfiguredFinishValue({1.08f, 1.08f});
    pulse->SetDuration(0.6f);
    pulse->SetLoop(true);
    pulse->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    parts.videoSharingRotateTweener = wiggle;
    parts.videoSharingScaleTweener = pulse;
    // Starts hidden, and the row closes up around the other two buttons until it is shown.
    videoRect->GetGameObject()->SetActive(false);

    parts.sharingTextWithTagButton = PillButton(
        "Hashtag", Rect("HashtagHolder", panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {360.0f, 80.0f}, {0.0f, -310.0f}),
        "#", Soft, {300.0f, 70.0f});
    // The pill's caption is looked up among its children because PillButton returns only the
    // button. The "#" is just its first text, recoloured here to be readable on the pale
    // background.
    if (auto* caption =
            parts.sharingTextWithTagButton->GetGameObject()->GetComponentInChildren<engine::Text>()) {
        caption->SetColor(Violet);
        caption->SetFontSize(34);
    }

    // The buttons' grid: hidden buttons take no room.
    RectTransform* grid = Rect("Grid", panel, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 200.0f}, {0.0f, 170.0f});
    auto* gridLayout = grid->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // The small buttons fit easily: three take 3 * 150 + 2 * 40 = 530 units, and the wide continue
    // button beside a small one takes 520 + 40 + 150 = 710.
    gridLayout->SetSpacing(40.0f);
    gridLayout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    gridLayout->SetChildForceExpandWidth(false);
    gridLayout->SetChildForceExpandHeight(false);
    gridLayout->SetChildControlWidth(false);
    gridLayout->SetChildControlHeight(false);
    parts.gridRect = grid;
    parts.continueButton = PillButton("Continue", grid, Text("Continue"), Violet, {520.0f, 140.0f});
    parts.continueMiniButton = RoundButton("ContinueMini", grid, Icon::Continue, Violet, ButtonSide);
    // Receives the button's background, which the menu holds separately from the button itself.
    engine::Image* restartImage = nullptr;
    parts.restartButton = RoundButton("Restart", grid, Icon::Restart, Violet, ButtonSide, &restartImage);
    parts.restartButtonImage = restartImage;
    parts.restartColoredButton = RoundButton("RestartColored", grid, Icon::Restart, VideoOrange, ButtonSide);
    parts.goToGalleryButton = RoundButton("GoToGallery", grid, Icon::Gallery, ShareBlue, ButtonSide);
    parts.nextMiniButton = RoundButton("NextMini", grid, Icon::Next, SaveGreen, ButtonSide);
    parts.closeTutorialButton =
        PillButton("CloseTutorial", grid, Text("close_tutorial"), Violet, {520.0f, 140.0f});
    // All of them start hidden because an empty SharingLayout entry keeps a button as it is; one
    // left on here could stay visible under a status that does not mention it. The tutorial's
    // close button has no layout entry at all, so its owner must show it separately.
    for (engine::Button* button :
         {parts.continueButton, parts.continueMiniButton, parts.restartButton, parts.restartColoredButton,
          parts.goToGalleryButton, parts.nextMiniButton, parts.closeTutorialButton}) {
        button->GetGameObject()->SetActive(false);
    }

    // The notes: "saved" (page 2 of its pager) and "copied" (page 1 of its own).
    std::vector<RectTransform*> okPages;
    // The pager rests on page 0 and the note is on page 2, with an empty page between them. It
    // shares its strip, anchored 100 units above the panel, with the "copied" pager below, so two
    // notes shown together would overlap.
    parts.okScrollSnap =
        Pages(Rect("OkPager", page, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 160.0f}, {0.0f, PanelHeight + 100.0f}),
              PageWidth, 3, 0, okPages);
    engine::Image* check = NoteCard(okPages[2], Text("SharingImageSave"));
    // Only the "saved" note gets this wipe; it ends with the mark completely filled after 0.4
    // seconds.
    auto* checkFill = check->GetGameObject()->AddComponent<UIImageFillAmountTween>();
    checkFill->SetTarget(check);
    checkFill->SetConfiguredFinishValue(1.0f);
    checkFill->SetDuration(0.4f);
    checkFill->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    parts.okCheckImageTweener = checkFill;
    std::vector<RectTransform*> tagPages;
    parts.hashtagCopyScrollSnap = Pages(
        Rect("HashtagPager", page, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 160.0f}, {0.0f, PanelHeight + 100.0f}),
        PageWidth, 2, 0, tagPages);
    NoteCard(tagPages[1], Text("share_text_with_hashtag"));

    // The restart confirmation, over everything.
    RectTransform* confirmHolder = Rect("RestartConfirm", page, {0.0f, 0.0f}, {1.0f, 1.0f});
    std::vector<RectTransform*> confirmPages;
    // The card is on page 0, but the pager starts on page 1 and the holder is switched off below.
    // Showing the question therefore takes two steps: activating the holder and moving to page 0.
    parts.restartConfirmScrollSnap = Pages(confirmHolder, PageWidth, 2, 1, confirmPages);
    RectTransform* confirmCard = Centred("Card", confirmPages[0], {840.0f, 520.0f});
    Sprite(confirmCard, SharingIcons::RoundedRect(420, 260, 30), Color::White(), true);
    Label(Rect("Question", confirmCard, {0.0f, 0.5f}, {1.0f, 1.0f}, {-100.0f, -40.0f}),
          Text("restart_confirm"), 44, Ink);
    // The two buttons are 320 wide and placed 190 to either side of the middle, which leaves a gap
    // of 60 between them.
    parts.restartConfirmYesButton = PillButton(
        "Yes",
        Rect("YesHolder", confirmCard, {0.5f, 0.0f}, {0.5f, 0.0f}, {320.0f, 130.0f}, {-190.0f, 120.0f}),
        Text("yes_button"), VideoOrange, {320.0f, 120.0f});
    parts.restartConfirmNoButton = PillButton(
        "No", Rect("NoHolder", confirmCard, {0.5f, 0.0f}, {0.5f, 0.0f}, {320.0f, 130.0f}, {190.0f, 120.0f}),
        Text("no_button"), Violet, {320.0f, 120.0f});
    confirmHolder->GetGameObject()->SetActive(false);

    // The parts fade in once the preview has zoomed in.
    for (engine::CanvasGroup* group : {topGroup, panelGroup}) {
        // Both groups start invisible and appear only when their tweens run. The watermark, the
        // notes and the restart question lie outside these groups, so they do not fade with them.
        group->SetAlpha(0.0f);
        auto* fade = group->GetGameObject()->AddComponent<UICanvasAlphaTween>();
        fade->SetTarget(group);
        fade->SetConfiguredFinishValue(1.0f);
        fade->SetDuration(0.35f);
        fade->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
        parts.canvasTweeners.push_back(fade);
    }

    // The component is added while the object is off and configured before the switch-on. `parts`
    // is moved from here, so nothing may read it afterwards.
    auto* menu = object->AddComponent<UISharingMenu>();
    menu->Configure(std::move(parts));
    object->SetActive(true);
    return menu;
}

// Built on the same pattern as the menu, but its title, message and three main captions are
// created empty and passed to the dialog, which has to fill them.
UIRateDialog* BuildRateDialog(RectTransform* canvas) {
    GameObject* object = GameObject::Create<RectTransform>("UIRateDialog", canvas);
    object->SetActive(false);
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->Stretch();
    std::vector<RectTransform*> pages;
    engine::ScrollSnap* snap = Pages(root, PageWidth, 2, 1, pages);
    // Added before the card so that it lies behind it, and placed on page 0 so that it leaves the
    // screen together with the card. It has no sprite, only a half-transparent black.
    Sprite(Rect("Dim", pages[0], {0.0f, 0.0f}, {1.0f, 1.0f}), nullptr, Color(0.0f, 0.0f, 0.0f, 0.45f), true);
    RectTransform* card = Centred("Card", pages[0], {860.0f, 1000.0f});
    Sprite(card, SharingIcons::RoundedRect(430, 500, 30), Color::White(), true);
    RectTransform* stars = Rect("Stars", card, {0.5f, 1.0f}, {0.5f, 1.0f}, {600.0f, 120.0f}, {0.0f, -120.0f});
    for (int i = 0; i < 5; ++i) {
        // The anchors run 0.1, 0.3, 0.5, 0.7 and 0.9 across the 600-unit row, so the stars stand
        // 120 apart with 16 units between them.
        Sprite(Rect("Star", stars, {0.1f + 0.2f * i, 0.5f}, {0.1f + 0.2f * i, 0.5f}, {104.0f, 104.0f}),
               SharingIcons::Make(Icon::Star, 128), Color(0.98f, 0.76f, 0.2f, 1.0f));
    }
    engine::Text* title = Label(
        Rect("Title", card, {0.0f, 1.0f}, {1.0f, 1.0f}, {-100.0f, 90.0f}, {0.0f, -260.0f}), "", 52, Ink);
    engine::Text* message = Label(
        Rect("Message", card, {0.0f, 1.0f}, {1.0f, 1.0f}, {-120.0f, 160.0f}, {0.0f, -400.0f}), "", 38, Ink);
    // Finds the text under a pill button, so that the dialog can set the captions directly.
    auto captionOf = [](engine::Button* button) {
        return button->GetGameObject()->GetComponentInChildren<engine::Text>();
    };
    engine::Button* rate = PillButton(
        "Rate", Rect("RateHolder", card, {0.5f, 0.0f}, {0.5f, 0.0f}, {640.0f, 130.0f}, {0.0f, 380.0f}), "",
        SaveGreen, {640.0f, 120.0f});
    engine::Button* remind = PillButton(
        "Remind", Rect("RemindHolder", card, {0.5f, 0.0f}, {0.5f, 0.0f}, {640.0f, 130.0f}, {0.0f, 240.0f}),
        "", Violet, {640.0f, 120.0f});
    engine::Button* decline = PillButton(
        "Decline", Rect("DeclineHolder", card, {0.5f, 0.0f}, {0.5f, 0.0f}, {640.0f, 130.0f}, {0.0f, 100.0f}),
        "", Color(0.6f, 0.58f, 0.66f, 1.0f), {640.0f, 120.0f});
    engine::Button* close = RoundButton(
        "Close", Rect("CloseHolder", card, {1.0f, 1.0f}, {1.0f, 1.0f}, {96.0f, 96.0f}, {-70.0f, -70.0f}),
        Icon::Close, Violet, 90.0f);

    auto* dialog = object->AddComponent<UIRateDialog>();
    dialog->SetScrollSnap(snap);
    // These numbers must match the pager built above: page 0 holds the card, and page 1 is the
    // empty page it starts on.
    dialog->SetPages(0, 1);
    dialog->SetCloseButton(close);
    dialog->SetButtons(rate, remind, decline);
    dialog->SetTexts(title, message, captionOf(rate), captionOf(remind), captionOf(decline));
    // Comes last, so the dialog already has its pager, buttons and texts when it wakes.
    object->SetActive(true);
    return dialog;
}

// With no configuration or an empty watermark name, the texture stays null and the menu is built
// without a watermark picture.
SharingScreen BuildSharingScreen(RectTransform* canvas) {
    std::shared_ptr<const engine::Texture2D> watermark;
    const std::shared_ptr<GameConfig> config = GameConfigLoader::Shared();
    if (config && !config->Watermark.empty()) {
        // Drawn artwork is registered only if no asset has this name yet, so an existing picture
        // takes precedence. This has to happen before the load below, which asks for the same
        // name.
        if (!engine::Resources::HasAsset(config->Watermark)) {
            WatermarkArtwork::Register(config->Watermark);
        }
        watermark = engine::Resources::Load<engine::Texture2D>(config->Watermark);
    }
    SharingScreen screen;
    // The menu is built first so that the rate dialog follows it among the canvas's children.
    screen.menu = BuildSharingMenu(canvas, std::move(watermark));
    screen.rateDialog = BuildRateDialog(canvas);
    return screen;
}
