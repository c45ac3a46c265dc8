#pragma once

#include "engine/scene/EventSubscription.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/offers/IPremiumImageOffer.h"
#include "ui_toolkit/offers/OfferPreview.h"
#include "ui_toolkit/tweens/IUITweener.h"
#include "ui_toolkit/windows/UIScrollSnapBanner.h"

#include <functional>
#include <string>

class FileManager;
class GameConfig;
class IOfferWindowServices;
class RuntimeGameConfig;
class UIBlackoutImage;

// The premium-picture offer: the picture's preview and a button that unlocks it for a rewarded video.
// Every opening answers its caller once: `callback` through the video's reward, `closeCallback` when the
// offer ends any other way (closed, dragged away, replaced by another opening, no connection, or the
// video not rewarded).
class UIPremiumImageBanner : public UIScrollSnapBanner, public IPremiumImageOffer {
public:
    static constexpr const char* PrefabName = "UIPremiumImageBanner";

    // The window's services, and IOfferWindowServices, FileManager, GameConfig, RuntimeGameConfig,
    // UIBlackoutImage (all optional).
    void Construct(engine::Container& container) override;

    void OpenBanner(const std::string& imageId, const ImageModel* imageItem, bool hideBanner,
                    std::function<void()> callback, std::function<void()> closeCallback) override;
    using UIScrollSnapBanner::OpenBanner;
    void OnCloseClick() override;
    void OnRewardAdsClick();
    void OnRewardSelectionChangeEndEvent(int page);

    void SetImage(std::shared_ptr<engine::Texture2D> texture);

    const std::string& imageId() const { return _imageId; }
    const std::string& imageKey() const { return _imageKey; }
    const OfferPreview& preview() const { return _preview; }
    bool hasCallbacks() const { return static_cast<bool>(_callback) || static_cast<bool>(_closeCallback); }

    // Configuration (set before the object wakes).
    void SetRawImage(engine::RawImage* image) { _rawImage = image; }
    void SetTitleText(engine::Text* text) { _titleText = text; }
    void SetRewardAdsButton(engine::Button* button) { _rewardAdsButton = button; }
    void SetRewardAdsColoredBackground(engine::Image* image) { _rewardAdsColoredBackground = image; }
    void SetBackground(engine::Image* image, IUITweener* tweener) {
        _backgroundImage = image;
        _backgroundTweener = tweener;
    }
    void SetRewardedScrollSnap(engine::ScrollSnap* snap) { _rewardedScrollSnap = snap; }
    void SetHardModeImage(engine::GameObject* badge) { _hardModeImage = badge; }

    engine::Button* rewardAdsButton() const { return _rewardAdsButton.Get(); }
    engine::RawImage* rawImage() const { return _rawImage.Get(); }
    engine::GameObject* hardModeImage() const { return _hardModeImage.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnOpen();
    void OnClose();
    // Runs and forgets the waiting caller's close callback.
    void AnswerClose();

    engine::Ref<engine::RawImage> _rawImage;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Button> _rewardAdsButton;
    engine::Ref<engine::Image> _rewardAdsColoredBackground;
    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<IUITweener> _backgroundTweener;
    engine::Ref<engine::ScrollSnap> _rewardedScrollSnap;
    engine::Ref<engine::GameObject> _hardModeImage;
    IOfferWindowServices* _services = nullptr;
    FileManager* _fileManager = nullptr;
    GameConfig* _gameConfig = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    UIBlackoutImage* _blur = nullptr;

    std::function<void()> _callback;
    std::function<void()> _closeCallback;
    std::string _imageId;
    std::string _imageKey;
    bool _hideBanner = false;
    // This opening hid the ad banner itself and shows it again at its close.
    bool _hidBanner = false;
    OfferPreview _preview;

    engine::EventSubscription _rewardClick;
    engine::EventSubscription _rewardSelectionEnd;
    engine::EventSubscription _openHook;
    engine::EventSubscription _closeHook;
};
