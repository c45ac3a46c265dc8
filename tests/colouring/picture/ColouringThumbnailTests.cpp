/*
 * Fires save requests at an open picture and checks which screenshot files reach the disk and how
 * often the callback runs. The fixture binds a file manager, a capture manager and a camera holder
 * into the container. A test then sets the catalogue entry, starts the viewer, fills an area and
 * fires the signal. Files are written on worker threads, so the chain test runs frames against a
 * wall-clock limit until the callback has counted itself, then compares the folder with the
 * expected names.
 */
#include "colouring/capture/ScreenCaptureManager.h"
#include "colouring/capture/ScreenshotCamera.h"
#include "core/files/FileManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "tests/colouring/picture/ColouringFixture.h"

#include <chrono>
#include <thread>

namespace {

namespace fs = std::filesystem;

class ThumbnailTest : public ColouringFixture {
protected:
    ThumbnailTest() {
        files.Use(gameConfig.get(), &store, runner, nullptr);
        container.Bind<FileManager>().FromInstance(&files);
        container.Bind<ScreenCaptureManager>().FromInstance(&capture);
        engine::GameObject* cameraObject = engine::GameObject::Create("Thumbnail camera");
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetEnabled(false);
        auto* holder = cameraObject->AddComponent<ScreenshotCamera>();
        holder->Camera = camera;
        container.Bind<ScreenshotCamera>().FromInstance(holder);
        area = AddArea(AddSymbol("A"), 1.0f);
        // A second area, on the picture's first palette entry, stays out of the tests' fills,
        // which touch only `area`.
        AddArea(image->GetSymbols().front(), 1.0f);
    }

    // Replaces the whole catalogue entry of picture 1003. The full image name is fixed, so cases
    // differ only in the medium and mini names. The tests call this before Start.
    void SetCatalogue(const std::string& medium, const std::string& mini) {
        ImageModel model;
        model.Image = "full.raw";
        model.MediumImage = medium;
        model.MiniImage = mini;
        store.Images().Images["1003"] = model;
    }
    fs::path UserFolder() const { return folder / "persistent" / gameConfig->GetScreenshotPath(true); }
    std::vector<std::string> Written() const {
        std::vector<std::string> names;
        // With an error code, a folder that does not exist gives an empty list instead of an
        // exception, which the test that expects no files relies on.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(UserFolder(), error)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no specified order; sorting makes the list comparable with a
        // literal one.
        std::sort(names.begin(), names.end());
        return names;
    }
    // File writes take real time on the workers: bounded by the wall clock.
    bool RunUntilCalled(const int& calls) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // `calls` is a reference to the test's counter, so the loop sees the callback's increment
        // as soon as a frame runs it. A callback that never comes ends the loop at the deadline
        // and returns false.
        while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
            harness.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return calls > 0;
    }

    FileManager files;
    ScreenCaptureManager capture;
    LayerImageItem* area = nullptr;
};

// One catalogue entry and one kind of save, with the files expected afterwards. `written` must be
// in sorted order, because it is compared with the sorted result of Written.
struct ChainCase {
    const char* name;
    const char* medium;
    const char* mini;
    bool finish;
    std::vector<std::string> written;
};

class ThumbnailChainTest : public ThumbnailTest, public ::testing::WithParamInterface<ChainCase> {};

// On the LOW device class a medium image is never written; the chain calls back exactly once.
TEST_P(ThumbnailChainTest, WritesTheImagesOfTheDeviceClassAndCallsBackOnce) {
    SetCatalogue(GetParam().medium, GetParam().mini);
    ASSERT_EQ(gameConfig->GetDevicePower(), GameEnums::DevicePower::LOW);
    Start();
    bus->Fire(PlayViewerTweenSignal{false});
    Fill(area);
    harness.RunFrames(1);
    // The fill's own autosave would write the thumbnails again once 5 s of frames have run, which a
    // loaded machine reaches while the chain's writes are still on the workers: only the chain writes.
    image->StopRealtimeSaveData();
    std::vector<bool> selectLooks;
    auto looks =
        bus->Subscribe<ChangeSelect>([&](const ChangeSelect& s) { selectLooks.push_back(s.Select); });
    int calls = 0;
    // What is on disk when the callback runs: the gallery opened by it reads these files at once.
    std::vector<std::string> writtenWhenCalled;
    std::uintmax_t fullSizeWhenCalled = 0;
    // The callback only records what it sees; the checks come after the frames have run. The error
    // code overload keeps a missing full image from throwing inside the callback: the size then
    // becomes the largest uintmax_t and fails the comparison below.
    bus->Fire(SaveDataSignal{[&] {
                                 ++calls;
                                 writtenWhenCalled = Written();
                                 std::error_code error;
                                 fullSizeWhenCalled = fs::file_size(UserFolder() / "full.raw", error);
                             },
                             GetParam().finish});
    // Checked before another frame runs: the selection look must go off and come back within the
    // Fire call itself.
    EXPECT_EQ(selectLooks, (std::vector<bool>{false, true}));
    ASSERT_TRUE(RunUntilCalled(calls));
    // Extra frames give a second, unwanted callback the chance to show up in the count.
    harness.RunFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(writtenWhenCalled, GetParam().written);
    EXPECT_EQ(Written(), GetParam().written);
    const auto size = GameConfig::UserScreenshotsResolution();
    // Three bytes per pixel with no header, so 100 by 200 pixels would be 60000 bytes. Both sides
    // are widened before they are multiplied.
    const auto fullSize = static_cast<std::uintmax_t>(size[0]) * static_cast<std::uintmax_t>(size[1]) * 3u;
    EXPECT_EQ(fullSizeWhenCalled, fullSize);
    EXPECT_EQ(fs::file_size(UserFolder() / "full.raw"), fullSize);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThumbnailChainTest,
    ::testing::Values(ChainCase{"MediumOnlyLeaving", "medium.raw", "", true, {"full.raw"}},
                      ChainCase{"MediumOnlyAutosave", "medium.raw", "", false, {"full.raw"}},
                      ChainCase{"MiniLeaving", "medium.raw", "mini.raw", true, {"full.raw", "mini.raw"}},
                      ChainCase{"MiniAutosave", "", "mini.raw", false, {"full.raw", "mini.raw"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With nothing filled, the callback must run inside Fire, so it is counted before any frame. The
// frames afterwards would reveal a write that came late.
TEST_F(ThumbnailTest, NothingFilledWritesNoThumbnailAndCallsBackAtOnce) {
    SetCatalogue("", "mini.raw");
    Start();
    int calls = 0;
    bus->Fire(SaveDataSignal{[&] { ++calls; }, true});
    EXPECT_EQ(calls, 1);
    harness.RunFrames(3);
    EXPECT_TRUE(Written().empty());
}

} // namespace
