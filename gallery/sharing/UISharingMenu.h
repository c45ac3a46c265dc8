#pragma once

#include "core/scenes/ISceneLoaderSharingMenu.h"
#include "engine/di/IInitializable.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "gallery/IScreenMenus.h"
#include "gallery/sharing/SharingButton.h"
#include "ui_toolkit/offers/UIWatermarkElement.h"
#include "ui_toolkit/overlay/SharingMenuSignals.h"
#include "ui_toolkit/tweens/IUITweener.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Container;
class SignalBus;
class Texture2D;
} // namespace engine
class AdsManager;
class BackButtonManager;
class CoroutineManager;
class FileManager;
class GameConfig;
class IPremiumImageOffer;
class NativePopupManager;
class RuntimeGameConfig;
class SceneLoader;
class ScreenCaptureManager;
class ScreenshotCamera;
class TutorialManager;
class VideoRecorder;
class ViewerCameraManager;
struct ColoringReplayFinishSignal;

// The result menu over a picture. In the colouring scene it opens after a completion, when a started
// or finished picture is opened again and from the viewer menu's share button: it replays the colouring,
// saves, may ask for a rating, offers an interstitial and may unlock a track, then slides in with its
// buttons (continue, restart, next picture, gallery, save, share, the replay video). In the picture list
// it opens at once over a tile's preview. The presence of the tutorial manager tells the colouring scene.
class UISharingMenu : public engine::Component,
                      public engine::IInitializable,
                      public ISceneLoaderSharingMenu,
                      public ISharingMenu {
public:
    using Status = SharingMenuStatus;

    void Construct(engine::Container& container);
    void Initialize() override;

    // Colouring scene.
    void Open(const ShowSharingMenuSignal& signal);
    // List scene: the tile's preview (borrowed; the menu lets go of it when it closes).
    void Open(const ShowSharingMenuWithImageSignal& signal);
    // The tile's full preview arrived (the list scene wires its image-loaded signal here).
    void OnUIImageLoadImage(std::shared_ptr<engine::Texture2D> texture);
    void Close(bool removeAction) override;
    bool HasClose() const;
    bool IsOpenPage() const override { return HasClose(); }

    void SetStatus(Status status);
    bool CheckNextImage();

    // Buttons.
    void OnContinueClick();
    void OnRestartClick();
    void OnRestartAdvClick();
    void OnRestartAdvConfirmClick();
    void OnRestartAdvNonConfirmClick(bool removeAction);
    void OnGoToGalleryClick();
    void OnCloseTutorialClick();
    void OnNextImageClick();
    void OnCloseClick();
    void OnSaveImageClick();
    void OnNativeImageSharingClick();
    void OnDeleteWatermarkClick();
    void OnHashtagClick();
    void OnVideoShareButtonClick();

    // Export.
    engine::Texture2D* texture();
    engine::Texture2D* GetPngTexture();
    std::optional<std::vector<std::uint8_t>> GetPngBytes();
    void SetTexture(std::shared_ptr<engine::Texture2D> texture, bool overwrite);
    void SaveToGallery(std::function<void()> callback);
    void SaveWithoutWatermark();
    // Asks the storage permission; `callback` runs with a finish action when it is granted, otherwise
    // `finishCallback(false)` runs.
    void CheckWritePermission(std::function<void(std::function<void()>)> callback,
                              std::function<void(bool)> finishCallback);
    void OpenSettingsDialog();

    // Video.
    bool currentVideoRecord() const { return _currentVideoRecord; }
    void SetCurrentVideoRecord(bool value);
    void CancelVideoRecord(std::function<void()> callback);
    void StopVideoShare(std::function<void()> callback);

    bool canShowFinishAnimation() const;
    bool canRecordVideo() const;

    // State, for tests and the screen's report.
    Status currentStatus() const { return _currentStatus; }
    const std::string& nextImageId() const { return _nextImageId; }
    bool hasCloseFlag() const { return _hasClose; }
    bool addedWatermark() const { return _addedWatermark; }
    bool removeWatermark() const { return _removeWatermark; }
    bool fromReward() const { return _fromRevard; }
    bool gameScene() const { return _gameScene; }
    bool overwrite() const { return _overwrite; }
    // Completed pictures counted at the scene's start, so a picture completed again unlocks nothing.
    bool completedBefore() const { return _completedBefore; }
    // Where the last export was written (empty before one, or when it failed).
    const std::string& lastExportPath() const { return _lastExportPath; }

    // Configuration (set before the object wakes).
    struct Parts {
        engine::ScrollSnap* scrollSnap = nullptr;
        engine::Graphic* backgroundImage = nullptr;
        engine::Text* titleText = nullptr;
        engine::Button* continueButton = nullptr;
        engine::Button* continueMiniButton = nullptr;
        engine::Button* restartButton = nullptr;
        engine::Image* restartButtonImage = nullptr;
        engine::Button* restartColoredButton = nullptr;
        engine::Button* goToGalleryButton = nullptr;
        engine::Button* closeTutorialButton = nullptr;
        engine::Button* nextMiniButton = nullptr;
        engine::RectTransform* gridRect = nullptr;
        engine::ScrollSnap* restartConfirmScrollSnap = nullptr;
        engine::Button* restartConfirmYesButton = nullptr;
        engine::Button* restartConfirmNoButton = nullptr;
        engine::Button* closeButton = nullptr;
        engine::GameObject* premiumImage = nullptr;
        std::vector<IUITweener*> canvasTweeners;
        UIWatermarkElement* watermark = nullptr;
        SharingButton nativeShareButton;
        SharingButton saveImageButton;
        SharingButton videoShareButton;
        IUITweener* videoSharingRotateTweener = nullptr;
        IUITweener* videoSharingScaleTweener = nullptr;
        engine::Button* sharingTextWithTagButton = nullptr;
        engine::ScrollSnap* hashtagCopyScrollSnap = nullptr;
        engine::ScrollSnap* okScrollSnap = nullptr;
        IUITweener* okCheckImageTweener = nullptr;
        std::vector<IUITweener*> premiumColorTweeners;
    };
    void Configure(Parts parts);
    const Parts& parts() const { return _parts; }
    // The size of the replay video (default 720 x 720).
    void SetVideoResolution(std::pair<int, int> resolution) { _videoResolution = resolution; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPreviewZoomingFinish();
    void OnPreviewZoomoutFinish();
    void OnColoringReplayFinish(const ColoringReplayFinishSignal& signal);
    engine::Task CheckRateUs(bool endGame);
    void AfterInterstitial(bool endGame);
    engine::Task OpenCoroutine();
    engine::Task ReportButtons();
    void StartOpenCoroutine();
    void SetPremiumImage(bool premium);
    void OnClose(bool removeAction);
    void RestartNow();
    void LoadNextImage(const std::string& id);
    void CheckPremiumAndLoadNextImage(const std::string& id);
    void LoadNextImage(const std::string& id, bool skipAds);
    void SaveAndRestart();
    void OnGoToGallery();
    void RestoreExportControls();
    void GreyExportControls();
    void ShowRestart(bool shown);
    void CheckPremium();
    engine::Task ShowOkPage();
    engine::Task ShowHashTagCopyPage();
    void SaveImage(std::optional<std::vector<std::uint8_t>> bytes,
                   std::function<void(std::optional<std::string>)> written);
    void CreateScreenCapture();
    void OnVideoRecorded(std::optional<std::string> path);
    void ReleaseTexture();
    bool TutorialRunning() const;
    void PlayButtonSound() const;
    static void SetShown(engine::Component* component, bool shown);

    Parts _parts;
    GameConfig* _gameConfig = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    CoroutineManager* _coroutineManager = nullptr;
    FileManager* _fileManager = nullptr;
    AdsManager* _adsManager = nullptr;
    BackButtonManager* _backButtonManager = nullptr;
    SceneLoader* _sceneLoader = nullptr;
    NativePopupManager* _nativePopupManager = nullptr;
    IPremiumImageOffer* _premiumImageBanner = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    ViewerCameraManager* _pithZoom = nullptr;
    ScreenshotCamera* _screenshotCamera = nullptr;
    ScreenCaptureManager* _screenCaptureManager = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    VideoRecorder* _videoRecorder = nullptr;

    bool _fromRevard = false;
    bool _removeWatermark = false;
    bool _hasClose = false;
    std::shared_ptr<engine::Texture2D> _texture;
    Status _currentStatus = Status::AlreadyStarted;
    bool _overwrite = false;
    std::string _nextImageId;
    bool _addedWatermark = false;
    bool _gameScene = false;
    bool _currentVideoRecord = false;
    // The menu is on its open page (the back-key action is registered).
    bool _isOpen = false;
    bool _completedBefore = false;
    std::string _lastExportPath;
    std::pair<int, int> _videoResolution{720, 720};

    struct BackObject {};
    std::unique_ptr<BackObject> _backObject = std::make_unique<BackObject>();
    std::unique_ptr<BackObject> _backConfirmObject = std::make_unique<BackObject>();
    std::vector<engine::EventSubscription> _buttonSubscriptions;
    std::vector<engine::SignalSubscription> _signalSubscriptions;
    // Ends with the menu: callbacks of saves, ads and recordings that come later find it gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
