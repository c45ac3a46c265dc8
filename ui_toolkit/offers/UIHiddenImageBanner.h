#pragma once

#include "engine/scene/EventSubscription.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "ui_toolkit/offers/OfferPreview.h"
#include "ui_toolkit/tweens/IUITweener.h"
#include "ui_toolkit/windows/UIScrollSnapBanner.h"

#include <string>

class FileManager;
class GameConfig;
class IOfferWindowServices;
class RuntimeGameConfig;
class SceneLoader;
class UIBlackoutImage;

// The main menu's announcement of a picture that was just unlocked (`RuntimeGameConfig::LastUnlockImage`):
// its preview, a caption for a hidden or a premium picture, and a button that opens it for colouring.
class UIHiddenImageBanner : public UIScrollSnapBanner {
public:
    // The window's services, and IOfferWindowServices, FileManager, GameConfig, RuntimeGameConfig,
    // SceneLoader, UIBlackoutImage (all optional).
    void Construct(engine::Container& container) override;

    // Takes the unlock announcement once; opens the window for a catalogued picture not in progress.
    void CheckUnlockHiddenImage();
    void OnColoredImageClick();
    void SetImage(std::shared_ptr<engine::Texture2D> texture);

    const std::string& imageId() const { return _imageId; }
    const OfferPreview& preview() const { return _preview; }

    // Configuration (set before the object wakes).
    void SetRawImage(engine::RawImage* image) { _rawImage = image; }
    void SetCaptions(engine::GameObject* hiddenImageText, engine::GameObject* premiumImageText) {
        _hiddenImageText = hiddenImageText;
        _premiumImageText = premiumImageText;
    }
    void SetColoredButton(engine::Button* button) { _coloredButton = button; }
    void SetHardModeImage(engine::GameObject* badge) { _hardModeImage = badge; }
    void SetHideBanner(bool value) { _hideBanner = value; }
    void SetBackgroundTweener(IUITweener* tweener) { _backgroundTweener = tweener; }

    engine::Button* coloredButton() const { return _coloredButton.Get(); }
    engine::GameObject* hiddenImageText() const { return _hiddenImageText.Get(); }
    engine::GameObject* premiumImageText() const { return _premiumImageText.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnOpen();
    void OnClose();

    engine::Ref<engine::RawImage> _rawImage;
    engine::Ref<engine::GameObject> _hiddenImageText;
    engine::Ref<engine::GameObject> _premiumImageText;
    engine::Ref<engine::Button> _coloredButton;
    engine::Ref<engine::GameObject> _hardModeImage;
    engine::Ref<IUITweener> _backgroundTweener;
    bool _hideBanner = false;
    // This opening hid the ad banner itself and shows it again at its close.
    bool _hidBanner = false;
    IOfferWindowServices* _services = nullptr;
    FileManager* _fileManager = nullptr;
    GameConfig* _gameConfig = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    SceneLoader* _sceneLoader = nullptr;
    UIBlackoutImage* _blur = nullptr;

    std::string _imageId;
    std::string _imageKey;
    OfferPreview _preview;

    engine::EventSubscription _coloredClick;
    engine::EventSubscription _openHook;
    engine::EventSubscription _closeHook;
};
