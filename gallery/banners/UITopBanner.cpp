/*
 * Builds a banner's interface from its archive look and turns a tap into the action of its table
 * row. SetLook makes the button, and SetItem stores the row and wires that button through
 * ParseLink. The look therefore has to come first: a row set earlier finds no button to wire.
 * Click reads the row held at the moment of the tap, so the listener captures only the banner
 * itself.
 */
#include "gallery/banners/UITopBanner.h"

#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gallery/sound/AudioManager.h"
#include "ui_toolkit/tweens/IUITweener.h"

namespace {

// With a zero size delta the rect follows its anchors exactly: anchors from 0.05 to 0.6 cover 55%
// of the parent's width at any size.
engine::RectTransform* Area(const char* name, engine::Transform* parent, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax) {
    auto* rect = engine::RectTransform::CreateChild(name, parent);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta({});
    return rect;
}

engine::Text* Words(engine::RectTransform* rect, const std::string& text, int size, engine::Color colour,
                    engine::TextAnchor alignment) {
    auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

// A link without a scheme is refused too. UITopBannersManager::IsValid applies the same rule when
// it picks the rows, so a change here belongs there as well.
bool IsWebLink(const std::string& url) {
    const std::optional<std::string> scheme = engine::UrlOpener::SchemeOf(url);
    return scheme && (*scheme == "http" || *scheme == "https");
}

} // namespace

void UITopBanner::Awake() {
    // The first banner to wake keeps the place; later ones do not replace it while the reference
    // is set.
    if (!_instance) {
        _instance = this;
    }
}

void UITopBanner::OnEnable() {
    // The first enable only sets the flag and leaves the tweener alone. Each later one, such as a
    // return from the manager's cache, stops the tweener and applies the value 1.
    if (!_forceEnable) {
        _forceEnable = true;
        return;
    }
    if (auto* tween = GetGameObject()->GetComponent<IUITweener>()) {
        tween->Stop(false);
        tween->OnTween(1.0f);
    }
}

// Each call adds new children and removes none, so it is meant to run once per banner.
void UITopBanner::SetLook(TopBannerLook look) {
    _look = std::move(look);
    engine::Transform* root = GetTransform();
    auto* artwork =
        Area("Artwork", root, {0.0f, 0.0f}, {1.0f, 1.0f})->GetGameObject()->AddComponent<engine::RawImage>();
    artwork->SetTexture(_look.artwork);
    artwork->SetRaycastTarget(false);
    // The words stand on the left, where the artwork leaves its background plain.
    Words(Area("Title", root, {0.05f, 0.45f}, {0.6f, 0.85f}), _look.title, 58, _look.textColour,
          engine::TextAnchor::LowerLeft);
    if (!_look.subtitle.empty()) {
        Words(Area("Subtitle", root, {0.05f, 0.12f}, {0.6f, 0.42f}), _look.subtitle, 36, _look.textColour,
              engine::TextAnchor::UpperLeft);
    }
    if (_look.button) {
        engine::GameObject* target = Area("Button", root, {0.0f, 0.0f}, {1.0f, 1.0f})->GetGameObject();
        auto* hit = target->AddComponent<engine::Image>();
        // The artwork and the words take no raycasts; this clear image over the whole banner is
        // what receives the tap. A look without a button gets neither, and ParseLink is then not
        // called.
        hit->SetColor(engine::Color::Clear());
        _button = target->AddComponent<engine::Button>();
    }
}

void UITopBanner::OnInitialize() {
    // Passes the stored row through the virtual SetItem, so that the button gets its action and a
    // derived banner can add its own step.
    if (_bannerItem) {
        SetItem(*_bannerItem);
    }
}

void UITopBanner::SetItem(const TopBannersModel::TopBannerModel& row) {
    _bannerItem = row;
    if (engine::Button* button = _button.Get()) {
        ParseLink(*button);
    }
}

void UITopBanner::ParseLink(engine::Button& button) {
    // One listener, whichever row the banner was given last.
    _click = button.onClick().Subscribe(this, [this] { Click(); });
}

void UITopBanner::Click() {
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
    if (!_bannerItem) {
        return;
    }
    // The copy keeps the target unchanged while the action runs, whatever happens to the stored
    // row.
    const std::string target = _bannerItem->LinkTo;
    switch (_bannerItem->Type) {
    case GameEnums::TopBannerType::OPEN_IMAGE:
        SceneLoader::Instance().LoadViewer(target, false, false);
        break;
    case GameEnums::TopBannerType::UNLOCK_IMAGE:
        RuntimeGameConfig::Instance().UnlockImage(target);
        break;
    case GameEnums::TopBannerType::OPEN_LINK:
        // The row comes from the server: only web pages open, never another scheme.
        if (IsWebLink(target)) {
            engine::Application::OpenURL(target);
        }
        break;
    default:
        break;
    }
}
