/*
 * Builds a canvas with a bottom banner and a full-screen card once, then shows or hides them each
 * frame to match the ad service. Control runs in a loop: buttons and keys only ask the service to
 * close the ad, and Update later reads the service's state and hides the card. The view thus keeps
 * no ad state of its own. Only the children are switched on and off; the root, which carries this
 * component, is left active.
 */
#include "engine/services/window/StandInAdView.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdMediationService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr Vector2 ReferenceResolution{1080.0f, 1920.0f};
constexpr float BannerHeight = 150.0f;

const Color BannerColour{0.93f, 0.94f, 0.96f, 1.0f};
const Color BannerInk{0.35f, 0.38f, 0.45f, 1.0f};
const Color CardColour{0.09f, 0.10f, 0.14f, 0.97f};
const Color CardInk{1.0f, 1.0f, 1.0f, 1.0f};
const Color ButtonColour{0.16f, 0.47f, 0.96f, 1.0f};
const Color QuietButtonColour{0.30f, 0.32f, 0.38f, 1.0f};

Text* AddLabel(RectTransform* rect, const std::string& text, int size, Color colour) {
    auto* label = rect->GetGameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // The label lies over the button's image, so it must not catch the clicks meant for the
    // button.
    label->SetRaycastTarget(false);
    return label;
}

Button* AddButton(RectTransform* parent, const std::string& name, Vector2 position, Color colour,
                  const std::string& caption, Text** labelOut) {
    RectTransform* rect = RectTransform::CreateChild(name, parent);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    // At the offsets used below, -80 and -260, buttons 140 high cover -10 to -150 and -190 to
    // -330, which leaves a gap of 40.
    rect->SetSizeDelta({640.0f, 140.0f});
    rect->SetAnchoredPosition(position);
    auto* image = rect->GetGameObject()->AddComponent<Image>();
    image->SetColor(colour);
    auto* button = rect->GetGameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    RectTransform* labelRect = RectTransform::CreateChild("Label", rect);
    labelRect->Stretch();
    Text* label = AddLabel(labelRect, caption, 46, CardInk);
    // Callers whose caption stays fixed pass null.
    if (labelOut) {
        *labelOut = label;
    }
    return button;
}

} // namespace

StandInAdView* StandInAdView::Create() {
    if (!_instance) {
        GameObject* object = GameObject::Create<RectTransform>(ObjectName);
        // Keeps the view alive when another scene is loaded.
        DontDestroyOnLoad(object);
        _instance = object->AddComponent<StandInAdView>();
        // Build adds components and children each time it runs, so it is called only for a new
        // object.
        _instance->Build();
    }
    return _instance.Get();
}

void StandInAdView::Build() {
    GameObject* root = GetGameObject();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(CanvasOrder);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(ReferenceResolution);
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // A match of 0 scales by width alone: a screen 540 pixels wide halves all sizes, so the banner
    // is 75 pixels high.
    scaler->SetMatchWidthOrHeight(0.0f);

    RectTransform* banner = RectTransform::CreateChild("Banner", root->GetTransform());
    // Both anchors lie on the bottom edge and the pivot at the banner's foot, so it spans the full
    // width and rises 150 units from there.
    banner->SetAnchorMin({0.0f, 0.0f});
    banner->SetAnchorMax({1.0f, 0.0f});
    banner->SetPivot({0.5f, 0.0f});
    banner->SetSizeDelta({0.0f, BannerHeight});
    banner->GetGameObject()->AddComponent<Image>()->SetColor(BannerColour);
    RectTransform* bannerLabel = RectTransform::CreateChild("Label", banner);
    bannerLabel->Stretch();
    AddLabel(bannerLabel, "Advertisement (stand-in banner)", 40, BannerInk);
    banner->GetGameObject()->SetActive(false);
    _banner = banner->GetGameObject();

    RectTransform* card = RectTransform::CreateChild("Fullscreen", root->GetTransform());
    card->Stretch();
    card->GetGameObject()->AddComponent<Image>()->SetColor(CardColour);
    RectTransform* title = RectTransform::CreateChild("Title", card);
    title->SetAnchorMin({0.0f, 0.5f});
    title->SetAnchorMax({1.0f, 0.5f});
    // The anchors span the card's width, so -120 is a margin: 1080 - 120 leaves 960 units for the
    // title.
    title->SetSizeDelta({-120.0f, 300.0f});
    title->SetAnchoredPosition({0.0f, 320.0f});
    _title = AddLabel(title, "", 64, CardInk);

    Text* closeLabel = nullptr;
    Button* close = AddButton(card, "Close", {0.0f, -80.0f}, ButtonColour, "", &closeLabel);
    // Kept because Update changes this caption with the kind of ad; the other button's caption is
    // fixed.
    _closeLabel = closeLabel;
    // true reports the ad as closed with its reward, false from the second button as closed
    // without it.
    _closeClick =
        close->onClick().Subscribe(this, [] { AdMediationService::Shared().CloseFullscreenAd(true); });
    Button* noReward = AddButton(card, "CloseWithoutReward", {0.0f, -260.0f}, QuietButtonColour,
                                 "Close without reward", nullptr);
    _noRewardClick =
        noReward->onClick().Subscribe(this, [] { AdMediationService::Shared().CloseFullscreenAd(false); });
    _withoutReward = noReward->GetGameObject();
    // Starts hidden like the banner, until Update finds an ad to show.
    card->GetGameObject()->SetActive(false);
    _fullscreen = card->GetGameObject();
}

bool StandInAdView::bannerShown() const {
    const GameObject* banner = _banner.Get();
    // The object may be gone already; that counts as not shown.
    return banner && banner->activeSelf();
}

bool StandInAdView::fullscreenShown() const {
    const GameObject* card = _fullscreen.Get();
    return card && card->activeSelf();
}

void StandInAdView::Update() {
    AdMediationService& service = AdMediationService::Shared();
    // Read once per frame: after a key closes the ad below, the card and the banner still follow
    // this copy until the next Update.
    const std::optional<AdMediationService::FullscreenAd> ad = service.CurrentFullscreenAd();
    if (GameObject* card = _fullscreen.Get()) {
        const bool rewarded = ad && ad->kind == AdKind::Rewarded;
        // Log line and captions belong to the change from hidden to shown, not to every frame, so
        // this test must come before the SetActive below.
        if (ad && !card->activeSelf()) {
            Log::Info(std::string("[StandInAdView] showing ") +
                      (rewarded ? "a rewarded video" : "an interstitial"));
            if (Text* title = _title.Get()) {
                title->SetText(rewarded ? "Rewarded video\n(stand-in ad)" : "Interstitial\n(stand-in ad)");
            }
            if (Text* label = _closeLabel.Get()) {
                label->SetText(rewarded ? "Close with reward" : "Close");
            }
            if (GameObject* withoutReward = _withoutReward.Get()) {
                // An interstitial has no reward to decline, so its second button is hidden.
                withoutReward->SetActive(rewarded);
            }
        }
        card->SetActive(ad.has_value());
        if (ad) {
            // Space and Return act like the first button, Backspace like the second. Backspace
            // closes an interstitial too, although that button is hidden then. Without an ad the
            // keys do nothing here.
            if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return)) {
                service.CloseFullscreenAd(true);
            } else if (Input::GetKeyDown(KeyCode::Backspace)) {
                service.CloseFullscreenAd(false);
            }
        }
    }
    if (GameObject* banner = _banner.Get()) {
        // A full-screen ad hides the banner, which comes back afterwards if the service still
        // wants it visible.
        banner->SetActive(!ad && service.IsBannerVisible());
    }
}

void StandInAdView::OnDestroy() {
    // Destroying some other view must not clear the pointer to the current one. Once it is
    // cleared, the next Create builds a new view.
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

} // namespace engine
