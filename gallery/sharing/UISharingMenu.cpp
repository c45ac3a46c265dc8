/*
 * Takes the result menu from an opening signal to its close. In the colouring scene an opening
 * passes through the replay, a save, the rating dialog, an ad and perhaps a music unlock before
 * OpenCoroutine turns to the open page; in the other scene the signal leads there directly.
 * SetStatus picks the visible buttons from SharingLayout. Many steps end in callbacks or after a
 * wait, so they hold a copy of the shared _alive flag and test it before touching the menu.
 * Construct and Configure must come before Awake, which reads what they set.
 */
#include "gallery/sharing/UISharingMenu.h"

#include "ads_analytics/AdsManager.h"
#include "ads_analytics/AnalyticsManager.h"
#include "colouring/camera/ViewerCameraManager.h"
#include "colouring/capture/ScreenCaptureManager.h"
#include "colouring/capture/ScreenshotCamera.h"
#include "colouring/signals/ViewerSignals.h"
#include "colouring/tutorial/TutorialManager.h"
#include "core/backkey/BackButtonManager.h"
#include "core/config/GameConfig.h"
#include "core/debug/DebugModeManager.h"
#include "core/device/DisplayInfo.h"
#include "core/device/InternetManager.h"
#include "core/files/FileManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/prefs/UserPrefsManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Screen.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/LayoutRebuilder.h"
#include "gallery/NativePopupManager.h"
#include "gallery/sharing/NextImageFinder.h"
#include "gallery/sharing/SharingLayout.h"
#include "gallery/sharing/SharingRules.h"
#include "gallery/sharing/VideoRecorder.h"
#include "gallery/sound/AudioManager.h"
#include "ui_toolkit/offers/IPremiumImageOffer.h"
#include "ui_toolkit/scroll/ScrollSignals.h"

#include <cmath>

namespace {

// Page numbers of the menu's own pager; the menu counts as open only after OpenCoroutine has gone
// to page 0.
constexpr int OpenPage = 0;
constexpr int ClosedPage = 1;
constexpr float GreyedAlpha = 0.3f;

const char* TitleKey(SharingMenuStatus status) {
    switch (status) {
    case SharingMenuStatus::AlreadyStarted:
        return "SharingImageStarted";
    case SharingMenuStatus::FinishColoring:
        return "SharingImageFinish";
    case SharingMenuStatus::CompleteImage:
        return "SharingImageDone";
    case SharingMenuStatus::ShareImage:
        return "SharingSharing";
    case SharingMenuStatus::PremiumImage:
        // No title of its own: SetStatus leaves the text as it was when the key is null.
        return nullptr;
    }
    // Reached only by a value outside the enumerators.
    return nullptr;
}

} // namespace

// TryResolve leaves a null pointer where a scene lacks the service, so the flows test before they
// call: without an AdsManager, for example, the steps that would follow an ad run at once. The
// signal bus is the one service asked for with Resolve.
void UISharingMenu::Construct(engine::Container& container) {
    _gameConfig = container.TryResolve<GameConfig>();
    _runtimeGameConfig = container.TryResolve<RuntimeGameConfig>();
    _coroutineManager = container.TryResolve<CoroutineManager>();
    _fileManager = container.TryResolve<FileManager>();
    _adsManager = container.TryResolve<AdsManager>();
    _backButtonManager = container.TryResolve<BackButtonManager>();
    _sceneLoader = container.TryResolve<SceneLoader>();
    _nativePopupManager = container.TryResolve<NativePopupManager>();
    _premiumImageBanner = container.TryResolve<IPremiumImageOffer>();
    _signalBus = container.Resolve<engine::SignalBus>();
    // The colouring scene's own.
    _pithZoom = container.TryResolve<ViewerCameraManager>();
    _screenshotCamera = container.TryResolve<ScreenshotCamera>();
    _screenCaptureManager = container.TryResolve<ScreenCaptureManager>();
    _tutorialManager = container.TryResolve<TutorialManager>();
    _videoRecorder = container.TryResolve<VideoRecorder>();
}

void UISharingMenu::Configure(Parts parts) {
    _parts = std::move(parts);
}

void UISharingMenu::Awake() {
    // The tutorial manager exists in the colouring scene only, so its presence tells the two
    // scenes apart.
    _gameScene = _tutorialManager != nullptr;
    // A button that was not configured is skipped. The subscriptions are kept in the member list,
    // as they have to last beyond this method.
    auto wire = [this](engine::Button* button, std::function<void()> action) {
        if (button) {
            _buttonSubscriptions.push_back(button->onClick().Subscribe(this, std::move(action)));
        }
    };
    wire(_parts.closeButton, [this] {
        PlayButtonSound();
        // The close button and the back key take one path.
        if (_backButtonManager) {
            _backButtonManager->OnClick(_backObject.get());
        } else {
            OnCloseClick();
        }
    });
    wire(_parts.continueButton, [this] { OnContinueClick(); });
    wire(_parts.continueMiniButton, [this] { OnContinueClick(); });
    wire(_parts.restartButton, [this] { OnRestartClick(); });
    wire(_parts.restartColoredButton, [this] { OnRestartAdvClick(); });
    wire(_parts.goToGalleryButton, [this] { OnGoToGalleryClick(); });
    wire(_parts.closeTutorialButton, [this] { OnCloseTutorialClick(); });
    wire(_parts.nextMiniButton, [this] { OnNextImageClick(); });
    wire(_parts.restartConfirmYesButton, [this] { OnRestartAdvConfirmClick(); });
    // True, because a press on the button has to take the confirmation's back-key entry off; the
    // entry itself calls the same handler with false.
    wire(_parts.restartConfirmNoButton, [this] { OnRestartAdvNonConfirmClick(true); });
    wire(_parts.saveImageButton.Button.Get(), [this] { OnSaveImageClick(); });
    wire(_parts.nativeShareButton.Button.Get(), [this] { OnNativeImageSharingClick(); });
    wire(_parts.videoShareButton.Button.Get(), [this] { OnVideoShareButtonClick(); });
    wire(_parts.sharingTextWithTagButton, [this] { OnHashtagClick(); });
    if (_parts.watermark) {
        _buttonSubscriptions.push_back(
            _parts.watermark->onClick().Subscribe(this, [this] { OnDeleteWatermarkClick(); }));
    }
    _parts.nativeShareButton.SetActive(true);
    _parts.saveImageButton.SetActive(true);
}

void UISharingMenu::Initialize() {
    _fromRevard = false;
    _gameScene = _tutorialManager != nullptr;
    if (_runtimeGameConfig) {
        // Has to be read before the picture is finished in this scene: AfterInterstitial uses it
        // to tell a first completion from a repeated one.
        _completedBefore = _runtimeGameConfig->CompletedImages().ContainsKey(RuntimeGameConfig::ImageItemKey);
    }
    if (engine::Button* tag = _parts.sharingTextWithTagButton) {
        const std::string hashtag =
            _gameConfig ? _gameConfig->GetRemoteConfigValue(GameEnums::RemoteConfigs::hashtag, "")
                        : std::string();
        if (auto* caption = tag->GetGameObject()->GetComponentInChildren<engine::Text>()) {
            caption->SetText(hashtag);
        }
        // With no hashtag configured the button would be blank, so it is hidden.
        tag->GetGameObject()->SetActive(!hashtag.empty());
    }
    // Dropped before subscribing anew, so that a second Initialize does not make one signal open
    // the menu twice.
    _signalSubscriptions.clear();
    if (!_signalBus) {
        return;
    }
    _signalSubscriptions.push_back(
        _signalBus->Subscribe<OnSharingZoominFinishedSignal>(this, [this] { OnPreviewZoomingFinish(); }));
    _signalSubscriptions.push_back(
        _signalBus->Subscribe<OnSharingZoomoutFinishedSignal>(this, [this] { OnPreviewZoomoutFinish(); }));
    // Each scene listens for its own opening signal. Only the colouring scene has a replay to wait
    // for and a tutorial that swaps the gallery and restart buttons for the closing one.
    if (_gameScene) {
        _signalSubscriptions.push_back(_signalBus->Subscribe<ShowSharingMenuSignal>(
            this, [this](const ShowSharingMenuSignal& signal) { Open(signal); }));
        _signalSubscriptions.push_back(_signalBus->Subscribe<ColoringReplayFinishSignal>(
            this, [this](const ColoringReplayFinishSignal& signal) { OnColoringReplayFinish(signal); }));
        const bool tutorial = TutorialRunning();
        SetShown(_parts.goToGalleryButton, !tutorial);
        SetShown(_parts.restartButton, !tutorial);
        SetShown(_parts.closeTutorialButton, tutorial);
    } else {
        _signalSubscriptions.push_back(_signalBus->Subscribe<ShowSharingMenuWithImageSignal>(
            this, [this](const ShowSharingMenuWithImageSignal& signal) { Open(signal); }));
        SetShown(_parts.closeTutorialButton, false);
    }
}

// The flag goes down before anything is released. Callbacks and coroutines still waiting share it
// through their own pointer, so they can read it after the menu is gone and return without using
// `this`.
void UISharingMenu::OnDestroy() {
    *_alive = false;
    ReleaseTexture();
}

// --- Opening ---

void UISharingMenu::Open(const ShowSharingMenuSignal& signal) {
    AnalyticsManager::LogSharingOpened(RuntimeGameConfig::ImageItemKey);
    // Set from the signal on, well before _isOpen: the end of the zoom and a late texture are
    // accepted only while this holds.
    _hasClose = true;
    if (_signalBus) {
        _signalBus->Fire<OnEndGameZoomSignal>();
    }
    // Each opening exports what the picture shows now: the capture is taken again.
    ReleaseTexture();
    _overwrite = true;
    CheckPremium();
    // Comes before the replay signal, because canRecordVideo and canShowFinishAnimation judge by
    // the current status.
    SetStatus(signal.Status);
    if (_signalBus) {
        _signalBus->Fire(ColoringReplayPlaySignal{signal.Status == Status::FinishColoring});
        // The next step of the opening hangs on ColoringReplayFinishSignal. With no listener to
        // play a replay that signal would not come, and the menu would stay closed, so its handler
        // is called directly.
        if (_signalBus->SubscriberCount<ColoringReplayPlaySignal>() == 0) {
            // Nothing replays: go on as after a replay.
            OnColoringReplayFinish(ColoringReplayFinishSignal{signal.Status == Status::FinishColoring});
        }
    }
}

void UISharingMenu::Open(const ShowSharingMenuWithImageSignal& signal) {
    AnalyticsManager::LogImageOpened(RuntimeGameConfig::ImageItemKey, RuntimeGameConfig::CategoryItemKey);
    _hasClose = true;
    if (_signalBus) {
        _signalBus->Fire<OnSharingZoominSignal>();
    }
    // Never the previous picture's texture.
    ReleaseTexture();
    // With a texture the export buttons can work at once. Without one their tweens run until
    // OnUIImageLoadImage brings the picture and stops them.
    if (signal.Texture) {
        SetTexture(signal.Texture, false);
    } else {
        _parts.nativeShareButton.PlayTween(_coroutineManager);
        _parts.saveImageButton.PlayTween(_coroutineManager);
    }
    SetStatus(signal.Status);
    StartOpenCoroutine();
}

void UISharingMenu::OnUIImageLoadImage(std::shared_ptr<engine::Texture2D> texture) {
    // Drops a texture that arrives after the menu was closed, one that comes when a texture is
    // already held, and a null one.
    if (!_hasClose || _texture || !texture) {
        return;
    }
    SetTexture(std::move(texture), false);
    _parts.nativeShareButton.StopTweener();
    _parts.saveImageButton.StopTweener();
}

void UISharingMenu::OnColoringReplayFinish(const ColoringReplayFinishSignal& signal) {
    if (_currentVideoRecord && _videoRecorder) {
        const std::shared_ptr<bool> alive = _alive;
        // The recorder reports the file's path later, possibly after the scene has gone, hence the
        // flag in the callback.
        _videoRecorder->StopRecording([this, alive](std::optional<std::string> path) {
            if (*alive) {
                OnVideoRecorded(std::move(path));
            }
        });
    }
    // At the end of a picture the save goes first and its callback starts the rating check. The
    // subscriber count is tested because a signal nobody hears would never call back; then the
    // check starts directly.
    if (signal.EndGame && _signalBus && _signalBus->SubscriberCount<SaveDataSignal>() > 0) {
        const std::shared_ptr<bool> alive = _alive;
        _signalBus->Fire(SaveDataSignal{[this, alive] {
                                            if (*alive && _coroutineManager) {
                                                _coroutineManager->StartTask(CheckRateUs(true));
                                            }
                                        },
                                        true});
    } else if (_coroutineManager) {
        _coroutineManager->StartTask(CheckRateUs(signal.EndGame));
    }
    RestoreExportControls();
}

// One step of the opening: maybe the rating dialog, then an ad, then AfterInterstitial. The flag
// is copied before the first wait, since the menu's members may be gone when the coroutine
// resumes.
engine::Task UISharingMenu::CheckRateUs(bool endGame) {
    const std::shared_ptr<bool> alive = _alive;
    // Cleared first, so that a value left from an earlier showing cannot hold up the wait below.
    RuntimeGameConfig::RateUsShow = false;
    if (endGame && InternetManager::CheckInternetConnection() && !TutorialRunning() &&
        !UserPrefsManager::GetBoolean(GameEnums::UserPrefsKeys::disable_rateus, false) &&
        _runtimeGameConfig) {
        const int skip = UserPrefsManager::GetInt(GameEnums::UserPrefsKeys::skip_rateus, 0);
        const int threshold =
            _gameConfig
                ? _gameConfig->GetRemoteConfigValueInt(GameEnums::RemoteConfigs::rate_us_placement, 15)
                : 15;
        const int completed = _runtimeGameConfig->UserData().CompleteImagesCount;
        if (SharingRules::ShouldAskRating(completed, threshold, skip) && _nativePopupManager) {
            // The offer is counted before the dialog appears, so any answer moves the next one on:
            // with threshold 15 the first comes at 15 completed pictures, the second at 25, the
            // third at 35.
            UserPrefsManager::SetInt(GameEnums::UserPrefsKeys::skip_rateus, skip + 1, true);
            RuntimeGameConfig::RateUsShow = true;
            _nativePopupManager->ShowRate();
        }
    }
    // Passes at once when no dialog was shown. Otherwise the opening rests here until the flag is
    // set back to false elsewhere, so whatever ends the dialog has to clear it.
    co_await engine::WaitWhile([] { return RuntimeGameConfig::RateUsShow; });
    if (!*alive) {
        co_return;
    }
    if (_adsManager) {
        _adsManager->PlayAd(
            GameEnums::BannerPlacements::boosters,
            [this, alive, endGame] {
                if (*alive) {
                    AfterInterstitial(endGame);
                }
            },
            GameEnums::InterPlacements::game_end);
    } else {
        AfterInterstitial(endGame);
    }
}

void UISharingMenu::AfterInterstitial(bool endGame) {
    if (endGame && _gameConfig && _runtimeGameConfig) {
        // With 5 pictures per track, the 10th completed picture unlocks one and the 11th does not.
        // Finishing the 10th again leaves the count at 10, which is why a repeat has to be told
        // apart.
        const int every = _gameConfig->CompleteImagesForUnlockMusic();
        const int completed = static_cast<int>(_runtimeGameConfig->CompletedImages().Count());
        // A picture completed before (then restarted and completed again) unlocks nothing.
        const bool newCompletion = !_completedBefore;
        // Set once the first completion has been judged, so another ending in the same scene
        // counts as a repeat.
        _completedBefore = true;
        // When a listener takes the unlock, opening the menu is left to its callback; hence the
        // return after firing. Without a listener the method goes on to open the menu itself.
        if (newCompletion && SharingRules::ShouldUnlockMusic(every, completed) && _signalBus &&
            _signalBus->SubscriberCount<UnlockMusicSignal>() > 0) {
            const std::shared_ptr<bool> alive = _alive;
            _signalBus->Fire(UnlockMusicSignal{[this, alive] {
                if (*alive) {
                    StartOpenCoroutine();
                }
            }});
            return;
        }
    }
    // Nobody to unlock a track: the menu opens at once.
    StartOpenCoroutine();
}

void UISharingMenu::StartOpenCoroutine() {
    if (_coroutineManager) {
        _coroutineManager->StartTask(OpenCoroutine());
    }
}

// Spreads the opening over frames: objects are switched on first, the badge and back key follow a
// frame later, and the page turns a frame after that. The flag is tested after both waits, as the
// scene may end between them.
engine::Task UISharingMenu::OpenCoroutine() {
    const std::shared_ptr<bool> alive = _alive;
    if (_signalBus) {
        _signalBus->Fire<OnSharingZoominSignal>();
    }
    for (engine::ScrollSnap* pager : {_parts.okScrollSnap, _parts.hashtagCopyScrollSnap}) {
        if (pager) {
            pager->GetGameObject()->SetActive(true);
        }
    }
    if (_parts.backgroundImage) {
        _parts.backgroundImage->SetEnabled(true);
    }
    co_await engine::NextFrame{};
    if (!*alive) {
        co_return;
    }
    bool premium = false;
    if (_runtimeGameConfig) {
        premium = _runtimeGameConfig->CheckPremium(_runtimeGameConfig->CurrentImageItem());
    }
    SetPremiumImage(premium);
    if (_backButtonManager) {
        // Stored under _backObject, the key by which the close button triggers this entry and
        // OnClose removes it.
        _backButtonManager->AddAction([this] { OnCloseClick(); }, _backObject.get(), 1);
    }
    co_await engine::NextFrame{};
    if (!*alive) {
        co_return;
    }
    if (_parts.scrollSnap) {
        _parts.scrollSnap->GoToScreen(OpenPage);
    }
    _isOpen = true;
    // The parts fade in once the preview has zoomed in; a screen whose camera does not zoom gets them now.
    bool faded = true;
    // Stays true only if each tweener is present and active, which means the zoom has already
    // started the fade. A single null or inactive one runs the zoom's handler from here.
    for (IUITweener* tween : _parts.canvasTweeners) {
        faded = faded && tween && tween->Active();
    }
    if (!faded) {
        OnPreviewZoomingFinish();
    }
    engine::Log::Info("[UISharingMenu] open " + std::to_string(static_cast<int>(_currentStatus)));
    if (DebugModeManager::isDebugBuild()) {
        StartTask(ReportButtons());
    }
}

// In debug mode, where each shown button of the open menu lies in window pixels (origin top left), once
// the menu has come to rest: what a desktop test needs to press them.
engine::Task UISharingMenu::ReportButtons() {
    const std::shared_ptr<bool> alive = _alive;
    co_await engine::WaitForSeconds{1.0f};
    // The menu may have been closed during the second's wait; positions of a closed page would be
    // of no use.
    if (!*alive || !_isOpen) {
        co_return;
    }
    const float height = static_cast<float>(engine::Screen::height());
    const std::vector<std::pair<const char*, engine::Button*>> buttons = {
        {"continue", _parts.continueButton},
        {"continue_mini", _parts.continueMiniButton},
        {"restart", _parts.restartButton},
        {"restart_colored", _parts.restartColoredButton},
        {"gallery", _parts.goToGalleryButton},
        {"next", _parts.nextMiniButton},
        {"close_tutorial", _parts.closeTutorialButton},
        {"close", _parts.closeButton},
        {"save", _parts.saveImageButton.Button.Get()},
        {"share", _parts.nativeShareButton.Button.Get()},
        {"video", _parts.videoShareButton.Button.Get()},
        {"hashtag", _parts.sharingTextWithTagButton},
        {"delete_watermark", _parts.watermark ? _parts.watermark->deleteButton() : nullptr},
    };
    for (const auto& [name, button] : buttons) {
        auto* rect = button ? dynamic_cast<engine::RectTransform*>(button->GetTransform()) : nullptr;
        // Skips absent buttons and those hidden by themselves or by a parent.
        if (!rect || !button->GetGameObject()->activeInHierarchy()) {
            continue;
        }
        const engine::Vector2 centre = rect->worldRect().center();
        // The interface counts y from the bottom and the log from the top: in a window 1920 high,
        // a centre at y 300 is logged as 1620.
        engine::Log::Info(std::string("[UISharingMenu] button ") + name + " window " +
                          std::to_string(std::lround(centre.x)) + " " +
                          std::to_string(std::lround(height - centre.y)));
    }
}

void UISharingMenu::SetPremiumImage(bool premium) {
    engine::GameObject* badge = _parts.premiumImage;
    // The tweeners are set only when the badge changes, so a repeated call with the same value
    // does nothing.
    if (!badge || badge->activeSelf() == premium) {
        return;
    }
    badge->SetActive(premium);
    for (IUITweener* tween : _parts.premiumColorTweeners) {
        if (tween) {
            tween->OnTween(premium ? 1.0f : 0.0f);
        }
    }
}

void UISharingMenu::OnPreviewZoomingFinish() {
    // The zoom may end after the menu was closed or a restart begun; the parts must not fade in
    // then.
    if (!_hasClose) {
        return;
    }
    if (_parts.watermark) {
        // A taller screen gets a higher watermark. At 1080 x 1920 the aspect is 0.5625 and y is
        // 320 - 380 x 0.5625 = 106.25, or 66.25 in the tutorial; at 1536 x 2048 it is 35, or 20 in
        // the tutorial. The height is kept at 1 or more to avoid dividing by zero.
        const float aspect = static_cast<float>(engine::Screen::width()) /
                             static_cast<float>(std::max(1, engine::Screen::height()));
        float y = engine::Mathf::Lerp(320.0f, -60.0f, aspect);
        if (TutorialRunning()) {
            y -= DisplayInfo::Check34Screen() ? 15.0f : 40.0f;
        }
        _parts.watermark->SetPosition({0.0f, y});
    }
    for (IUITweener* tween : _parts.canvasTweeners) {
        if (tween) {
            tween->Play(true, _coroutineManager);
        }
    }
    // The video button's own motion starts only if SetStatus left the button shown.
    if (_parts.videoShareButton.Active()) {
        for (IUITweener* tween : {_parts.videoSharingRotateTweener, _parts.videoSharingScaleTweener}) {
            if (tween) {
                tween->Play(true, _coroutineManager);
            }
        }
    }
}

void UISharingMenu::OnPreviewZoomoutFinish() {
    for (IUITweener* tween : {_parts.videoSharingRotateTweener, _parts.videoSharingScaleTweener}) {
        if (tween) {
            tween->Stop(true);
        }
    }
}

// --- Status ---

bool UISharingMenu::canShowFinishAnimation() const {
    // The animation belongs to a picture just finished in the colouring scene; the remote switch
    // and green mode each turn it off.
    if (!_gameScene || _currentStatus != Status::FinishColoring) {
        return false;
    }
    const bool disabled = _gameConfig && _gameConfig->GetRemoteConfigBooleanValue(
                                             GameEnums::RemoteConfigs::disable_finish_animation, false);
    const bool green = _runtimeGameConfig && _runtimeGameConfig->Settings().GreenMode();
    return !disabled && !green;
}

bool UISharingMenu::canRecordVideo() const {
    // What is recorded is the finish animation, so without it there is no video; the tutorial goes
    // without one too.
    if (!canShowFinishAnimation() || TutorialRunning()) {
        return false;
    }
    if (_gameConfig &&
        _gameConfig->GetRemoteConfigBooleanValue(GameEnums::RemoteConfigs::disable_video_record, false)) {
        return false;
    }
    // Below API level 23 the platform's recorder is missing; a platform without levels (0) has its own.
    const int sdk = GameConfig::GetSdk();
    return sdk == 0 || sdk > 22;
}

void UISharingMenu::SetStatus(Status status) {
    _currentStatus = status;
    // An id found for an earlier status must not survive: CheckNextImage fills it again only for
    // layouts that ask for it.
    _nextImageId.clear();
    if (engine::Button* video = _parts.videoShareButton.Button.Get()) {
        const bool shown = canRecordVideo();
        video->GetGameObject()->SetActive(shown);
        if (shown) {
            _parts.videoShareButton.SetActive(true);
        }
    }
    const bool wide = DisplayInfo::Check34Screen();
    const bool tutorial = TutorialRunning();
    SharingLayout layout = SharingLayout::For(status, wide, tutorial, false);
    if (layout.checksNextImage) {
        // Shown only if there is a picture to go to. The layout cannot know that, so its answer is
        // filled in here before the buttons are set.
        layout.nextMini = CheckNextImage();
    }
    auto apply = [](engine::Component* button, const std::optional<bool>& shown) {
        // Three cases: true shows the button, false hides it, and an empty value leaves it as it
        // was.
        if (shown) {
            SetShown(button, *shown);
        }
    };
    apply(_parts.continueButton, layout.continueButton);
    apply(_parts.continueMiniButton, layout.continueMini);
    apply(_parts.restartButton, layout.restart);
    apply(_parts.restartColoredButton, layout.restartColored);
    apply(_parts.goToGalleryButton, layout.goToGallery);
    apply(_parts.nextMiniButton, layout.nextMini);
    apply(_parts.closeButton, layout.close);
    if (layout.confirmPager && _parts.restartConfirmScrollSnap) {
        // The pager's parent is switched, not the pager, so whatever surrounds it goes along.
        if (engine::Transform* parent = _parts.restartConfirmScrollSnap->GetTransform()->parent()) {
            parent->GetGameObject()->SetActive(*layout.confirmPager);
        }
    }
    if (const char* key = TitleKey(status); key && _parts.titleText) {
        _parts.titleText->SetText(LocalizationManager::GetValue(std::string_view(key)));
    }
    if (_parts.gridRect) {
        engine::LayoutRebuilder::MarkLayoutForRebuild(_parts.gridRect);
    }
}

bool UISharingMenu::CheckNextImage() {
    if (!_runtimeGameConfig) {
        return false;
    }
    const bool tutorial = TutorialRunning();
    // During the tutorial premium and hard pictures are passed over as well; hidden ones are
    // passed over in both cases. An empty id means no candidate is left.
    _nextImageId =
        NextImageFinder::GetNextImage(*_runtimeGameConfig, RuntimeGameConfig::ImageItemKey,
                                      {.skipPremium = tutorial, .skipHard = tutorial, .skipHidden = true});
    return !_nextImageId.empty();
}

// --- Buttons ---

void UISharingMenu::OnContinueClick() {
    PlayButtonSound();
    AnalyticsManager::LogGameContinue(RuntimeGameConfig::CategoryItemKey, RuntimeGameConfig::ImageItemKey,
                                      _runtimeGameConfig && _runtimeGameConfig->HardMode());
    if (_currentStatus == Status::AlreadyStarted && _signalBus) {
        _signalBus->Fire(ContinueColoringImageSignal{true});
    }
    // Only the colouring scene closes the menu here; elsewhere the signal alone is sent.
    if (_gameScene) {
        Close(true);
    }
}

void UISharingMenu::OnRestartClick() {
    PlayButtonSound();
    ImageModel* image = _runtimeGameConfig ? _runtimeGameConfig->CurrentImageItem() : nullptr;
    // A picture that counts as premium goes through the offer first, and the restart then happens
    // only if the offer calls back. Without an offer service the restart goes ahead.
    if (image && _runtimeGameConfig->CheckPremium(image) && _premiumImageBanner) {
        const std::shared_ptr<bool> alive = _alive;
        _premiumImageBanner->OpenBanner(RuntimeGameConfig::ImageItemKey, image, false,
                                        [this, alive] {
                                            if (*alive) {
                                                RestartNow();
                                            }
                                        },
                                        {});
        return;
    }
    RestartNow();
}

void UISharingMenu::RestartNow() {
    // Lowered before the signals go out, so that a zoom ending in the meantime does not fade the
    // menu's parts in again.
    _hasClose = false;
    if (_signalBus) {
        _signalBus->Fire(ContinueColoringImageSignal{false});
    }
    if (_gameScene) {
        Close(true);
    }
    AnalyticsManager::LogRestart(RuntimeGameConfig::ImageItemKey);
}

void UISharingMenu::OnRestartAdvClick() {
    PlayButtonSound();
    for (engine::ScrollSnap* pager :
         {_parts.restartConfirmScrollSnap, _parts.okScrollSnap, _parts.hashtagCopyScrollSnap}) {
        if (pager) {
            pager->GoToScreen(0);
        }
    }
    if (_backButtonManager) {
        // A key of its own keeps this entry apart from the menu's, so the back key can leave the
        // confirmation without closing the menu.
        _backButtonManager->AddAction([this] { OnRestartAdvNonConfirmClick(false); },
                                      _backConfirmObject.get(), 1);
    }
}

void UISharingMenu::OnRestartAdvConfirmClick() {
    const std::shared_ptr<bool> alive = _alive;
    // The confirmed restart, run after the ad or at once without ads. The confirmation is put away
    // first; then the colouring scene cancels the recording, saves and restarts, while the other
    // scene has neither to deal with and restarts directly.
    auto continuation = [this, alive] {
        if (!*alive) {
            return;
        }
        OnRestartAdvNonConfirmClick(true);
        if (!_gameScene) {
            OnRestartClick();
            return;
        }
        CancelVideoRecord([this, alive] {
            if (*alive) {
                SaveAndRestart();
            }
        });
    };
    if (_adsManager) {
        _adsManager->PlayAd(GameEnums::BannerPlacements::premium_image, continuation,
                            GameEnums::InterPlacements::game_start);
    } else {
        continuation();
    }
}

void UISharingMenu::OnRestartAdvNonConfirmClick(bool removeAction) {
    for (engine::ScrollSnap* pager : {_parts.restartConfirmScrollSnap, _parts.okScrollSnap}) {
        if (pager) {
            pager->GoToScreen(1);
        }
    }
    // False is how the back-key entry itself calls in; the entry is then left to
    // BackButtonManager.
    if (removeAction) {
        if (_backButtonManager) {
            _backButtonManager->RemoveAction(_backConfirmObject.get());
        }
    } else {
        PlayButtonSound();
    }
}

void UISharingMenu::SaveAndRestart() {
    const std::shared_ptr<bool> alive = _alive;
    auto restart = [this, alive] {
        if (*alive) {
            OnRestartClick();
        }
    };
    // The restart has to wait for the save, which calls back when it is done. With no subscriber
    // nobody would call back, so it runs directly.
    if (_signalBus && _signalBus->SubscriberCount<SaveDataSignal>() > 0) {
        _signalBus->Fire(SaveDataSignal{restart, true});
    } else {
        restart();
    }
}

void UISharingMenu::OnGoToGalleryClick() {
    PlayButtonSound();
    if (!_gameScene) {
        Close(true);
        return;
    }
    const std::shared_ptr<bool> alive = _alive;
    // A running recording is ended before the scene is left; the rest follows in its callback.
    CancelVideoRecord([this, alive] {
        if (*alive) {
            OnGoToGallery();
        }
    });
}

void UISharingMenu::OnGoToGallery() {
    if (!_signalBus) {
        return;
    }
    engine::SignalBus* bus = _signalBus;
    // Captures the bus and not the menu, so leaving the viewer does not depend on the menu still
    // being there when the save calls back.
    auto leave = [bus] {
        bus->Fire<EndViewerSignal>();
    };
    if (bus->SubscriberCount<SaveDataSignal>() > 0) {
        bus->Fire(SaveDataSignal{leave, true});
    } else {
        leave();
    }
}

void UISharingMenu::OnCloseTutorialClick() {
    const std::size_t pictures = _runtimeGameConfig ? _runtimeGameConfig->Images().Images.Count() : 0;
    // With exactly one picture the way out is not the gallery but a fresh start from the
    // Initialize scene, which is tried only with a connection; without one a message is shown and
    // the menu stays.
    if (pictures != 1) {
        OnGoToGalleryClick();
        return;
    }
    if (InternetManager::CheckInternetConnection()) {
        if (_sceneLoader) {
            _sceneLoader->LoadScene(GameEnums::Scenes::Initialize);
        }
    } else if (_nativePopupManager) {
        _nativePopupManager->ShowPopup(GameEnums::LocalizationKey::error_message_title,
                                       GameEnums::LocalizationKey::error_message_cantload,
                                       GameEnums::LocalizationKey::Ok, {});
    }
}

void UISharingMenu::OnNextImageClick() {
    PlayButtonSound();
    const std::shared_ptr<bool> alive = _alive;
    // Copied now, because SetStatus may clear the member before the recording has been cancelled.
    const std::string id = _nextImageId;
    CancelVideoRecord([this, alive, id] {
        if (*alive) {
            LoadNextImage(id);
        }
    });
}

void UISharingMenu::LoadNextImage(const std::string& id) {
    if (id.empty()) {
        return;
    }
    // Only the colouring scene has progress to save before going on.
    if (!_gameScene) {
        CheckPremiumAndLoadNextImage(id);
        return;
    }
    const std::shared_ptr<bool> alive = _alive;
    auto next = [this, alive, id] {
        if (*alive) {
            CheckPremiumAndLoadNextImage(id);
        }
    };
    if (_signalBus && _signalBus->SubscriberCount<SaveDataSignal>() > 0) {
        _signalBus->Fire(SaveDataSignal{next, true});
    } else {
        next();
    }
}

void UISharingMenu::CheckPremiumAndLoadNextImage(const std::string& id) {
    ImageModel* image = _runtimeGameConfig ? _runtimeGameConfig->Images().GetImage(id) : nullptr;
    // The offer's callback loads with skipAds true, so a picture reached through the offer is not
    // preceded by an ad as well. An unknown id gives a null image and skips the offer; the search
    // in LoadNextImage then decides.
    if (image && _runtimeGameConfig->CheckPremium(image) && _premiumImageBanner) {
        const std::shared_ptr<bool> alive = _alive;
        _premiumImageBanner->OpenBanner(id, image, false,
                                        [this, alive, id] {
                                            if (*alive) {
                                                LoadNextImage(id, true);
                                            }
                                        },
                                        {});
        return;
    }
    LoadNextImage(id, false);
}

void UISharingMenu::LoadNextImage(const std::string& id, bool skipAds) {
    if (!_runtimeGameConfig || !_sceneLoader) {
        return;
    }
    bool found = false;
    // The viewer needs the list the picture is opened from. Categories are searched first, so a
    // picture that is also in a collection opens under its category.
    for (auto& [key, category] : _runtimeGameConfig->Categories().Categories) {
        if (std::find(category.Items.begin(), category.Items.end(), id) != category.Items.end()) {
            RuntimeGameConfig::CategoryItemKey = key;
            RuntimeGameConfig::ViewMode = GameEnums::ImageListMode::Categories;
            found = true;
            break;
        }
    }
    if (!found) {
        for (auto& [key, collection] : _runtimeGameConfig->Collections().Collections) {
            if (std::find(collection.Items.begin(), collection.Items.end(), id) != collection.Items.end()) {
                RuntimeGameConfig::CategoryItemKey = key;
                RuntimeGameConfig::ViewMode = GameEnums::ImageListMode::Collections;
                found = true;
                break;
            }
        }
    }
    // In no list: nothing has been changed yet, and the menu stays as it is.
    if (!found) {
        return;
    }
    AnalyticsManager::LogNextImageOpened(id);
    // Ads begin with the third picture in progress: a count of 2 loads without one, 3 with one,
    // unless skipAds is set.
    const bool ads = !skipAds && _runtimeGameConfig->ProgressImagesGlobal().Images.Count() > 2;
    _sceneLoader->LoadViewer(id, ads, false);
}

void UISharingMenu::OnCloseClick() {
    // What closing means depends on the status. In the colouring scene closing a started picture
    // continues it, and closing a finished one during the tutorial ends the tutorial. A premium
    // picture's menu does not react.
    switch (_currentStatus) {
    case Status::AlreadyStarted:
        if (_gameScene) {
            OnContinueClick();
        } else {
            _hasClose = false;
            // False, since this method is itself the back-key entry and OnClose need not remove
            // it.
            Close(false);
        }
        break;
    case Status::FinishColoring:
        if (_gameScene && TutorialRunning()) {
            OnCloseTutorialClick();
        } else {
            _hasClose = false;
            Close(false);
        }
        break;
    case Status::CompleteImage:
        _hasClose = false;
        Close(false);
        break;
    case Status::ShareImage:
        Close(false);
        break;
    case Status::PremiumImage:
        break;
    }
}

// --- Closing ---

bool UISharingMenu::HasClose() const {
    // Tells whether the opening has run to its end; unlike _hasClose it is still false during the
    // replay, the dialogs and the ad.
    return _isOpen;
}

void UISharingMenu::Close(bool removeAction) {
    if (!_isOpen) {
        return;
    }
    // Lowered before the recording is cancelled, so a second press during that wait returns above
    // and OnClose runs once for each opening.
    _isOpen = false;
    const std::shared_ptr<bool> alive = _alive;
    CancelVideoRecord([this, alive, removeAction] {
        if (*alive) {
            OnClose(removeAction);
        }
    });
}

// Undoes the opening: the fades stop, the pager returns to its closed page, the background goes,
// the banner ad comes back and the preview zooms out. Runs from Close after the recording has been
// dealt with.
void UISharingMenu::OnClose(bool removeAction) {
    _addedWatermark = false;
    _hasClose = false;
    for (IUITweener* tween : _parts.canvasTweeners) {
        if (tween) {
            tween->Stop(true);
        }
    }
    if (_parts.scrollSnap) {
        _parts.scrollSnap->GoToScreen(ClosedPage);
    }
    if (_parts.backgroundImage) {
        _parts.backgroundImage->SetEnabled(false);
    }
    if (_adsManager) {
        _adsManager->ShowBanner();
    }
    if (_signalBus) {
        _signalBus->Fire<OnSharingZoomoutSignal>();
    }
    if (_parts.watermark) {
        _parts.watermark->Clear();
    }
    // A borrowed tile texture goes back with the menu; the own capture is taken again next time.
    ReleaseTexture();
    if (removeAction && _backButtonManager) {
        _backButtonManager->RemoveAction(_backObject.get());
    }
    engine::Log::Info("[UISharingMenu] closed");
}

// --- Helpers ---

bool UISharingMenu::TutorialRunning() const {
    // Activate is asked only in the colouring scene, where there is a manager; elsewhere no
    // tutorial counts as running.
    return _tutorialManager != nullptr && TutorialManager::Activate();
}

void UISharingMenu::PlayButtonSound() const {
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
}

void UISharingMenu::SetShown(engine::Component* component, bool shown) {
    // Parts left unset are passed over, so callers need not test them.
    if (component) {
        component->GetGameObject()->SetActive(shown);
    }
}

// Unlike SetShown this keeps the button in its place: with false it takes no presses and its image
// fades to alpha 0.3, with true both come back. The image's other colour channels are kept.
void UISharingMenu::ShowRestart(bool shown) {
    if (engine::Button* restart = _parts.restartButton) {
        if (engine::Graphic* graphic = restart->targetGraphic()) {
            graphic->SetRaycastTarget(shown);
        }
    }
    if (engine::Image* image = _parts.restartButtonImage) {
        engine::Color colour = image->color();
        colour.a = shown ? 1.0f : GreyedAlpha;
        image->SetColor(colour);
    }
}
