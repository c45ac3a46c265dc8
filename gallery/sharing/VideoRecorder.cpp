/*
 * Films a camera into an MP4 file and hands the finished path to whoever stopped the recording.
 * StartRecording launches RecordCoroutine, which opens the encoder, runs the caller's callback a
 * frame later and then calls CaptureFrame at the end of each frame. StopRecording closes the file,
 * and VideoCallback restores the frame rate and the camera before DeliverCoroutine passes the path
 * on. _recording is what ends the capture loop, and _alive lets a suspended coroutine notice that
 * the recorder is gone.
 */
#include "gallery/sharing/VideoRecorder.h"

#include "colouring/capture/ScreenCaptureManager.h"
#include "core/debug/DebugManager.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/platform/Application.h"
#include "engine/platform/WorkerPool.h"
#include "engine/render/Texture2D.h"
#include "engine/tasks/Awaitables.h"
#include "gallery/sharing/VideoCamera.h"
#include "ui_toolkit/offers/WatermarkBlend.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool IsVideoFile(const fs::path& path) {
    // The match is exact and case-sensitive, so "a.mp4" counts and "a.MP4" does not. Both ways of
    // deleting files depend on this test.
    return path.extension() == ".mp4";
}

// A new file name in the folder: the time and a counter, never anything from outside.
std::string NewVideoPath() {
    // Keeps names apart within one millisecond: two calls at stamp 5000 give replay-5000-0.mp4 and
    // replay-5000-1.mp4.
    static std::atomic<int> counter{0};
    const auto stamp = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
    return (fs::path(VideoRecorder::VideoFolder()) /
            ("replay-" + stamp + "-" + std::to_string(counter.fetch_add(1)) + ".mp4"))
        .string();
}

} // namespace

VideoRecorder::~VideoRecorder() {
    *_alive = false;
}

void VideoRecorder::Construct(engine::Container& container) {
    _coroutineManager = container.TryResolve<CoroutineManager>();
    _screenCaptureManager = container.TryResolve<ScreenCaptureManager>();
    _screenshotCamera = container.TryResolve<VideoCamera>();
}

std::string VideoRecorder::VideoFolder() {
    return engine::Application::persistentDataPath();
}

int VideoRecorder::DeleteStaleVideos(const std::string& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return 0;
    }
    int deleted = 0;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        // Kept apart from error, which ends the loop: trouble with one file must not stop the
        // scan.
        std::error_code fileError;
        if (!entry.is_regular_file(fileError) || !IsVideoFile(entry.path())) {
            continue;
        }
        // False without an error means the file was already gone; that is neither counted nor
        // logged.
        if (fs::remove(entry.path(), fileError)) {
            ++deleted;
        } else if (fileError) {
            DebugManager::LogError("[VideoRecorder] cannot delete " + entry.path().string() + ": " +
                                   fileError.message());
        }
    }
    return deleted;
}

void VideoRecorder::Initialize() {
    const std::string folder = VideoFolder();
    // The job gets its own copy of the folder name and calls a static method, so it never touches
    // the recorder from the worker thread.
    _sweep = engine::WorkerPool::Shared().Run([folder] { return DeleteStaleVideos(folder); });
}

void VideoRecorder::Dispose() {
    if (_startRecord) {
        // With an empty callback nobody claims the file, so it is deleted once it is finished.
        StopRecording({});
    }
}

bool VideoRecorder::StartRecording(std::pair<int, int> resolution, bool watermark,
                                   std::function<void()> callback) {
    VideoCamera* camera = _screenshotCamera.Get();
    if (_recording || !camera || !camera->Camera.Get() || !_coroutineManager || !_screenCaptureManager) {
        return false;
    }
    engine::Log::Info("StartRecording");
    _startRecord = true;
    // Read before RecordCoroutine changes it, so VideoCallback can put it back: an application at
    // 60 goes to 30 while filming and then returns to 60.
    _currentFrameRate = engine::Application::targetFrameRate();
    _recordTask = _coroutineManager->StartTask(RecordCoroutine(resolution, watermark, std::move(callback)));
    return true;
}

engine::Task VideoRecorder::RecordCoroutine(std::pair<int, int> resolution, bool watermark,
                                            std::function<void()> callback) {
    const std::shared_ptr<bool> alive = _alive;
    _currentCallback = {};
    VideoCamera* camera = _screenshotCamera.Get();
    camera->SetVideoOrthographicSize(resolution.first, resolution.second, watermark);
    engine::Application::SetTargetFrameRate(_targetFrameRate);
    _resolution = resolution;
    _frames = 0;
    _path = NewVideoPath();
    _encoder = std::make_unique<engine::Mp4Encoder>();
    if (engine::Result<bool> opened =
            _encoder->Open(_path, resolution.first, resolution.second, _targetFrameRate);
        !opened.ok()) {
        engine::Log::Error(opened.error());
        _encoder.reset();
        // Undoes the frame rate and camera changes made above; the caller's callback is not run.
        VideoCallback(std::nullopt);
        co_return;
    }
    // Set only after the encoder has opened, so StopRecording finds nothing to finish after a
    // failed open.
    _recording = true;
    co_await engine::NextFrame{};
    if (!*alive) {
        co_return;
    }
    if (callback) {
        callback();
    }
    while (*alive && _recording) {
        co_await engine::EndOfFrame{};
        // Either can change during the wait: StopRecording clears the flag and resets the encoder.
        if (!*alive || !_recording) {
            co_return;
        }
        CaptureFrame();
    }
}

void VideoRecorder::CaptureFrame() {
    VideoCamera* camera = _screenshotCamera.Get();
    if (!camera || !camera->Camera.Get() || !_encoder) {
        return;
    }
    std::shared_ptr<engine::Texture2D> frame = _screenCaptureManager->OnScreenCaptureFromCamera(
        _resolution.first, _resolution.second, engine::TextureFormat::RGBA32, camera->Camera.Get(), false);
    if (!frame) {
        return;
    }
    // The pixels are read before the texture is destroyed. Each frame makes a new texture, so
    // leaving out the Destroy would pile them up for the length of the film.
    WatermarkBlend::Pixels pixels{frame->width(), frame->height(), frame->GetPixels32()};
    engine::Object::Destroy(frame.get());
    if (const engine::Texture2D* watermark = camera->watermark()) {
        WatermarkBlend::Pixels mark{watermark->width(), watermark->height(), watermark->GetPixels32()};
        WatermarkBlend::Composite(
            pixels, WatermarkBlend::Downscale(mark, WatermarkBlend::MipLevel(mark.width, pixels.width)));
    }
    // A rejected frame is logged and skipped while filming goes on. _frames counts accepted frames
    // only, and StopRecording uses it to decide whether the file is worth keeping.
    if (engine::Result<bool> added = _encoder->AddFrame(pixels.pixels); !added.ok()) {
        engine::Log::Error(added.error());
        return;
    }
    ++_frames;
}

void VideoRecorder::StopRecording(PathCallback callback) {
    engine::Log::Info("StopRecording");
    if (!_recording) {
        if (callback) {
            callback(std::nullopt);
        }
        return;
    }
    _currentCallback = std::move(callback);
    _recording = false;
    std::optional<std::string> path;
    if (_encoder) {
        engine::Result<bool> finished = _encoder->Finish();
        _encoder.reset();
        // A file that closed properly but holds no frame is deleted like a failed one, and the
        // caller gets nullopt. The logged size is rounded down to even numbers, so 721 reads as
        // 720.
        if (finished.ok() && _frames > 0) {
            path = _path;
            engine::Log::Info("[VideoRecorder] wrote " + _path + ": " + std::to_string(_frames) +
                              " frames of " + std::to_string(_resolution.first & ~1) + " x " +
                              std::to_string(_resolution.second & ~1));
        } else {
            if (!finished.ok()) {
                engine::Log::Error(finished.error());
            }
            DeleteLater(_path);
        }
    }
    VideoCallback(std::move(path));
}

void VideoRecorder::VideoCallback(std::optional<std::string> path) {
    _recording = false;
    engine::Application::SetTargetFrameRate(_currentFrameRate);
    if (VideoCamera* camera = _screenshotCamera.Get()) {
        camera->SetDefaultOrthographicSize();
    }
    PathCallback callback = std::move(_currentCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; the
    // callback cannot then be run again for a later recording.
    _currentCallback = {};
    if (_coroutineManager && _coroutineManager->IsAlive()) {
        _coroutineManager->StartTask(DeliverCoroutine(std::move(path), std::move(callback)));
        return;
    }
    // The scene has ended: nobody can take the file any more.
    if (path) {
        DeleteLater(*path);
    }
}

engine::Task VideoRecorder::DeliverCoroutine(std::optional<std::string> path, PathCallback callback) {
    const std::shared_ptr<bool> alive = _alive;
    co_await engine::NextFrame{};
    // If the recorder went during the wait, the callback is dropped and the file deleted.
    // DeleteLater is static, so that call is valid without a recorder.
    if (*alive && callback) {
        callback(std::move(path));
    } else if (path) {
        DeleteLater(*path);
    }
}

void VideoRecorder::DeleteLater(const std::string& path) {
    // Only the recorder's own files, directly in its folder.
    const fs::path file(path);
    // The parent is compared as written: with folder /data, /data/a.mp4 passes and /data/old/a.mp4
    // does not.
    if (!IsVideoFile(file) || file.parent_path() != fs::path(VideoFolder())) {
        return;
    }
    engine::WorkerPool::Shared().Post([file] {
        std::error_code error;
        if (!fs::remove(file, error) && error) {
            DebugManager::LogError("[VideoRecorder] cannot delete " + file.string() + ": " + error.message());
        }
    });
}
