/*
 * Announces a freshly unlocked picture in a snap-scroll window. CheckUnlockHiddenImage takes the
 * id from a static field of RuntimeGameConfig, fills in the captions, starts the preview load and
 * opens the window. The base window's open and close events then lead to OnOpen and OnClose, which
 * mirror each other over blur, background tween and ad banner. Awake must have run before the
 * first opening, because the two event hooks are subscribed there.
 */
#include "ui_toolkit/offers/UIHiddenImageBanner.h"

#include "core/config/GameConfig.h"
#include "core/files/FileManager.h"
#include "core/models/ImagesModel.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/di/Container.h"
#include "engine/render/Texture2D.h"
#include "ui_toolkit/offers/IOfferWindowServices.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"
#include "ui_toolkit/windows/IBannerAds.h"
#include "ui_toolkit/windows/IButtonSound.h"

void UIHiddenImageBanner::Construct(engine::Container& container) {
    UIScrollSnapBanner::Construct(container);
    _services = container.TryResolve<IOfferWindowServices>();
    _fileManager = container.TryResolve<FileManager>();
    _gameConfig = container.TryResolve<GameConfig>();
    _runtimeGameConfig = container.TryResolve<RuntimeGameConfig>();
    _sceneLoader = container.TryResolve<SceneLoader>();
    _blur = container.TryResolve<UIBlackoutImage>();
}

void UIHiddenImageBanner::Awake() {
    UIScrollSnapBanner::Awake();
    if (engine::Button* button = _coloredButton.Get()) {
        _coloredClick = button->onClick().Subscribe(this, [this] { OnColoredImageClick(); });
    }
    _openHook = OnOpenBanner().Subscribe(this, [this] { OnOpen(); });
    _closeHook = OnCloseBanner().Subscribe(this, [this] { OnClose(); });
}

void UIHiddenImageBanner::OnDestroy() {
    // Covers destruction while the window is still open, when OnClose may not have released the
    // preview.
    _preview.Release();
    UIScrollSnapBanner::OnDestroy();
}

void UIHiddenImageBanner::CheckUnlockHiddenImage() {
    if (RuntimeGameConfig::LastUnlockImage.empty()) {
        return;
    }
    // The announcement is emptied before the checks below, so one that is refused (picture in
    // progress, or not in the catalogue) is dropped and not tried again at the next call.
    const std::string imageId = std::exchange(RuntimeGameConfig::LastUnlockImage, std::string());
    if (!_runtimeGameConfig || _runtimeGameConfig->CheckInProgress(imageId)) {
        return;
    }
    const ImageModel* image = _runtimeGameConfig->Images().GetImage(imageId);
    if (!image) {
        return;
    }
    // Kept for the button: OnColoredImageClick opens the viewer with this id.
    _imageId = imageId;
    _imageKey = image->Image;
    if (engine::GameObject* badge = _hardModeImage.Get()) {
        badge->SetActive(_runtimeGameConfig->CheckHardMode(image));
    }
    const bool premium = _runtimeGameConfig->CheckPremium(image);
    if (engine::GameObject* caption = _premiumImageText.Get()) {
        caption->SetActive(premium);
    }
    if (engine::GameObject* caption = _hiddenImageText.Get()) {
        caption->SetActive(!premium);
    }
    // The load can finish after the window is gone, so the callback holds a Ref and looks the
    // window up again in place of capturing a bare `this`.
    engine::Ref<UIHiddenImageBanner> self(this);
    // Not in progress (checked above): the default preview.
    _preview.Load(_fileManager, _gameConfig, _imageId, _imageKey, false,
                  [self](std::shared_ptr<engine::Texture2D> texture) {
                      if (UIHiddenImageBanner* window = self.Get()) {
                          window->SetImage(std::move(texture));
                      }
                  });
    OpenBanner();
    // The flag records that this window did the hiding. It also stops a second announcement from
    // hiding the banner again before the first has closed.
    if (_hideBanner && _adsManager && !_hidBanner) {
        _hidBanner = true;
        _adsManager->HideBanner();
    }
}

void UIHiddenImageBanner::SetImage(std::shared_ptr<engine::Texture2D> texture) {
    if (engine::RawImage* image = _rawImage.Get()) {
        image->SetTexture(texture);
        // Undoes the clear tint OnClose leaves behind; without it a new texture would stay
        // invisible on the second opening.
        image->SetColor(engine::Color::White());
    }
}

void UIHiddenImageBanner::OnColoredImageClick() {
    if (_buttonSound) {
        _buttonSound->PlayButtonSound();
    }
    // Both static fields are set before LoadViewer, so they already describe this picture when the
    // load starts.
    RuntimeGameConfig::CategoryItemKey = "unlocked";
    RuntimeGameConfig::ImageColoringMode = GameEnums::ImageColoringMode::Restart;
    if (_sceneLoader && !_imageId.empty()) {
        _sceneLoader->LoadViewer(_imageId, false, false);
    }
    CloseBanner();
}

void UIHiddenImageBanner::OnOpen() {
    if (_blur) {
        _blur->ActivateOnlyRaw();
    }
    if (IUITweener* tween = _backgroundTweener.Get()) {
        tween->Play(true, _coroutineManager.Get());
    }
}

void UIHiddenImageBanner::OnClose() {
    // Released first, so that a load still on the way cannot call SetImage and turn the image
    // white again after the close.
    _preview.Release();
    if (engine::RawImage* image = _rawImage.Get()) {
        image->SetColor(engine::Color::Clear());
    }
    if (_blur) {
        _blur->DeactivateOnlyRaw(false);
    }
    if (IUITweener* tween = _backgroundTweener.Get()) {
        tween->Play(false, _coroutineManager.Get());
    }
    // Shows the ad banner only if this window hid it; a banner hidden elsewhere is left as it is.
    if (_hidBanner && _adsManager) {
        _hidBanner = false;
        _adsManager->ShowBanner();
    }
}
