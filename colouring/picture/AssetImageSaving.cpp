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

#include <functional>
#include <memory>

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

// Calls `done` once, after every write it handed a callback to has ended and it was itself released:
// the writes run in parallel on the workers, so the last one started is not always the last to end.
class WritesJoin {
public:
    explicit WritesJoin(std::function<void()> done) : _state(std::make_shared<State>(std::move(done))) {}
    WritesJoin(const WritesJoin&) = delete;
    WritesJoin& operator=(const WritesJoin&) = delete;
    ~WritesJoin() { _state->End(); }

    std::function<void()> Add() {
        ++_state->pending;
        return [state = _state] {
            state->End();
        };
    }

private:
    struct State {
        explicit State(std::function<void()> done) : done(std::move(done)) {}
        void End() {
            if (--pending == 0 && done) {
                std::function<void()> call = std::move(done);
                done = nullptr;
                call();
            }
        }
        // The join's own hold counts as one until it is released.
        int pending = 1;
        std::function<void()> done;
    };
    std::shared_ptr<State> _state;
};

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
    // The callback (leaving the screen, opening the next picture) waits for every image written here.
    WritesJoin writes(std::move(callback));
    const ImageModel* model =
        _runtimeGameConfig != nullptr ? _runtimeGameConfig->CurrentImageItem() : nullptr;
    if (model == nullptr || _fileManager == nullptr || _screenCaptureManager == nullptr) {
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
        SaveCapture(model->Image, texture, true, writes.Add());
        return;
    }
    SaveCapture(model->Image, texture, false, writes.Add());

    if (finish) {
        // The screen is about to be left: the smaller images come from the full one.
        if (medium) {
            downscale(texture, config.MediumScreenshotsResolution);
            if (!texture) {
                return;
            }
            SaveCapture(model->MediumImage, texture, !mini, writes.Add());
            if (!mini) {
                return;
            }
        }
        downscale(texture, config.MiniScreenshotsResolution);
        if (texture) {
            SaveCapture(model->MiniImage, texture, true, writes.Add());
        }
        return;
    }

    DestroyTexture(texture);
    if (medium) {
        SaveCapture(model->MediumImage, capture(config.MediumScreenshotsResolution), true, writes.Add());
    }
    if (mini) {
        SaveCapture(model->MiniImage, capture(config.MiniScreenshotsResolution), true, writes.Add());
    }
}
