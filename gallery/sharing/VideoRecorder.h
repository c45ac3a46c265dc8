#pragma once

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/platform/WorkerResult.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/video/Mp4Encoder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine {
class Container;
}
class CoroutineManager;
class ScreenCaptureManager;
class VideoCamera;

// Films the video camera into an MP4 file in the persistent folder, one frame at the end of every
// engine frame while recording, at 30 frames a second of target rate. Every start of the colouring
// scene (Initialize) deletes the "*.mp4" files left directly in that folder; a finished file that no
// caller waits for is deleted too. Files are named by the recorder, so it writes and deletes nothing
// outside that folder.
class VideoRecorder : public engine::IInitializable, public engine::IDisposable {
public:
    static constexpr int TargetFrameRate = 30;
    using PathCallback = std::function<void(std::optional<std::string> path)>;

    ~VideoRecorder() override;

    // CoroutineManager, ScreenCaptureManager and VideoCamera, each optional (no camera: no recording).
    void Construct(engine::Container& container);
    void Initialize() override;
    void Dispose() override;

    // False while recording, or without a camera or a task runner. Otherwise the recording starts in
    // this frame and `callback` runs once it has begun.
    bool StartRecording(std::pair<int, int> resolution, bool watermark, std::function<void()> callback);
    // The finished file's path one frame after the file is complete; nullopt at once when nothing
    // records (also when the file could not be written).
    void StopRecording(PathCallback callback);

    bool isRecording() const { return _recording; }
    int recordedFrames() const { return _frames; }

    // The folder videos go to (the persistent data folder).
    static std::string VideoFolder();
    // Deletes every "*.mp4" directly in `folder` (not in subfolders); a failure is logged and the next
    // file is tried. Answers how many were deleted.
    static int DeleteStaleVideos(const std::string& folder);
    // The stale-file sweep started by Initialize.
    const engine::WorkerResult<int>& sweep() const { return _sweep; }

private:
    engine::Task RecordCoroutine(std::pair<int, int> resolution, bool watermark,
                                 std::function<void()> callback);
    void CaptureFrame();
    void VideoCallback(std::optional<std::string> path);
    engine::Task DeliverCoroutine(std::optional<std::string> path, PathCallback callback);
    static void DeleteLater(const std::string& path);

    CoroutineManager* _coroutineManager = nullptr;
    ScreenCaptureManager* _screenCaptureManager = nullptr;
    engine::Ref<VideoCamera> _screenshotCamera;
    PathCallback _currentCallback;
    int _currentFrameRate = 0;
    int _targetFrameRate = TargetFrameRate;
    bool _startRecord = false;
    bool _recording = false;
    std::pair<int, int> _resolution;
    int _frames = 0;
    std::string _path;
    std::unique_ptr<engine::Mp4Encoder> _encoder;
    engine::TaskHandle _recordTask;
    engine::WorkerResult<int> _sweep;
    // Ends with the recorder: a delivery scheduled before it went finds it gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
