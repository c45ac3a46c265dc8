/*
 * Opens a window for one booster kind, plays a rewarded video on request and passes the reward to
 * the caller's callback. OpenBanner stores the kind and the callback, then fills in the picture
 * and texts. A click on the reward button starts the video and closes the window straight away;
 * the video's own callback later hands out the reward. The base class drives opening, closing and
 * paging, and the hooks set in Awake tie the blackout to it.
 */
#include "colouring/boosters/UIBusterAddMenu.h"

#include "ads_analytics/AdsManager.h"
#include "ads_analytics/AnalyticsManager.h"
#include "core/backkey/BackButtonManager.h"
#include "core/config/GameConfig.h"
#include "core/debug/DebugManager.h"
#include "core/device/InternetManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/di/Container.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "gallery/NativePopupManager.h"
#include "gallery/sound/AudioManager.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"

#include <cmath>

void UIBusterAddMenu::Construct(engine::Container& container) {
    UIScrollSnapBanner::Construct(container);
    _blur = container.TryResolve<UIBlackoutImage>();
    _gameConfig = container.TryResolve<GameConfig>();
    _nativePopupManager = container.TryResolve<NativePopupManager>();
}

void UIBusterAddMenu::Awake() {
    UIScrollSnapBanner::Awake();
    if (engine::Button* button = _rewardAdsButton.Get()) {
        _rewardClick = button->onClick().Subscribe(this, [this] { OnRewardAdsClick(); });
        button->GetTransform()->SetAsFirstSibling();
    }
    // The base window announces opening and closing through these events; OnOpen and OnClose use
    // them to switch the blackout on and off as a pair.
    _openHook = OnOpenBanner().Subscribe(this, [this] { OnOpen(); });
    _closeHook = OnCloseBanner().Subscribe(this, [this] { OnClose(); });
    if (engine::ScrollSnap* snap = _rewardedScrollSnap.Get()) {
        _rewardSelectionEnd = snap->OnSelectionChangeEndEvent().Subscribe(
            this, [this](int page) { OnRewardSelectionChangeEndEvent(page); });
    }
    if (engine::Image* background = _rewardAdsColoredBackground.Get()) {
        background->SetEnabled(true);
    }
}

void UIBusterAddMenu::OpenBanner(GameEnums::Symboltems symbol, std::function<void()> rewardCallback) {
    // Without a connection nothing is stored or opened: the new callback is dropped and an earlier
    // one stays as it was.
    if (!CheckInternet()) {
        return;
    }
    // Set before the base class opens the window, because OnSelectionChangeEnd reads the kind for
    // its log line.
    _itemId = symbol;
    _callback = std::move(rewardCallback);
    UIScrollSnapBanner::OpenBanner();
    const char* title = nullptr;
    const char* description = nullptr;
    engine::GameObject* shown = nullptr;
    switch (symbol) {
    case GameEnums::Symboltems::MagicWand:
        shown = _magicWandElem.Get();
        title = "get_wand";
        description = "take_wand";
        break;
    case GameEnums::Symboltems::AllIn:
        shown = _allInElem.Get();
        title = "get_hat";
        description = "take_hat";
        break;
    case GameEnums::Symboltems::Hint:
        shown = _hintElem.Get();
        title = "get_hint";
        description = "take_hint";
        break;
    default:
        return;
    }
    // One element at most stays active. The null test covers a kind whose picture was not
    // configured.
    for (engine::GameObject* element : {_magicWandElem.Get(), _allInElem.Get(), _hintElem.Get()}) {
        if (element) {
            element->SetActive(element == shown);
        }
    }
    if (engine::Text* text = _nameBusterText.Get()) {
        text->SetText(LocalizationManager::GetValue(title));
    }
    if (engine::Text* text = _descrBusterText.Get()) {
        text->SetText(LocalizationManager::GetValue(description));
    }
}

bool UIBusterAddMenu::CheckInternet() {
    if (InternetManager::CheckInternetConnection()) {
        return true;
    }
    if (_nativePopupManager) {
        _nativePopupManager->ShowPopup(GameEnums::LocalizationKey::check_internet_title,
                                       GameEnums::LocalizationKey::check_internet_text,
                                       GameEnums::LocalizationKey::Ok, nullptr);
    }
    return false;
}

void UIBusterAddMenu::OnRewardAdsClick() {
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
    AdsManager* ads = AdsManager::Instance();
    // With no video ready the inner scroll moves to page 1. OnRewardSelectionChangeEndEvent sends
    // it back to page 0 once it has settled there, so the button can be tried again.
    if (!ads || !ads->CanBoosterRewardAd()) {
        if (engine::ScrollSnap* snap = _rewardedScrollSnap.Get()) {
            snap->GoToScreen(1);
        }
        return;
    }
    // Logged before playback, so this counts requested videos, not finished ones.
    AnalyticsManager::LogRewardedAdBooster(RuntimeGameConfig::ImageItemKey, GameEnums::ToString(_itemId));
    // The video can outlast this component. The callback therefore holds a reference and does
    // nothing if the menu is gone by then.
    engine::Ref<UIBusterAddMenu> self(this);
    ads->PlayBoosterRewardAd(
        [self] {
            if (UIBusterAddMenu* menu = self.Get()) {
                menu->InvokeRewardCallbackAndCloseBanner();
            }
        },
        GameEnums::RewardPlacements::booster, nullptr);
    CloseBanner();
}

void UIBusterAddMenu::OnRewardSelectionChangeEndEvent(int page) {
    // Only page 1 is sent back. Arriving at page 0 must do nothing, or the two moves would chase
    // each other.
    if (page == 1) {
        if (engine::ScrollSnap* snap = _rewardedScrollSnap.Get()) {
            snap->GoToScreen(0);
        }
    }
}

void UIBusterAddMenu::InvokeRewardCallbackAndCloseBanner() {
    // The stored callback is emptied before it runs, so a second reward report, or a call made
    // from inside the callback, finds nothing left to invoke.
    if (std::function<void()> callback = std::exchange(_callback, nullptr)) {
        callback();
    }
    InvokeCallbackAndCloseBanner();
}

void UIBusterAddMenu::InvokeCallbackAndCloseBanner() {
    // The window's back-key action goes first, so that the back key no longer refers to a window
    // that is closing.
    if (_backButtonManager) {
        _backButtonManager->RemoveAction(backObject());
    }
    OnCloseClick();
}

void UIBusterAddMenu::OnOpen() {
    // Done before the tweener test below, so a window without a close tweener still gets its
    // blackout.
    if (_blur) {
        _blur->Activate();
    }
    IUITweener* close = _closeBannerTweener.Get();
    if (!close) {
        return;
    }
    // Without a config, or with the hiding option off, the close button's tween is set to 1
    // directly. Otherwise the tween is stopped and played from a fresh start on each opening.
    if (!_gameConfig || !_gameConfig->HideCloseButtonInPremium()) {
        close->OnTween(1.0f);
    } else {
        close->Stop(true);
        close->Play(true, _coroutineManager.Get());
    }
}

void UIBusterAddMenu::OnSelectionChangeEnd(int page) {
    UIScrollSnapBanner::OnSelectionChangeEnd(page);
    // Only the page this opening was heading for is logged; other page changes end here.
    if (page != _openedPage) {
        return;
    }
    if (auto* rect = _rewardAdsButton ? dynamic_cast<engine::RectTransform*>(_rewardAdsButton->GetTransform())
                                      : nullptr) {
        // Where a desktop test presses it (window pixels, origin top left).
        const engine::Vector2 centre = rect->worldRect().center();
        // The rect's y grows upwards and the logged one downwards, hence the subtraction: with a
        // screen height of 1080, a centre at y 200 is logged as 880.
        DebugManager::Log(
            "[UIBusterAddMenu] open " + GameEnums::ToString(_itemId) + " reward window " +
            std::to_string(std::lround(centre.x)) + " " +
            std::to_string(std::lround(static_cast<float>(engine::Screen::height()) - centre.y)));
    }
}

void UIBusterAddMenu::OnClose() {
    if (_blur) {
        _blur->Deactivate();
    }
}
