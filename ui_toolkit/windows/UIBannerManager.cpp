/*
 * Turns button clicks and the back key into the virtual open and close calls, and keeps the shared
 * bookkeeping in two hooks on the open and close events. Construct has to supply the services
 * before the window opens, and Awake subscribes the hooks. The ad count, the back-key stack and
 * the signal change only when those events are invoked, not when a button is clicked.
 */
#include "ui_toolkit/windows/UIBannerManager.h"

#include "core/backkey/BackButtonManager.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "ui_toolkit/windows/AdBannerHides.h"
#include "ui_toolkit/windows/IBannerAds.h"
#include "ui_toolkit/windows/IButtonSound.h"
#include "ui_toolkit/windows/ScrollBannerViewSignal.h"

UIBannerManager::~UIBannerManager() = default;

void UIBannerManager::Construct(engine::Container& container) {
    _backButtonManager = container.Resolve<BackButtonManager>();
    _signalBus = container.Resolve<engine::SignalBus>();
    // The ad and sound services are optional: a null one is skipped wherever it is used.
    _adsManager = container.TryResolve<IBannerAds>();
    _buttonSound = container.TryResolve<IButtonSound>();
}

void UIBannerManager::Awake() {
    if (!GetGameObject()->activeInHierarchy()) {
        return;
    }
    if (engine::Button* button = _openButton.Get()) {
        _openButtonSubscription = button->onClick().Subscribe(this, [this] { OnOpenButton(); });
    }
    if (engine::Button* button = _closeButton.Get()) {
        _closeButtonSubscription = button->onClick().Subscribe(this, [this] { OnCloseButton(); });
    }
    _openHookSubscription = _onOpenBanner.Subscribe([this] { BaseOpenHook(); });
    _closeHookSubscription = _onCloseBanner.Subscribe([this] { BaseCloseHook(); });
}

void UIBannerManager::OnDestroy() {
    // A window destroyed while open has not run its close hook, so its hide is taken off here;
    // otherwise the count would stay above zero.
    if (_hidesBanner) {
        _hidesBanner = false;
        AdBannerHides::Drop();
    }
}

void UIBannerManager::OnOpenButton() {
    if (_buttonSound) {
        _buttonSound->PlayButtonSound();
    }
    OnOpenClick();
}

void UIBannerManager::OnCloseButton() {
    if (_buttonSound) {
        _buttonSound->PlayButtonSound();
    }
    // Through the stack, so windows opened over this one close first and the back key and this button
    // take one path.
    if (_backButtonManager) {
        _backButtonManager->OnClick(backObject());
    } else {
        OnCloseClick();
    }
}

void UIBannerManager::OnOpenClick() {
    OpenBanner();
}

void UIBannerManager::OnCloseClick() {
    // Set before CloseBanner, since the close event may be invoked from inside it and
    // BaseCloseHook reads this flag.
    _manualClose = true;
    CloseBanner();
}

void UIBannerManager::BaseOpenHook() {
    // The flag limits each window to one hide, so a repeated open event cannot raise the count
    // twice against a single Show.
    if (!_hidesBanner) {
        _hidesBanner = true;
        AdBannerHides::Hide(_adsManager);
    }
    _manualClose = false;
    if (_backButtonManager) {
        // The stack may outlive the window: the action checks that it is still there.
        engine::Ref<UIBannerManager> self(this);
        _backButtonManager->AddAction(
            [self] {
                if (UIBannerManager* window = self.Get()) {
                    window->OnCloseClick();
                }
            },
            backObject(), 1);
    }
    if (_sendOpenCloseSignal && _signalBus) {
        _signalBus->Fire(ScrollBannerViewSignal{true});
    }
}

void UIBannerManager::BaseCloseHook() {
    if (_hidesBanner) {
        _hidesBanner = false;
        AdBannerHides::Show(_adsManager);
    }
    // After the back key or OnCloseClick the stack has already taken the action off.
    if (!_manualClose && _backButtonManager) {
        _backButtonManager->RemoveAction(backObject());
    }
    if (_sendOpenCloseSignal && _signalBus) {
        _signalBus->Fire(ScrollBannerViewSignal{false});
    }
}
