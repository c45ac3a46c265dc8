#include "colouring/capture/ScreenCaptureManager.h"
#include "colouring/capture/ScreenshotCamera.h"
#include "colouring/capture/TextureScaler.h"
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/PictureLooks.h"
#include "core/config/GameConfig.h"
#include "core/files/FileManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/di/SignalBus.h"
#include "engine/tasks/Awaitables.h"

// Saving the progress record (debounced after fills, at once on completion and when the screen is
// left) and the thumbnails of the picture.

namespace {

engine::TextureFormat CaptureFormat(const std::string& name) {
    // The capture renders RGBA; formats with alpha keep it, the others drop it.
    return name.find("RGBA") != std::string::npos ? engine::TextureFormat::RGBA32
                                                  : engine::TextureFormat::RGB24;
}

void DestroyTexture(std::shared_ptr<engine::Texture2D>& texture) {
    if (texture) {
        engine::Object::Destroy(texture.get());
        texture.reset();
    }
}

constexpr float DownscaleFactor = 0.9f;

} // namespace

void AssetImage::RealtimeSaveData(float timeout) {
    // One save pending at a time: later fills are written by it, since it reads the record when it runs.
    if (_updateImageCoroutine.IsRunning()) {
        return;
    }
    _updateImageCoroutine = Run(RealtimeSaveDataCoroutine(timeout));
}

void AssetImage::StopRealtimeSaveData() {
    _updateImageCoroutine.Stop();
    _updateImageCoroutine = {};
}

engine::Task AssetImage::RealtimeSaveDataCoroutine(float timeout) {
    const engine::Ref<AssetImage> self(this);
    if (timeout > 0.0f) {
        // Real seconds: on a slow device the game's capped frame time would hold a fill back from the
        // disk for twice as long or more.
        co_await engine::WaitForSecondsRealtime{timeout};
        if (!self) {
            co_return;
        }
    }
    // A restart chosen since the fill leaves the saved record as it is until the first fill after it.
    if (!_restartImage && _imageProgress && _runtimeGameConfig != nullptr) {
        _runtimeGameConfig->SaveProgressImage(fileName, *_imageProgress);
        _runtimeGameConfig->SaveUserData(true);
        _runtimeGameConfig->SaveProgressImages(true);
    }
    // No thumbnail of a half-replayed picture.
    co_await engine::WaitWhile([this] { return _replayActive; });
    if (!self) {
        co_return;
    }
    if (!_restartImage && (!_imageProgress || !_imageProgress->Completed)) {
        SaveAssetImageData(nullptr, false);
    }
    _updateImageCoroutine = {};
}

void AssetImage::WriteRecordOnLeave() {
    if (_isSymbolUsed && _runtimeGameConfig != nullptr) {
        _runtimeGameConfig->SaveProgressImage(fileName, imageProgress());
    }
}

void AssetImage::SaveAssetImageData(std::function<void()> callback, bool finish) {
    // The captures happen inside this call, so the selection look is off only for them.
    if (_signalBus != nullptr) {
        _signalBus->Fire(ChangeSelect{false});
    }
    if (_isSymbolUsed) {
        SaveScreenshotImage(finish, std::move(callback));
    } else if (callback) {
        callback();
    }
    if (_signalBus != nullptr) {
        _signalBus->Fire(ChangeSelect{true});
    }
}

void AssetImage::SaveCapture(const std::string& name, std::shared_ptr<engine::Texture2D> texture, bool own,
                             std::function<void()> whenWritten) {
    // The bytes are taken inside the call; a texture the chain still scales from is not ours to end.
    const engine::Texture2D* pixels = texture.get();
    if (!own) {
        texture.reset();
    }
    _fileManager->SaveScreenshot(
        name, pixels,
        [texture, whenWritten = std::move(whenWritten)](const std::optional<std::string>&) mutable {
            DestroyTexture(texture);
            if (whenWritten) {
                whenWritten();
            }
        });
}

void AssetImage::SaveScreenshotImage(bool finish, std::function<void()> callback) {
    auto done = [callback = std::move(callback)] {
        if (callback) {
            callback();
        }
    };
    const ImageModel* model =
        _runtimeGameConfig != nullptr ? _runtimeGameConfig->CurrentImageItem() : nullptr;
    if (model == nullptr || _fileManager == nullptr || _screenCaptureManager == nullptr) {
        done();
        return;
    }
    const GameConfig& config = _gameConfig != nullptr ? *_gameConfig : PictureLooks::Config();
    const bool medium =
        config.GetDevicePower() == GameEnums::DevicePower::MEDIUM && !model->MediumImage.empty();
    const bool mini = !model->MiniImage.empty();
    const engine::TextureFormat format = CaptureFormat(config.GetScreenshotsImageFormat(true));
    engine::Camera* camera = _screenshotCamera ? _screenshotCamera->Camera.Get() : nullptr;
    auto capture = [&](std::span<const int> resolution) {
        return _screenCaptureManager->OnScreenCaptureFromCamera(resolution, format, camera, false);
    };
    auto downscale = [](std::shared_ptr<engine::Texture2D>& texture, const std::vector<int>& resolution) {
        std::shared_ptr<engine::Texture2D> scaled;
        if (texture && resolution.size() >= 2) {
            scaled = TextureScaler::ResizeTexture(texture.get(), resolution[0], resolution[1],
                                                  TextureScaler::ImageFilterMode::Average, DownscaleFactor);
        }
        DestroyTexture(texture);
        texture = std::move(scaled);
    };

    const std::array<int, 2> full = GameConfig::UserScreenshotsResolution();
    std::shared_ptr<engine::Texture2D> texture = capture(full);
    if (!medium && !mini) {
        SaveCapture(model->Image, texture, true, done);
        return;
    }
    SaveCapture(model->Image, texture, false, nullptr);

    if (finish) {
        // The screen is about to be left: the smaller images come from the full one.
        if (medium) {
            downscale(texture, config.MediumScreenshotsResolution);
            if (!mini) {
                if (!texture) {
                    done();
                } else {
                    SaveCapture(model->MediumImage, texture, true, done);
                }
                return;
            }
            SaveCapture(model->MediumImage, texture, false, nullptr);
        }
        downscale(texture, config.MiniScreenshotsResolution);
        if (!texture) {
            done();
        } else {
            SaveCapture(model->MiniImage, texture, true, done);
        }
        return;
    }

    DestroyTexture(texture);
    if (medium) {
        SaveCapture(model->MediumImage, capture(config.MediumScreenshotsResolution), true,
                    mini ? std::function<void()>() : std::function<void()>(done));
    }
    if (mini) {
        SaveCapture(model->MiniImage, capture(config.MiniScreenshotsResolution), true, done);
    }
}
