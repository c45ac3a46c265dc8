/*
 * Turns the picture into PNG bytes, stamping or removing the watermark on the way, and passes the
 * written file to the device gallery or the share sheet. Both image exports share one path:
 * texture() finds or captures the picture, GetPngTexture stamps it, GetPngBytes encodes it and
 * SaveImage writes it. _overwrite tells whether the menu owns the texture, and _addedWatermark
 * whether its pixels carry the mark now. Answers can arrive after the menu has gone, so callbacks
 * that use the menu, and the page coroutines, test a copy of _alive first.
 */
#include "ads_analytics/AdsManager.h"
#include "ads_analytics/AnalyticsManager.h"
#include "colouring/camera/ViewerCameraManager.h"
#include "colouring/capture/ScreenCaptureManager.h"
#include "colouring/capture/ScreenshotCamera.h"
#include "colouring/signals/ViewerSignals.h"
#include "core/config/GameConfig.h"
#include "core/files/FileManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Clipboard.h"
#include "engine/render/Texture2D.h"
#include "engine/services/GalleryService.h"
#include "engine/tasks/Awaitables.h"
#include "gallery/NativePopupManager.h"
#include "gallery/sharing/ShareWrapper.h"
#include "gallery/sharing/UISharingMenu.h"
#include "gallery/sharing/VideoRecorder.h"
#include "gallery/sound/AudioManager.h"

// The result menu's export side: the capture, the watermark, the PNG, the gallery and the share sheet,
// the confirmation pages and the replay video.

namespace {

constexpr float CaptureZoomCoef = 5.0f;
constexpr float GreyedAlpha = 0.3f;

} // namespace

// --- The picture ---

engine::Texture2D* UISharingMenu::texture() {
    // Captures on first use, and only while _overwrite says the menu owns its picture. A borrowed
    // texture that has been released gives null here, not a new capture.
    if (!_texture && _overwrite) {
        CreateScreenCapture();
    }
    return _texture.get();
}

void UISharingMenu::CreateScreenCapture() {
    ReleaseTexture();
    if (!_screenCaptureManager || !_screenshotCamera || !_screenshotCamera->Camera.Get()) {
        return;
    }
    // The capture is taken between two zoom signals, 5.0 before it and the normal value after it.
    if (_signalBus) {
        _signalBus->Fire(CameraZoomSignal{CaptureZoomCoef});
    }
    const std::array<int, 2> size = GameConfig::UserScreenshotsResolution();
    const engine::TextureFormat format =
        FileManager::TextureFormatByName(_gameConfig ? _gameConfig->GetScreenshotsImageFormat(true) : "RGB24")
            .value_or(engine::TextureFormat::RGB24);
    std::shared_ptr<engine::Texture2D> capture = _screenCaptureManager->OnScreenCaptureFromCamera(
        size[0], size[1], format, _screenshotCamera->Camera.Get(), false);
    // Sent before the null check, so the zoom is put back even when the capture failed. Without a
    // zoom object the value is 1.0.
    if (_signalBus) {
        _signalBus->Fire(CameraZoomSignal{_pithZoom ? _pithZoom->ZoomCoef() : 1.0f});
    }
    if (!capture) {
        return;
    }
    capture->Apply();
    CheckPremium();
    _texture = std::move(capture);
    _overwrite = true;
}

void UISharingMenu::SetTexture(std::shared_ptr<engine::Texture2D> texture, bool overwrite) {
    // The flag settles who destroys the texture: true leaves that to ReleaseTexture, false marks
    // it as borrowed. The new picture counts as unstamped, whatever the old one carried.
    CheckPremium();
    _texture = std::move(texture);
    _overwrite = overwrite;
    _addedWatermark = false;
}

void UISharingMenu::ReleaseTexture() {
    if (_texture) {
        if (_addedWatermark && !_overwrite && _parts.watermark) {
            // A borrowed tile texture goes back without the watermark.
            _parts.watermark->DeleteWatermark(*_texture);
        }
        // Only an owned capture is destroyed; for a borrowed texture the menu just drops its
        // share. _overwrite keeps its value, so after an owned capture the next texture() call
        // takes a new one.
        if (_overwrite) {
            engine::Object::Destroy(_texture.get());
        }
    }
    _texture.reset();
    _addedWatermark = false;
    if (_parts.watermark) {
        _parts.watermark->Clear();
    }
}

void UISharingMenu::CheckPremium() {
    if (_parts.watermark && !_fromRevard) {
        _parts.watermark->Show();
    }
}

engine::Texture2D* UISharingMenu::GetPngTexture() {
    engine::Texture2D* picture = texture();
    if (!picture || !picture->IsAlive() || _fromRevard) {
        return picture;
    }
    // An owned capture keeps its stamp between exports, so a second save must not blend the mark
    // in again. A borrowed texture is not covered here, because GetPngBytes takes its stamp off
    // after encoding.
    if (_overwrite && _addedWatermark) {
        return picture;
    }
    UIWatermarkElement* element = _parts.watermark;
    if (element && element->watermarkTexture()) {
        _addedWatermark = element->AddWatermark(*picture, *element->watermarkTexture());
    }
    return picture;
}

std::optional<std::vector<std::uint8_t>> UISharingMenu::GetPngBytes() {
    engine::Texture2D* picture = GetPngTexture();
    // A texture its owner has released is never read.
    if (!picture || !picture->IsAlive()) {
        return std::nullopt;
    }
    if (_removeWatermark && _parts.watermark && _parts.watermark->DeleteWatermark(*picture)) {
        _addedWatermark = false;
    }
    std::vector<std::uint8_t> bytes = picture->EncodeToPNG();
    // The bytes are already made, so this changes only what the owner of a borrowed texture sees.
    // The order for such a texture is stamp, encode, unstamp.
    if (!_overwrite && _parts.watermark && _parts.watermark->DeleteWatermark(*picture)) {
        _addedWatermark = false;
    }
    if (bytes.empty()) {
        return std::nullopt;
    }
    return bytes;
}

void UISharingMenu::SaveImage(std::optional<std::vector<std::uint8_t>> bytes,
                              std::function<void(std::optional<std::string>)> written) {
    // With nothing to write the answer still comes, at once and as nullopt; the callers depend on
    // it to stop their button animation.
    if (!_fileManager || !bytes || bytes->empty()) {
        written(std::nullopt);
        return;
    }
    _fileManager->SaveScreenshot(RuntimeGameConfig::ImageItemKey + ".png", std::move(bytes),
                                 std::move(written));
}

// --- Saving and sharing ---

void UISharingMenu::OnSaveImageClick() {
    engine::Log::Info("//////////////////// OnSaveImageClick");
    PlayButtonSound();
    if (!_parts.saveImageButton.Active()) {
        return;
    }
    AnalyticsManager::LogSharingSaveClick(RuntimeGameConfig::ImageItemKey);
    _parts.saveImageButton.PlayTween(_coroutineManager);
    const std::shared_ptr<bool> alive = _alive;
    SaveToGallery([this, alive] {
        if (*alive) {
            _parts.saveImageButton.StopTweener();
            _parts.saveImageButton.SetActive(true);
        }
    });
}

void UISharingMenu::SaveToGallery(std::function<void()> callback) {
    _hasClose = false;
    const std::shared_ptr<bool> alive = _alive;
    // Copied now because ImageItemKey is global and may name another picture by the time the
    // gallery answers.
    const std::string key = RuntimeGameConfig::ImageItemKey;
    // The confirmation and the success events wait for the gallery's answer: a failed save shows none.
    auto finish = [this, alive, key, callback](bool saved, bool permissionRefused) {
        if (!*alive) {
            return;
        }
        if (saved) {
            if (_coroutineManager) {
                _coroutineManager->StartTask(ShowOkPage());
            }
            AnalyticsManager::LogSharing(key, "gallery");
            AnalyticsManager::LogSharingSaveComplete(key);
        } else if (permissionRefused) {
            OpenSettingsDialog();
        }
        // Runs after success, refusal and failure alike, so the caller can reset its button in
        // each case.
        if (callback) {
            callback();
        }
    };
    // Two answers follow each other: first the file write, then the gallery. A missing or empty
    // path ends the chain with finish(false, false), which opens no settings dialog, since
    // permission was not the cause.
    SaveImage(GetPngBytes(), [this, alive, finish](std::optional<std::string> path) {
        if (!*alive) {
            return;
        }
        engine::Log::Info("[UISharingMenu] exported " + path.value_or(std::string("nothing")));
        _lastExportPath = path.value_or(std::string());
        if (!path || path->empty()) {
            finish(false, false);
            return;
        }
        const std::string file = *path;
        ShareWrapper::SaveIntoGallery(file, "", "", [finish](bool saved) {
            engine::Log::Info(std::string("Saved to gallery: ") + (saved ? "True" : "False"));
            // The permission is looked at only after a failed save. If it is granted, the failure
            // had another cause and refused stays false; otherwise finish opens the settings
            // dialog.
            const bool refused = !saved && engine::GalleryService::Shared().CheckWritePermission() !=
                                               engine::StoragePermission::Granted;
            finish(saved, refused);
        });
    });
}

void UISharingMenu::OnNativeImageSharingClick() {
    PlayButtonSound();
    if (!_parts.nativeShareButton.Active()) {
        return;
    }
    _parts.nativeShareButton.PlayTween(_coroutineManager);
    const std::shared_ptr<bool> alive = _alive;
    const std::string key = RuntimeGameConfig::ImageItemKey;
    // Sharing takes a file path, so the PNG is written first. This route does not go through
    // SaveIntoGallery.
    SaveImage(GetPngBytes(), [this, alive, key](std::optional<std::string> path) {
        if (!*alive) {
            return;
        }
        _lastExportPath = path.value_or(std::string());
        if (path && !path->empty()) {
            ShareWrapper::ShareImage("Share image..",
                                     LocalizationManager::GetValue(std::string_view("SharingSubject")),
                                     LocalizationManager::GetValue(std::string_view("SharingText")), *path);
        }
        AnalyticsManager::LogSharing(key, "native");
        _parts.nativeShareButton.StopTweener();
    });
}

void UISharingMenu::OnDeleteWatermarkClick() {
    const std::shared_ptr<bool> alive = _alive;
    // The reward can come long after the press, when the menu may be gone, hence the token.
    auto reward = [this, alive] {
        if (*alive) {
            SaveWithoutWatermark();
        }
    };
    if (_adsManager) {
        // Without the reward the watermark stays: a cancelled video changes nothing.
        _adsManager->PlayRewardAd(reward, GameEnums::RewardPlacements::watermark, {});
    }
    PlayButtonSound();
}

void UISharingMenu::SaveWithoutWatermark() {
    // Both flags must be up before SaveToGallery, because GetPngBytes depends on them: _fromRevard
    // makes GetPngTexture skip the stamp, and _removeWatermark has any remaining mark taken off.
    // _fromRevard also keeps CheckPremium from showing the element again and makes later
    // recordings start without the mark.
    _removeWatermark = true;
    _fromRevard = true;
    if (_parts.watermark) {
        _parts.watermark->SetImage(false);
        // The capture may carry the watermark already: take its pixels back first.
        if (_texture && _addedWatermark && _parts.watermark->DeleteWatermark(*_texture)) {
            _addedWatermark = false;
        }
    }
    const std::shared_ptr<bool> alive = _alive;
    SaveToGallery([this, alive] {
        if (*alive && _parts.watermark) {
            _parts.watermark->SetImage(false);
        }
    });
}

void UISharingMenu::CheckWritePermission(std::function<void(std::function<void()>)> callback,
                                         std::function<void(bool)> finishCallback) {
    // On a grant, callback receives a continuation and decides when to run it;
    // finishCallback(true) comes only from there. On refusal callback is skipped and
    // finishCallback(false) runs directly. The request is made at most once per call, and only in
    // the ShouldAsk state.
    engine::GalleryService& gallery = engine::GalleryService::Shared();
    engine::StoragePermission permission = gallery.CheckWritePermission();
    if (permission == engine::StoragePermission::ShouldAsk) {
        permission = gallery.RequestWritePermission();
    }
    if (permission == engine::StoragePermission::Granted) {
        if (callback) {
            callback([finishCallback] {
                if (finishCallback) {
                    finishCallback(true);
                }
            });
        }
        return;
    }
    engine::Log::Info("Denied");
    if (finishCallback) {
        finishCallback(false);
    }
}

void UISharingMenu::OpenSettingsDialog() {
    if (!_nativePopupManager) {
        return;
    }
    _nativePopupManager->ShowPopup(GameEnums::LocalizationKey::error_sharing_title,
                                   GameEnums::LocalizationKey::error_sharing_text,
                                   NativePopupManager::KeyButtons{
                                       {GameEnums::LocalizationKey::Ok,
                                        [] {
                                            ShareWrapper::OpenAppSettings();
                                        }},
                                       {GameEnums::LocalizationKey::no_button, {}},
                                   });
}

void UISharingMenu::OnHashtagClick() {
    PlayButtonSound();
    const std::string hashtag = _gameConfig
                                    ? _gameConfig->GetRemoteConfigValue(GameEnums::RemoteConfigs::hashtag, "")
                                    : std::string();
    engine::Clipboard::SetText(hashtag);
    if (_coroutineManager) {
        _coroutineManager->StartTask(ShowHashTagCopyPage());
    }
}

engine::Task UISharingMenu::ShowOkPage() {
    // The local copy keeps the token readable after the menu is destroyed, so the test after each
    // wait is valid. pagerRef does the same for the pager, which can go on its own.
    const std::shared_ptr<bool> alive = _alive;
    engine::ScrollSnap* pager = _parts.okScrollSnap;
    if (!pager) {
        co_return;
    }
    const engine::Ref<engine::ScrollSnap> pagerRef(pager);
    const int previous = pager->CurrentPage();
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (!*alive || !pagerRef) {
        co_return;
    }
    // Starting from page 0, page 2 opens here, the check mark plays 0.8 s later and page 0 returns
    // after 1.8 s in all. If the pager has been moved meanwhile, say to page 1, it is left there.
    pager->GoToScreen(2);
    engine::Log::Info("[UISharingMenu] saved page");
    co_await engine::WaitForSeconds{0.8f};
    if (!*alive || !pagerRef) {
        co_return;
    }
    if (_parts.okCheckImageTweener) {
        _parts.okCheckImageTweener->Play(true, _coroutineManager);
    }
    co_await engine::WaitForSeconds{1.0f};
    if (!*alive || !pagerRef) {
        co_return;
    }
    if (pager->CurrentPage() == 2) {
        pager->GoToScreen(previous);
    }
    if (_parts.okCheckImageTweener) {
        _parts.okCheckImageTweener->Stop(true);
    }
}

// Follows the pattern of ShowOkPage with fixed pages: page 1 opens, and page 0 returns after 1.8 s
// whichever page was showing before.
engine::Task UISharingMenu::ShowHashTagCopyPage() {
    const std::shared_ptr<bool> alive = _alive;
    engine::ScrollSnap* pager = _parts.hashtagCopyScrollSnap;
    if (!pager) {
        co_return;
    }
    const engine::Ref<engine::ScrollSnap> pagerRef(pager);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (!*alive || !pagerRef) {
        co_return;
    }
    pager->GoToScreen(1);
    co_await engine::WaitForSeconds{0.8f};
    if (!*alive || !pagerRef) {
        co_return;
    }
    if (_parts.okCheckImageTweener) {
        _parts.okCheckImageTweener->Play(true, _coroutineManager);
    }
    co_await engine::WaitForSeconds{1.0f};
    if (*alive && pagerRef && pager->CurrentPage() == 1) {
        pager->GoToScreen(0);
    }
}

// --- Video ---

void UISharingMenu::GreyExportControls() {
    _parts.saveImageButton.Hide();
    _parts.nativeShareButton.Hide();
    ShowRestart(false);
    _parts.videoShareButton.PlayTween(_coroutineManager);
    if (_parts.watermark) {
        _parts.watermark->Hide();
    }
}

void UISharingMenu::RestoreExportControls() {
    _parts.saveImageButton.Show();
    _parts.nativeShareButton.Show();
    // Goes through CheckPremium, not a plain Show, so the watermark does not reappear once the
    // reward is earned.
    CheckPremium();
    ShowRestart(true);
    _parts.videoShareButton.StopTweener();
}

void UISharingMenu::OnVideoShareButtonClick() {
    // One recording at a time: presses while one runs are ignored.
    if (_currentVideoRecord) {
        return;
    }
    PlayButtonSound();
    for (IUITweener* tween : {_parts.videoSharingRotateTweener, _parts.videoSharingScaleTweener}) {
        if (tween) {
            tween->Stop(true);
        }
    }
    // Raised before StartRecording, so further presses are ignored from here on and the controls
    // are already grey when the replay starts.
    SetCurrentVideoRecord(true);
    engine::SignalBus* bus = _signalBus;
    // Holds the bus and not the menu, since the recorder calls it from its own coroutine a frame
    // later.
    auto replay = [bus] {
        if (bus) {
            bus->Fire(ColoringReplayPlaySignal{false});
        }
    };
    if (!_videoRecorder || !_videoRecorder->StartRecording(_videoResolution, !_fromRevard, replay)) {
        // No recorder: the replay plays on screen only.
        SetCurrentVideoRecord(false);
        // Lowering the flag has just shown the controls again, so they are greyed a second time
        // before the replay plays.
        GreyExportControls();
        replay();
    }
}

void UISharingMenu::SetCurrentVideoRecord(bool value) {
    _currentVideoRecord = value;
    if (value) {
        GreyExportControls();
    } else {
        _parts.saveImageButton.Show();
        _parts.nativeShareButton.Show();
        ShowRestart(true);
        _parts.videoShareButton.StopTweener();
    }
}

void UISharingMenu::OnVideoRecorded(std::optional<std::string> path) {
    // Comes before the path is checked, so a recording that gave no file also hands the controls
    // back.
    SetCurrentVideoRecord(false);
    if (!path) {
        engine::Log::Warning("[UISharingMenu] no video was recorded");
        return;
    }
    engine::Log::Info("[UISharingMenu] video " + *path);
    const std::string file = *path;
    // The share sheet opens only once the gallery has taken the video. The lambda holds the file
    // name and no member, so it needs no token.
    ShareWrapper::SaveIntoGallery(file, "", "", [file](bool saved) {
        engine::Log::Info(std::string("Saved video to gallery: ") + (saved ? "True" : "False"));
        if (saved) {
            ShareWrapper::ShareImage("Share video..",
                                     LocalizationManager::GetValue(std::string_view("SharingSubject")),
                                     LocalizationManager::GetValue(std::string_view("SharingText")), file);
        }
    });
}

void UISharingMenu::CancelVideoRecord(std::function<void()> callback) {
    // With no recording the callback runs at once; otherwise it waits for the recorder's answer
    // and is dropped if the menu goes first.
    if (_currentVideoRecord) {
        StopVideoShare(std::move(callback));
    } else if (callback) {
        callback();
    }
}

void UISharingMenu::StopVideoShare(std::function<void()> callback) {
    if (_signalBus) {
        _signalBus->Fire<ColoringReplayStopSignal>();
    }
    const std::shared_ptr<bool> alive = _alive;
    // The path is ignored, so a cancelled film is neither saved nor shared; its file stays in the
    // folder until a later sweep removes it.
    auto done = [this, alive, callback](std::optional<std::string>) {
        if (!*alive) {
            return;
        }
        SetCurrentVideoRecord(false);
        if (callback) {
            callback();
        }
    };
    if (_videoRecorder) {
        _videoRecorder->StopRecording(done);
    } else {
        done(std::nullopt);
    }
}
