// The thumbnail path of a picture: capture from the thumbnail camera, average down with darkening, hand
// the raw pixels to the file manager's screenshot write.
#include "colouring/capture/ScreenCaptureManager.h"
#include "colouring/capture/ScreenshotCamera.h"
#include "colouring/capture/TextureScaler.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigLoader.h"
#include "core/files/FileManager.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Each test gets a fresh temporary folder as its persistent data path, a file manager driven by a
// coroutine runner, and a camera that sees nothing but its grey background.
class ThumbnailPipeline : public ::testing::Test {
protected:
    ThumbnailPipeline() {
        std::string pattern = (fs::temp_directory_path() / "thumbnail-test-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string itself, so it needs a writable
        // buffer, and creates the folder under that unique name.
        root = ::mkdtemp(pattern.data());
        Application::SetPersistentDataPath(root.string());
        gameConfig = GameConfigLoader::LoadFromFolder(fs::path(GAME_SOURCE_DIR) / "resources");

        GameObject* runnerObject = GameObject::Create("coroutines");
        runner = runnerObject->AddComponent<CoroutineManager>();
        files.Use(gameConfig.get(), nullptr, runner, nullptr);

        GameObject* cameraObject = GameObject::Create("thumbnail camera");
        cameraObject->GetTransform()->SetPosition(Vector3(0, 0, -10));
        auto* camera = cameraObject->AddComponent<Camera>();
        // Nothing is placed in front of the camera, so a captured pixel is this background: 0.5 x
        // 255 = 127.5, stored as 128.
        camera->SetBackgroundColor(Color(0.5f, 0.5f, 0.5f, 1));
        // The capture is asked for explicitly with this camera, and it has to deliver a picture
        // although the camera is disabled.
        camera->SetEnabled(false);
        holder = cameraObject->AddComponent<ScreenshotCamera>();
        holder->Camera = camera;
    }
    ~ThumbnailPipeline() override {
        std::error_code error;
        // The overload with an error code does not throw for file system errors, which matters in
        // a destructor.
        fs::remove_all(root, error);
    }

    fs::path UserFolder() const { return root / gameConfig->GetScreenshotPath(true); }

    // Writes through the file manager and steps frames until it called back (at most five seconds).
    std::optional<std::string> Save(const std::string& name, const Texture2D& texture, int& calls) {
        // Stays empty both when the write fails and when the time runs out. The caller tells the
        // two apart by calls, which is 1 after an answer and 0 after a timeout.
        std::optional<std::string> answer;
        files.SaveScreenshot(name, &texture, [&](std::optional<std::string> path) {
            ++calls;
            answer = std::move(path);
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
            // The answer comes back while frames run, so merely waiting would not bring it. The
            // short sleep gives the writing thread time between frames.
            harness.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return answer;
    }

    // Declared first, hence built before and destroyed after the other members, since the
    // constructor body already creates game objects.
    engine::testing::EngineHarness harness;
    fs::path root;
    std::unique_ptr<GameConfig> gameConfig;
    CoroutineManager* runner = nullptr;
    FileManager files;
    ScreenshotCamera* holder = nullptr;
    ScreenCaptureManager capture;
};

} // namespace

TEST_F(ThumbnailPipeline, ADarkenedMiniThumbnailIsWrittenAndItsPathReported) {
    std::shared_ptr<Texture2D> full =
        capture.OnScreenCaptureFromCamera(64, 64, TextureFormat::RGB24, holder->Camera.Get(), false);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->GetPixel32(10, 10), Color32(128, 128, 128, 255));
    std::shared_ptr<Texture2D> mini =
        TextureScaler::ResizeTexture(full.get(), 16, 16, TextureScaler::ImageFilterMode::Average, 0.9f);
    ASSERT_TRUE(mini);
    // 128 x 0.9 = 115.2, stored as 115.
    EXPECT_EQ(mini->GetPixel32(5, 5), Color32(115, 115, 115, 255)); // 128 x 0.9; RGB24 keeps alpha opaque

    int calls = 0;
    const std::optional<std::string> path = Save("cat_mini.bytes", *mini, calls);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(path);
    // Compares the files the two paths lead to, not their spelling, so a differently written path
    // to the same file passes.
    EXPECT_TRUE(fs::equivalent(*path, UserFolder() / "cat_mini.bytes"));
    // The file holds the raw pixel bytes as they are, with no header or image encoding around
    // them.
    EXPECT_EQ(Files::ReadAllBytes(*path), mini->GetRawTextureData());
}

TEST_F(ThumbnailPipeline, AFailedWriteReportsNoPath) {
    std::shared_ptr<Texture2D> full =
        capture.OnScreenCaptureFromCamera(32, 32, TextureFormat::RGB24, holder->Camera.Get(), false);
    ASSERT_TRUE(full);
    // A folder stands where the thumbnail file should go: the write fails on the worker.
    ASSERT_TRUE(Files::CreateDirectories(UserFolder() / "cat.bytes"));
    int calls = 0;
    EXPECT_EQ(Save("cat.bytes", *full, calls), std::nullopt);
    // A failure has to be answered too, and exactly once; a caller waiting for the callback would
    // otherwise wait for good.
    EXPECT_EQ(calls, 1);

    // A name that is not one file name is refused before any write.
    calls = 0;
    // Save loops only while calls is 0, so the counter was put back first; left at 1, the loop
    // would end before a single frame had run.
    EXPECT_EQ(Save("../cat.bytes", *full, calls), std::nullopt);
    EXPECT_EQ(calls, 1);
    // This is where "../cat.bytes" would have landed, one level above the user's folder. The
    // folder created earlier lies inside that folder and cannot disturb the check.
    EXPECT_FALSE(fs::exists(UserFolder().parent_path() / "cat.bytes"));
}
