// The recorder over a camera of its own: the sweep of old videos, stopping when idle, a recording that
// nobody claims, and one whose recorder has gone before the file arrives.
#include "colouring/capture/ScreenCaptureManager.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/platform/Application.h"
#include "engine/platform/WorkerPool.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "gallery/sharing/VideoCamera.h"
#include "gallery/sharing/VideoRecorder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Gives each test its own temporary folder as the persistent data path, so the .mp4 files found
// there can only come from that test. The container hands the recorder its three collaborators as
// plain pointers to objects the fixture or the scene holds.
class VideoRecorderTest : public ::testing::Test {
protected:
    VideoRecorderTest() {
        std::string pattern = (fs::temp_directory_path() / "recorder-test-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, which is why the pattern has to be
        // a mutable string.
        folder = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
        engine::Application::SetPersistentDataPath(folder.string());
        runner = engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
        auto* cameraObject = engine::GameObject::Create("VideoCamera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetEnabled(false);
        videoCamera = cameraObject->AddComponent<VideoCamera>();
        videoCamera->Camera = camera;
        container.Bind<CoroutineManager>().FromInstance(runner);
        container.Bind<ScreenCaptureManager>().FromInstance(&capture);
        container.Bind<VideoCamera>().FromInstance(videoCamera);
    }
    ~VideoRecorderTest() override {
        // Pending worker jobs may still touch files in the folder, so they must finish before it
        // is removed. The error code overload keeps a failed clean-up from throwing out of the
        // destructor.
        engine::WorkerPool::Shared().WaitIdle();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Looks at the top level only, since directory_iterator does not descend: a video in a
    // subfolder is not counted.
    std::vector<fs::path> Videos() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".mp4") {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    engine::testing::EngineHarness harness;
    fs::path folder;
    engine::Container container;
    ScreenCaptureManager capture;
    CoroutineManager* runner = nullptr;
    VideoCamera* videoCamera = nullptr;
};

} // namespace

TEST_F(VideoRecorderTest, TheSweepDeletesTheOldVideosOfTheFolderOnly) {
    fs::create_directories(folder / "sub");
    for (const fs::path& file :
         {folder / "a.mp4", folder / "b.mp4", folder / "sub" / "c.mp4", folder / "d.png"}) {
        std::ofstream(file) << "x";
    }
    VideoRecorder recorder;
    recorder.Construct(container);
    recorder.Initialize();
    // The sweep finishes asynchronously, so frames are run until it reports done; checking the
    // folder straight after Initialize could still find the old videos.
    ASSERT_TRUE(harness.RunUntil([&] { return recorder.sweep().IsDone(); }, 1000));
    EXPECT_TRUE(Videos().empty());
    EXPECT_TRUE(fs::exists(folder / "sub" / "c.mp4"));
    EXPECT_TRUE(fs::exists(folder / "d.png"));
}

TEST_F(VideoRecorderTest, StoppingIdleAnswersAtOnceAndAnUnclaimedFileIsDeleted) {
    VideoRecorder recorder;
    recorder.Construct(container);
    // The outer optional tells whether the callback ran at all, the inner one whether it was given
    // a path. No frame runs before the check, so the answer has to come from inside StopRecording.
    std::optional<std::optional<std::string>> answer;
    recorder.StopRecording([&](std::optional<std::string> path) { answer = path; });
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());

    bool begun = false;
    ASSERT_TRUE(recorder.StartRecording({64, 64}, false, [&] { begun = true; }));
    EXPECT_FALSE(recorder.StartRecording({64, 64}, false, {})) << "one recording at a time";
    harness.RunFrames(12);
    EXPECT_TRUE(begun);
    EXPECT_GT(recorder.recordedFrames(), 5);
    // The file already exists while the recording is still running, so the later empty folder
    // proves a deletion and not a file that was never written.
    ASSERT_EQ(Videos().size(), 1u);
    // An empty callback means no one takes over the file. Both the frames and the wait for the
    // workers are needed before the folder is checked.
    recorder.StopRecording({});
    EXPECT_FALSE(videoCamera->Camera->enabled());
    harness.RunFrames(3);
    engine::WorkerPool::Shared().WaitIdle();
    EXPECT_TRUE(Videos().empty()) << "nobody claimed the file";
}

TEST_F(VideoRecorderTest, AFileForARecorderThatHasGoneIsDroppedSafely) {
    // Declared outside the inner scope because the callback holds a reference to it and must not
    // outlive it.
    bool called = false;
    {
        VideoRecorder recorder;
        recorder.Construct(container);
        ASSERT_TRUE(recorder.StartRecording({64, 64}, false, {}));
        harness.RunFrames(4);
        // The recorder is destroyed at the closing brace, with no frame run since this call, so
        // its callback is still pending at that point.
        recorder.StopRecording([&](std::optional<std::string>) { called = true; });
    }
    // The delivery was due a frame after the stop; the recorder (its scene) is gone by then.
    harness.RunFrames(3);
    engine::WorkerPool::Shared().WaitIdle();
    EXPECT_FALSE(called);
    EXPECT_TRUE(Videos().empty());
}
