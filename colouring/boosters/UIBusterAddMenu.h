/*
 * Declares the window that offers a booster for a video, with its configuration setters, its entry
 * points and the state of one offer. OpenBanner starts an offer by storing the kind and the
 * callback, and the reward path consumes that callback. Scene objects are held through Ref,
 * services through plain pointers that may stay null.
 */
#pragma once

#include "colouring/boosters/IBusterAddMenu.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/tweens/IUITweener.h"
#include "ui_toolkit/windows/UIScrollSnapBanner.h"

#include <functional>

// Used here only as pointers, so forward declarations are enough and the full headers stay in the
// source file.
class GameConfig;
class NativePopupManager;
class UIBlackoutImage;

// The add-booster window: offers one booster of a kind for watching a rewarded video. The reward
// reaches the booster at most once per opening, also when the video ends after the window closed.
class UIBusterAddMenu : public UIScrollSnapBanner, public IBusterAddMenu {
public:
    // The window's services, and UIBlackoutImage, GameConfig, NativePopupManager (all optional).
    void Construct(engine::Container& container) override;

    // Replaces the callback of an earlier offer. It has no effect while the network is missing.
    void OpenBanner(GameEnums::Symboltems symbol, std::function<void()> rewardCallback) override;
    using UIScrollSnapBanner::OpenBanner;
    // Network present; otherwise the alert about the missing connection and false.
    bool CheckInternet();
    // Requests the video and closes the window without waiting for it to end.
    void OnRewardAdsClick();
    // Acts on page 1 only, by scrolling back to page 0.
    void OnRewardSelectionChangeEndEvent(int page);
    // Takes the stored callback, runs it if there is one, then closes. Without a callback it only
    // closes.
    void InvokeRewardCallbackAndCloseBanner();
    // Removes the back-key action and closes without granting anything.
    void InvokeCallbackAndCloseBanner();

    GameEnums::Symboltems itemId() const { return _itemId; }
    // True from a successful OpenBanner with a non-empty callback until the reward is handed out;
    // closing through OnClose leaves it unchanged.
    bool hasCallback() const { return static_cast<bool>(_callback); }

    // Configuration (set before the object wakes).
    void SetElements(engine::GameObject* magicWand, engine::GameObject* allIn, engine::GameObject* hint) {
        _magicWandElem = magicWand;
        _allInElem = allIn;
        _hintElem = hint;
    }
    void SetRewardAdsButton(engine::Button* button) { _rewardAdsButton = button; }
    void SetRewardAdsColoredBackground(engine::Image* image) { _rewardAdsColoredBackground = image; }
    void SetRewardedScrollSnap(engine::ScrollSnap* snap) { _rewardedScrollSnap = snap; }
    void SetTexts(engine::Text* name, engine::Text* description) {
        _nameBusterText = name;
        _descrBusterText = description;
    }
    void SetCloseBannerTweener(IUITweener* tweener) { _closeBannerTweener = tweener; }

    engine::Button* rewardAdsButton() const { return _rewardAdsButton.Get(); }
    engine::ScrollSnap* rewardedScrollSnap() const { return _rewardedScrollSnap.Get(); }
    engine::Text* nameText() const { return _nameBusterText.Get(); }

protected:
    void Awake() override;
    void OnSelectionChangeEnd(int page) override;

private:
    void OnOpen();
    void OnClose();

    // OpenBanner leaves just the element of the offered kind active.
    engine::Ref<engine::GameObject> _magicWandElem;
    engine::Ref<engine::GameObject> _allInElem;
    engine::Ref<engine::GameObject> _hintElem;
    engine::Ref<engine::Button> _rewardAdsButton;
    engine::Ref<engine::Image> _rewardAdsColoredBackground;
    engine::Ref<engine::ScrollSnap> _rewardedScrollSnap;
    engine::Ref<engine::Text> _nameBusterText;
    engine::Ref<engine::Text> _descrBusterText;
    engine::Ref<IUITweener> _closeBannerTweener;
    // Each is null when the container has no such service, so test it before use.
    UIBlackoutImage* _blur = nullptr;
    GameConfig* _gameConfig = nullptr;
    NativePopupManager* _nativePopupManager = nullptr;

    GameEnums::Symboltems _itemId = GameEnums::Symboltems::MagicWand;
    // Emptied by the reward path before it is called, which limits one offer to one reward.
    std::function<void()> _callback;

    // Subscriptions are kept as members because Awake makes them once and they must last as long
    // as the window listens.
    engine::EventSubscription _rewardClick;
    engine::EventSubscription _rewardSelectionEnd;
    engine::EventSubscription _openHook;
    engine::EventSubscription _closeHook;
};
