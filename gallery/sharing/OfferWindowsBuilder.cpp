/*
 * Builds the offer windows in code and binds them for injection. Frame makes the parts the windows
 * share (root, fading background, two-page snapper), and each Build function puts a card on the
 * open page, adds its window component and hands it the parts. A window's object stays inactive
 * until its component has everything it needs, so SetActive(true) must remain the last step.
 * BuildGalleryOfferWindows chooses which windows a scene gets, and BindGalleryOfferWindows
 * registers those together with their services.
 */
#include "gallery/sharing/OfferWindowsBuilder.h"

#include "engine/base/AnimationCurve.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "gallery/sharing/OfferWindowServices.h"
#include "gallery/sharing/SharingIcons.h"
#include "gallery/sharing/SharingUiParts.h"
#include "gallery/sharing/UIShareApp.h"
#include "ui_toolkit/offers/UIHiddenImageBanner.h"
#include "ui_toolkit/offers/UIPremiumImageBanner.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"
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
// Layout is in canvas units, with positions inside a card measured from its centre. The preview
// and its border take 644 of the 880, leaving 118 on either side.
constexpr float CardWidth = 880.0f;
constexpr float PreviewSide = 620.0f;

const Color Muted{0.38f, 0.36f, 0.48f, 1.0f};
const Color Paper{0.99f, 0.98f, 0.96f, 1.0f};
const Color RewardGreen{0.2f, 0.68f, 0.35f, 1.0f};
const Color Violet{0.46f, 0.34f, 0.85f, 1.0f};
const Color HardRed{0.86f, 0.26f, 0.3f, 1.0f};
const Color CloseGrey{0.55f, 0.53f, 0.62f, 1.0f};

// A window's frame: a stretched object (inactive until configured), its own background that fades in
// while it is open, and the two-page snapper that slides it (starting on the closed page 1).
struct WindowFrame {
    GameObject* object = nullptr;
    RectTransform* root = nullptr;
    engine::Image* background = nullptr;
    UIImageColorTween* backgroundTween = nullptr;
    engine::ScrollSnap* snap = nullptr;
    RectTransform* openPage = nullptr;
};

// The caller gets the object back inactive and must activate it after adding and configuring the
// window component.
WindowFrame Frame(const char* name, RectTransform* canvas) {
    WindowFrame frame;
    frame.object = GameObject::Create<RectTransform>(name, canvas);
    frame.object->SetActive(false);
    frame.root = dynamic_cast<RectTransform*>(frame.object->GetTransform());
    frame.root->Stretch();
    RectTransform* backgroundRect = Rect("Background", frame.root, {0.0f, 0.0f}, {1.0f, 1.0f});
    frame.background = backgroundRect->GetGameObject()->AddComponent<engine::Image>();
    frame.background->SetColor(Color(0.08f, 0.06f, 0.16f, 0.0f));
    // The background covers the whole canvas, so it is kept out of raycasts and does not take taps
    // itself.
    frame.background->SetRaycastTarget(false);
    frame.backgroundTween = backgroundRect->GetGameObject()->AddComponent<UIImageColorTween>();
    frame.backgroundTween->SetTarget(frame.background);
    // The same colour as the start value apart from its alpha, so the tween changes only the
    // opacity, from 0 to 0.35.
    frame.backgroundTween->SetConfiguredFinishValue(Color(0.08f, 0.06f, 0.16f, 0.35f));
    frame.backgroundTween->SetDuration(0.3f);
    frame.backgroundTween->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    RectTransform* pagesRect = Rect("Pages", frame.root, {0.0f, 0.0f}, {1.0f, 1.0f});
    std::vector<RectTransform*> pages;
    // Two pages, starting on index 1. The card goes on page 0 and nothing is put on page 1, so
    // sliding there takes the card out of view. The SetPages(0, 1) calls in the Build functions
    // must agree with this order.
    frame.snap = Pages(pagesRect, PageWidth, 2, 1, pages);
    frame.openPage = pages[0];
    return frame;
}

RectTransform* Card(RectTransform* page, float height) {
    RectTransform* card = Centred("Card", page, {CardWidth, height}, {0.0f, 40.0f});
    // The sprite is made at half the card's size and shown over all of it: 440 by 650 for a card
    // 1300 high.
    Sprite(card, SharingIcons::RoundedRect(static_cast<int>(CardWidth / 2), static_cast<int>(height / 2), 36),
           Paper, true);
    return card;
}

engine::Button* CloseButton(RectTransform* card) {
    engine::Button* close = RoundButton("Close", card, Icon::Close, CloseGrey, 96.0f);
    auto* rect = dynamic_cast<RectTransform*>(close->GetTransform());
    // Both anchors sit on the card's top right corner, so the same offset of 70 units inwards
    // suits every card height used here: 1300, 1240 and 720.
    rect->SetAnchorMin({1.0f, 1.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetAnchoredPosition({-70.0f, -70.0f});
    return close;
}

// The preview in a soft frame; shown clear until a texture arrives.
engine::RawImage* Preview(RectTransform* card, float y) {
    // The frame is 24 larger than the preview, which shows as a border of 12 on each side.
    RectTransform* frame =
        Centred("PreviewFrame", card, {PreviewSide + 24.0f, PreviewSide + 24.0f}, {0.0f, y});
    Sprite(frame, SharingIcons::RoundedRect(160, 160, 20), Color(0.9f, 0.88f, 0.97f, 1.0f));
    RectTransform* rect = Centred("Preview", frame, {PreviewSide, PreviewSide});
    auto* image = rect->GetGameObject()->AddComponent<engine::RawImage>();
    image->SetColor(Color::Clear());
    image->SetRaycastTarget(false);
    return image;
}

// The hard-mode badge over the preview's top left corner, hidden until a hard picture is shown.
GameObject* HardModeBadge(RectTransform* card, float previewY) {
    // 620 / 2 - 40 gives 270, so the badge's centre is at x = -180 and 270 above the preview's
    // centre. Being 260 wide, it starts at -310, exactly the preview's left edge; its top stays 5
    // below the preview's top edge.
    const float offset = PreviewSide / 2.0f - 40.0f;
    RectTransform* badge = Centred("HardMode", card, {260.0f, 70.0f}, {-offset + 90.0f, previewY + offset});
    Sprite(badge, SharingIcons::RoundedRect(130, 35, 17), HardRed);
    Label(Rect("Text", badge, {0.0f, 0.0f}, {1.0f, 1.0f}), Text("hardmode_title"), 32, Color::White());
    badge->GetGameObject()->SetActive(false);
    return badge->GetGameObject();
}

} // namespace

UIPremiumImageBanner* BuildPremiumImageBanner(RectTransform* canvas) {
    WindowFrame frame = Frame(UIPremiumImageBanner::PrefabName, canvas);
    constexpr float CardHeight = 1300.0f;
    // The preview frame then spans -172 to 472, the title -320 to -200 and the reward button -540
    // to -400, all inside the card's -650 to 650. Moving one of them means checking the gaps to
    // the others.
    constexpr float PreviewY = 150.0f;
    RectTransform* card = Card(frame.openPage, CardHeight);
    engine::RawImage* preview = Preview(card, PreviewY);
    GameObject* hardMode = HardModeBadge(card, PreviewY);
    engine::Text* title = Label(Centred("Title", card, {CardWidth - 140.0f, 120.0f}, {0.0f, -260.0f}),
                                Text("get_premium_image_for_free_text"), 42, Ink);

    constexpr float RewardWidth = 600.0f;
    constexpr float RewardHeight = 140.0f;
    RectTransform* rewardRect = Centred("RewardButton", card, {RewardWidth, RewardHeight}, {0.0f, -470.0f});
    engine::Image* rewardBackground =
        Sprite(rewardRect, SharingIcons::RoundedRect(300, 70, 35), RewardGreen, true);
    auto* rewardButton = rewardRect->GetGameObject()->AddComponent<engine::Button>();
    rewardButton->SetTargetGraphic(rewardBackground);
    std::vector<RectTransform*> rewardPages;
    // A second snapper inside the button, separate from the one that slides the window. Its pages
    // are as wide as the button and it starts on page 0, the offer; page 1 holds the notice that
    // no video was found.
    engine::ScrollSnap* rewardSnap =
        Pages(Rect("Notice", rewardRect, {0.0f, 0.0f}, {1.0f, 1.0f}), RewardWidth, 2, 0, rewardPages);
    RectTransform* unlock = Rect("Unlock", rewardPages[0], {0.0f, 0.0f}, {1.0f, 1.0f});
    Sprite(Rect("Video", unlock, {0.0f, 0.5f}, {0.0f, 0.5f}, {80.0f, 80.0f}, {80.0f, 0.0f}),
           SharingIcons::Make(Icon::Video, 96), Color::White());
    // Narrowed by 200 and moved 60 to the right, the caption covers 160 to 560 of the button's
    // 600, clear of the video icon, which ends at 120.
    Label(Rect("Caption", unlock, {0.0f, 0.0f}, {1.0f, 1.0f}, {-200.0f, 0.0f}, {60.0f, 0.0f}),
          Text("get_premium_image_for_free_button"), 44, Color::White());
    Label(Rect("NoVideo", rewardPages[1], {0.0f, 0.0f}, {1.0f, 1.0f}, {-40.0f, 0.0f}),
          Text("reward_video_not_found"), 28, Color::White());

    auto* window = frame.object->AddComponent<UIPremiumImageBanner>();
    window->SetScrollSnap(frame.snap);
    window->SetPages(0, 1);
    window->SetCloseButton(CloseButton(card));
    window->SetRawImage(preview);
    window->SetTitleText(title);
    window->SetHardModeImage(hardMode);
    window->SetRewardAdsButton(rewardButton);
    // The window gets the button's coloured image as well as the button, the same image that
    // serves as the button's target graphic.
    window->SetRewardAdsColoredBackground(rewardBackground);
    window->SetRewardedScrollSnap(rewardSnap);
    window->SetBackground(frame.background, frame.backgroundTween);
    frame.object->SetActive(true);
    return window;
}

UIHiddenImageBanner* BuildHiddenImageBanner(RectTransform* canvas) {
    WindowFrame frame = Frame("UIHiddenImageBanner", canvas);
    constexpr float CardHeight = 1240.0f;
    // Lower than in the premium window, because here the captions stand above the preview: its
    // frame ends at 382 and the captions begin at 425. The round button goes below it.
    constexpr float PreviewY = 60.0f;
    RectTransform* card = Card(frame.openPage, CardHeight);
    engine::Text* hidden =
        Label(Centred("HiddenImageText", card, {CardWidth - 180.0f, 110.0f}, {0.0f, 480.0f}),
              Text("hidden_image_text"), 46, Ink);
    // Shares its place and size with the caption above, so only one of the two may be active at a
    // time. The hidden-picture caption is the one shown at first; the window receives both objects
    // through SetCaptions.
    engine::Text* premium =
        Label(Centred("PremiumImageText", card, {CardWidth - 180.0f, 110.0f}, {0.0f, 480.0f}),
              Text("premium_image_link"), 46, Ink);
    premium->GetGameObject()->SetActive(false);
    engine::RawImage* preview = Preview(card, PreviewY);
    GameObject* hardMode = HardModeBadge(card, PreviewY);
    engine::Button* colour = RoundButton("ColoredButton", card, Icon::Continue, Violet, 170.0f);
    dynamic_cast<RectTransform*>(colour->GetTransform())->SetAnchoredPosition({0.0f, -460.0f});

    auto* window = frame.object->AddComponent<UIHiddenImageBanner>();
    window->SetScrollSnap(frame.snap);
    window->SetPages(0, 1);
    window->SetCloseButton(CloseButton(card));
    window->SetRawImage(preview);
    window->SetCaptions(hidden->GetGameObject(), premium->GetGameObject());
    window->SetHardModeImage(hardMode);
    window->SetColoredButton(colour);
    window->SetHideBanner(true);
    window->SetBackgroundTweener(frame.backgroundTween);
    frame.object->SetActive(true);
    return window;
}

UIShareApp* BuildShareApp(RectTransform* canvas) {
    WindowFrame frame = Frame("UIShareApp", canvas);
    constexpr float CardHeight = 720.0f;
    // This window has no preview or hard-mode badge, so a card of 720 holds the title, icon, app
    // name and share button.
    RectTransform* card = Card(frame.openPage, CardHeight);
    Label(Centred("Title", card, {CardWidth - 200.0f, 100.0f}, {0.0f, 230.0f}), Text("SettingsShare"), 52,
          Ink);
    Sprite(Centred("Icon", card, {170.0f, 170.0f}, {0.0f, 40.0f}), SharingIcons::Make(Icon::Share, 160),
           Violet);
    Label(Centred("Name", card, {CardWidth - 160.0f, 80.0f}, {0.0f, -110.0f}), Text("Title"), 40, Muted);
    engine::Button* share = PillButton("ShareButton", card, Text("SharingSharing"), Violet, {520.0f, 140.0f});
    dynamic_cast<RectTransform*>(share->GetTransform())->SetAnchoredPosition({0.0f, -250.0f});

    auto* window = frame.object->AddComponent<UIShareApp>();
    window->SetScrollSnap(frame.snap);
    window->SetPages(0, 1);
    window->SetCloseButton(CloseButton(card));
    window->SetShareButton(share);
    window->SetBackgroundTweener(frame.backgroundTween);
    frame.object->SetActive(true);
    return window;
}

GalleryOfferWindows BuildGalleryOfferWindows(RectTransform* canvas, bool mainMenu) {
    GalleryOfferWindows windows;
    // Outside the main menu the hidden and shareApp references stay empty, and the binding
    // function below skips them. The premium window is built in both cases, after the others.
    if (mainMenu) {
        windows.hidden = BuildHiddenImageBanner(canvas);
        windows.shareApp = BuildShareApp(canvas);
    }
    windows.premium = BuildPremiumImageBanner(canvas);
    return windows;
}

void BindGalleryOfferWindows(engine::Container& container, const GalleryOfferWindows& windows) {
    // One shared service object, reached through its interface, so the windows do not depend on
    // the ad or popup managers directly.
    container.Bind<OfferWindowServices>().AsSingle().As<IOfferWindowServices>();
    if (UIPremiumImageBanner* premium = windows.premium.Get()) {
        // Bound under the interface too, so code can ask for the premium offer without knowing the
        // window's type. The other two windows are bound by their own type only.
        container.Bind<UIPremiumImageBanner>().FromInstance(premium).As<IPremiumImageOffer>();
    }
    // A window that was not built gets no binding, so those who want one in a scene without it
    // must treat it as optional.
    if (UIHiddenImageBanner* hidden = windows.hidden.Get()) {
        container.Bind<UIHiddenImageBanner>().FromInstance(hidden);
    }
    if (UIShareApp* shareApp = windows.shareApp.Get()) {
        container.Bind<UIShareApp>().FromInstance(shareApp);
    }
}
