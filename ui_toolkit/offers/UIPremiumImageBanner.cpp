/*
 * Offers a premium picture for a rewarded video and keeps the caller's two callbacks until the
 * offer ends. OpenBanner stores them and starts the preview. OnRewardAdsClick hands both over to
 * the video, while the other endings go through AnswerClose, which drops the reward callback and
 * runs the close callback. Each of these paths empties the members as it takes them, so OnClose
 * can call AnswerClose again without answering twice. The base window's open and close events,
 * hooked in Awake, drive the visual side.
 */
#include "ui_toolkit/offers/UIPremiumImageBanner.h"

#include "core/config/GameConfig.h"
#include "core/device/InternetManager.h"
#include "core/files/FileManager.h"
#include "core/models/ImagesModel.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/di/Container.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "ui_toolkit/offers/IOfferWindowServices.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"
#include "ui_toolkit/windows/IBannerAds.h"
#include "ui_toolkit/windows/IButtonSound.h"

void UIPremiumImageBanner::Construct(engine::Container& container) {
    UIScrollSnapBanner::Construct(container);
    _services = container.TryResolve<IOfferWindowServices>();
    _fileManager = container.TryResolve<FileManager>();
    _gameConfig = container.TryResolve<GameConfig>();
    _runtimeGameConfig = container.TryResolve<RuntimeGameConfig>();
    _blur = container.TryResolve<UIBlackoutImage>();
}

void UIPremiumImageBanner::Awake() {
    UIScrollSnapBanner::Awake();
    if (engine::Button* button = _rewardAdsButton.Get()) {
        _rewardClick = button->onClick().Subscribe(this, [this] { OnRewardAdsClick(); });
        button->GetTransform()->SetAsFirstSibling();
    }
    // OnOpen and OnClose run through these events and not by direct calls, so a close that starts
    // in the base class, such as a drag, gets the same cleanup as the close button.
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

void UIPremiumImageBanner::OnDestroy() {
    _preview.Release();
    UIScrollSnapBanner::OnDestroy();
}

void UIPremiumImageBanner::OpenBanner(const std::string& imageId, const ImageModel* imageItem,
                                      bool hideBanner, std::function<void()> callback,
                                      std::function<void()> closeCallback) {
    // Offline, nothing stored is touched: the new caller's closeCallback is run straight from the
    // argument, and an offer that is already open keeps its own callbacks and picture.
    if (!InternetManager::CheckInternetConnection()) {
        if (_services) {
            _services->ShowCheckInternetAlert();
        }
        if (closeCallback) {
            closeCallback();
        }
        return;
    }
    // A caller still waiting on this window is answered before the new offer takes its place.
    AnswerClose();
    _callback = std::move(callback);
    _closeCallback = std::move(closeCallback);
    _imageId = imageId;
    // A null imageItem gives an empty key. The cast gives both branches of the conditional the
    // same string type.
    _imageKey = imageItem ? static_cast<const std::string&>(imageItem->Image) : std::string();
    _hideBanner = hideBanner;
    if (engine::GameObject* badge = _hardModeImage.Get()) {
        badge->SetActive(imageItem && _runtimeGameConfig && _runtimeGameConfig->CheckHardMode(imageItem));
    }
    // Passed to Load as `ignoreDefault`: a picture in progress may show only the player's own
    // thumbnail, never the default preview.
    const bool inProgress = _runtimeGameConfig && _runtimeGameConfig->CheckInProgress(imageId);
    engine::Ref<UIPremiumImageBanner> self(this);
    _preview.Load(_fileManager, _gameConfig, imageId, _imageKey, inProgress,
                  [self](std::shared_ptr<engine::Texture2D> texture) {
                      if (UIPremiumImageBanner* window = self.Get()) {
                          window->SetImage(std::move(texture));
                      }
                  });
    UIScrollSnapBanner::OpenBanner();
    // If a new offer replaces one that already hid the ad banner, the flag is still set and
    // HideBanner is not called a second time.
    if (hideBanner && _adsManager && !_hidBanner) {
        _hidBanner = true;
        _adsManager->HideBanner();
    }
}

void UIPremiumImageBanner::SetImage(std::shared_ptr<engine::Texture2D> texture) {
    if (engine::RawImage* image = _rawImage.Get()) {
        image->SetTexture(texture);
        image->SetColor(engine::Color::White());
    }
}

void UIPremiumImageBanner::OnOpen() {
    if (engine::ScrollSnap* snap = _rewardedScrollSnap.Get()) {
        // The reward strip may have been left on another page by the previous offer, so each
        // opening starts it at the first.
        snap->GoToScreen(0);
    }
    if (_blur) {
        _blur->ActivateOnlyRaw();
    }
    if (IUITweener* tween = _backgroundTweener.Get()) {
        tween->Play(true, _coroutineManager.Get());
    }
    if (engine::Image* background = _backgroundImage.Get()) {
        background->SetRaycastTarget(true);
    }
}

void UIPremiumImageBanner::OnRewardAdsClick() {
    if (_buttonSound) {
        _buttonSound->PlayButtonSound();
    }
    // With no video to play, the window stays open and both callbacks stay stored, so the player
    // can press again or close the offer normally.
    if (!_services || !_services->CanRewardAd()) {
        if (engine::ScrollSnap* snap = _rewardedScrollSnap.Get()) {
            snap->GoToScreen(_openedPage);
        }
        return;
    }
    // The video answers the caller from here on, whichever way it ends.
    _services->PlayImageRewardAd(_imageId, std::exchange(_callback, nullptr),
                                 std::exchange(_closeCallback, nullptr));
    // This close also reaches AnswerClose through OnClose. Both members are null by now, so the
    // caller is not told that the offer was closed while the video is still deciding.
    CloseBanner();
}

void UIPremiumImageBanner::OnRewardSelectionChangeEndEvent(int page) {
    // Page 1 is never left selected: the strip is sent back to page 0. The end event for page 0
    // fails this test, so the correction does not repeat itself.
    if (page == 1) {
        if (engine::ScrollSnap* snap = _rewardedScrollSnap.Get()) {
            snap->GoToScreen(0);
        }
    }
}

void UIPremiumImageBanner::OnCloseClick() {
    // The caller is answered before the base class starts closing; the later AnswerClose in
    // OnClose then finds nothing left to run.
    AnswerClose();
    UIScrollSnapBanner::OnCloseClick();
}

void UIPremiumImageBanner::AnswerClose() {
    // Dropped without being run: once the offer has ended this way, the reward callback must not
    // fire.
    _callback = nullptr;
    // The member is emptied before the call, so a close callback that leads back here does not run
    // a second time.
    if (std::function<void()> close = std::exchange(_closeCallback, nullptr)) {
        close();
    }
}

void UIPremiumImageBanner::OnClose() {
    // Stops a late preview from reaching SetImage, which would make the image visible again after
    // it is cleared below.
    _preview.Release();
    if (engine::RawImage* image = _rawImage.Get()) {
        image->SetColor(engine::Color::Clear());
    }
    // Closed by a drag or a direct close: the caller still hears that the offer ended.
    AnswerClose();
    if (IUITweener* tween = _backgroundTweener.Get()) {
        tween->Play(false, _coroutineManager.Get());
    }
    if (engine::Image* background = _backgroundImage.Get()) {
        // Pairs with OnOpen: a closed window's background must not go on catching touches meant
        // for what lies under it.
        background->SetRaycastTarget(false);
    }
    if (_blur) {
        _blur->DeactivateOnlyRaw(false);
    }
    if (_hidBanner && _adsManager) {
        _hidBanner = false;
        _adsManager->ShowBanner();
    }
}
