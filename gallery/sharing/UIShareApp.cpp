/*
 * Adds a share button and a background effect to a scroll-snap banner. Awake ties the button and
 * the base window's open and close events to the handlers, and OnOpen and OnClose mirror each
 * other: overlay on and tween forward, overlay off and tween back.
 */
#include "gallery/sharing/UIShareApp.h"

#include "ads_analytics/AnalyticsManager.h"
#include "core/localization/ILocalizationWrapper.h"
#include "core/localization/LocalizationManager.h"
#include "engine/di/Container.h"
#include "gallery/sharing/ShareWrapper.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"
#include "ui_toolkit/windows/IButtonSound.h"

void UIShareApp::Construct(engine::Container& container) {
    UIScrollSnapBanner::Construct(container);
    // Null when the container has no overlay; opening and closing then run the tween alone.
    _blur = container.TryResolve<UIBlackoutImage>();
}

void UIShareApp::Awake() {
    UIScrollSnapBanner::Awake();
    if (engine::Button* button = _shareButton.Get()) {
        _shareClick = button->onClick().Subscribe(this, [this] { OnShareClick(); });
    }
    _openHook = OnOpenBanner().Subscribe(this, [this] { OnOpen(); });
    _closeHook = OnCloseBanner().Subscribe(this, [this] { OnClose(); });
}

std::string UIShareApp::ShareAppText() {
    // The text is localised first, because the placeholders to fill in are part of it.
    return ILocalizationWrapper::ReplaceRemoteConfigValues(
        LocalizationManager::GetValue(std::string_view("SharingText")));
}

void UIShareApp::OnShareClick() {
    if (_buttonSound) {
        _buttonSound->PlayButtonSound();
    }
    ShareWrapper::ShareText(ChooserTitle, LocalizationManager::GetValue(std::string_view("SharingSubject")),
                            ShareAppText());
    // Counts the click, not a finished share: no result of ShareText is looked at.
    AnalyticsManager::LogSharingAppClick();
}

void UIShareApp::OnOpen() {
    if (_blur) {
        _blur->ActivateOnlyRaw();
    }
    if (IUITweener* tween = _backgroundTeener.Get()) {
        tween->Play(true, _coroutineManager.Get());
    }
}

void UIShareApp::OnClose() {
    if (_blur) {
        _blur->DeactivateOnlyRaw(false);
    }
    if (IUITweener* tween = _backgroundTeener.Get()) {
        tween->Play(false, _coroutineManager.Get());
    }
}
