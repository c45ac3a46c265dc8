#pragma once

#include "colouring/signals/ViewerSignals.h"
#include "core/models/ImageModel.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gallery/lists/GallerySignals.h"
#include "gallery/lists/UIImageLoadingItem.h"
#include "ui_toolkit/tweens/UICanvasAlphaTween.h"
#include "ui_toolkit/tweens/UIRectTransformTweenScale.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Container;
} // namespace engine
class IBannerAds;
class IPremiumImageOffer;
class IPreviewViewerLoader;
class RuntimeGameConfig;

// The tile of one catalogue picture in the gallery lists. It loads a preview sized for the device (the
// player's own thumbnail once the picture is started), shows the premium and hard-mode badges, reports
// an impression once the whole preview has been in view for a second, and handles the tap: a picture
// never started opens the colouring screen (a locked premium picture first offers its window), a
// started one first opens the result menu over the list; its continue and restart lead on.
class UIImageItem : public UIImageLoadingItem<ImageModel> {
public:
    using Quality = GameEnums::DevicePower;

    // The base services, then RuntimeGameConfig; IBannerAds, IPremiumImageOffer and
    // IPreviewViewerLoader optional.
    void Construct(engine::Container& container) override;

    // Binds the tile to its picture and list; called once per copy by the list.
    virtual void SetItem(GameEnums::ImageListMode listType, std::string categoryId, Entry entry);
    using UIImageLoadingItem<ImageModel>::SetItem;

    // The tap; ignored while a selection runs or without a record.
    void OnClick();
    virtual void OpenStartedImage();
    virtual void StartColoringImage();
    virtual void CheckImageForStartColoringImage();
    virtual void LoadSceneForStartColoringImage();
    virtual void OnUIImageItemSelect(const OnUIImageItemSelectSignal& signal);
    virtual void OnSharingZoomout();
    virtual void OnSharingZoomoutFinished();
    virtual void OnZoomOut();
    virtual void OnContinueColoringImage(const ContinueColoringImageSignal& signal);
    virtual void OnChangeHardMode(const OnChangeHardModeSignal& signal);

    void StopLoadingTween() override;
    std::string GetTextureId() const override;
    void SetImage(Bytes bytes) override;
    using IUIImageLoadingItem::SetImage;
    void LoadImage() override;
    void UnloadTexture(bool force) override;
    Quality RequestQuality() const override { return _loadPreviewQuality; }
    void AcceptRequest(const TextureRequest& request) override;

    // The preview is fully inside the impression viewport and shows a texture.
    bool CheckImpressed() const;

    // --- State ---
    const std::string& categoryId() const { return _categoryId; }
    bool selected() const { return _selected; }
    bool otherItemSelected() const { return _otherItemSelected; }
    bool userScreenshot() const { return _userScreenshot; }
    Quality loadPreviewQuality() const { return _loadPreviewQuality; }
    bool countedImpressed() const { return _countedImpressed; }
    engine::RectTransform* GetImageRectTransform() const;
    void SetImageListRectTransform(engine::RectTransform* viewport) { _imageListRectTransform = viewport; }
    // The template's preview quality (after the device check at its start-up).
    Quality previewQuality() const;
    RuntimeGameConfig* runtimeGameConfig() const;

    // --- Configuration (template) ---
    void SetButton(engine::Button* button) { _button = button; }
    void SetImageScaleTweener(UIRectTransformTweenScale* tween) { _imageScaleTweener = tween; }
    void SetPreviewTweener(UICanvasAlphaTween* tween) { _previewTweener = tween; }
    void SetImageModesTweener(UICanvasAlphaTween* tween) { _imageModesTweener = tween; }
    void SetPremiumImage(engine::Image* image) { _premiumImage = image; }
    void SetHardModeImage(engine::Image* image) { _hardModeImage = image; }
    void SetIdText(engine::Text* text) { _idText = text; }
    void SetPreviewQuality(Quality quality) { _previewQuality = quality; }
    void SetClipImage(engine::Image* image) { _clipImage = image; }
    void SetPreviewScaleFactor(float factor) { _previewScaleFactor = factor; }

    engine::Button* button() const { return _button.Get(); }
    engine::Image* premiumImage() const { return _premiumImage.Get(); }
    engine::Image* hardModeImage() const { return _hardModeImage.Get(); }
    engine::Text* idText() const { return _idText.Get(); }
    engine::Image* clipImage() const { return _clipImage.Get(); }
    UIRectTransformTweenScale* imageScaleTweener() const { return _imageScaleTweener.Get(); }

    static UIImageItem* imageInstance() { return _instance.Get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    UIImageItem* imageTemplate() const;
    IBannerAds* bannerAds() const;
    const ImageModel& record() const { return _imageItem.second; }
    bool HasRecord() const { return !_imageItem.first.empty(); }
    bool IsStarted() const;
    void ShowBadges();
    bool HardModeBadgeVisible() const;
    engine::Task FirstShowingCoroutine();
    engine::Task SelectionCoroutine();
    engine::Task ImpressionCoroutine();
    void RequestPreview(const std::string& fileName, Quality quality, bool ignoreDefault);
    void RequestFullPreviewForSelection();
    void AbandonForFullPreview();
    void OpenViewer(bool ads);
    void StartOnRunner(engine::Task task, engine::TaskHandle* handle);

    engine::Ref<engine::Button> _button;
    engine::Ref<UIRectTransformTweenScale> _imageScaleTweener;
    engine::Ref<UICanvasAlphaTween> _previewTweener;
    engine::Ref<UICanvasAlphaTween> _imageModesTweener;
    engine::Ref<engine::Image> _premiumImage;
    engine::Ref<engine::Image> _hardModeImage;
    engine::Ref<engine::Text> _idText;
    Quality _previewQuality = Quality::HIGHT;
    engine::Ref<engine::Image> _clipImage;
    float _previewScaleFactor = 0.8f;

    // Injected (template).
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    IPremiumImageOffer* _premiumImageBanner = nullptr;
    IBannerAds* _adsManager = nullptr;
    IPreviewViewerLoader* _previewViewerLoader = nullptr;

    static inline engine::Ref<UIImageItem> _instance;

    bool _userScreenshot = false;
    Quality _loadPreviewQuality = Quality::NONE;
    bool _selected = false;
    bool _otherItemSelected = false;
    std::string _categoryId;
    engine::Ref<engine::RectTransform> _imageListRectTransform;
    bool _countedImpressed = false;
    engine::TaskHandle _countedImpressedCoroutine;
    engine::TaskHandle _firstShowingCoroutine;
    engine::TaskHandle _selectionCoroutine;
    bool _firstShowingStarted = false;

    engine::EventSubscription _clickSubscription;
    std::vector<engine::SignalSubscription> _subscriptions;
};
