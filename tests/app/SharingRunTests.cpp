// The result menu in the game run in this process: a completed picture opens it after the replay, the
// save button writes a PNG of the finished picture with the watermark into the pictures folder, the
// rewarded video removes the watermark, and the video button records the replay into an MP4 file.
#include "ads_analytics/AdsManager.h"
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/signals/ViewerSignals.h"
#include "colouring/viewer/ViewerManager.h"
#include "colouring/viewer/ViewerScene.h"
#include "core/prefs/UserPrefsManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SignalBus.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/services/GalleryService.h"
#include "engine/services/NativeAlertService.h"
#include "gallery/sharing/UIRateDialog.h"
#include "gallery/sharing/UISharingMenu.h"
#include "gallery/sharing/VideoRecorder.h"
#include "tests/app/GameRunInProcess.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;
using gamerun::GameRunInProcess;
using gamerun::RealTimeFrameLimit;

// The random suffix keeps runs that overlap in time out of each other's files. Whatever an earlier
// run left under the same number is removed, so the returned folder exists and is empty.
fs::path FreshFolder() {
    const fs::path folder =
        fs::temp_directory_path() / ("sharing-run-" + std::to_string(std::random_device()()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A file that can't be opened reads as zero bytes, which go to the decoder like any others, so the
// caller has to check the optional before using the image. The extra parentheses around the first
// iterator keep the line from being parsed as a function declaration.
std::optional<engine::DecodedImage> ReadPng(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    return engine::ImageCodec::DecodePng(bytes);
}

// Returns "width,height,frames" for the first video stream. With -count_frames ffprobe reads the
// stream through and counts what it decodes, so the number does not rest on the file's header. If
// the command can't be started or fails, the text stays empty or incomplete and the comparison in
// the test fails.
std::string Probe(const fs::path& file) {
    const std::string command = "ffprobe -v error -select_streams v:0 -count_frames -show_entries "
                                "stream=width,height,nb_read_frames -of csv=p=0 '" +
                                file.string() + "' 2>/dev/null";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe)) {
            output += buffer.data();
        }
        ::pclose(pipe);
    }
    // ffprobe ends its line with a break, and the caller compares the whole text: "256,192,90\n"
    // has to become "256,192,90".
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.pop_back();
    }
    return output;
}

// Keeps the order of the gallery's records, so index 0 is the first successful save and index 1
// the second. Refused saves are left out. The extension is compared with its dot: ".png", not
// "png".
std::vector<engine::GallerySaveRecord> SavedWith(const std::string& extension) {
    std::vector<engine::GallerySaveRecord> saved;
    for (const auto& record : engine::GalleryService::Shared().Records()) {
        if (record.saved && fs::path(record.destination).extension() == extension) {
            saved.push_back(record);
        }
    }
    return saved;
}

// Finishes the picture through the image's own handlers instead of taps, area by area. The viewer
// must be ready, since neither pointer is checked. No frame runs in here: the replay, the rating
// and the menu follow only when the caller runs the harness.
void CompletePicture() {
    AssetImage* image = ActiveViewerManager()->assetImage();
    for (LayerImageItem* area : image->GetImageElements()) {
        image->OnActionLayerImage(ActionLayerImageSignal{area, {}, 0.0f});
        image->OnUseSymbol(UseSymbolSignal{area->Symbol()});
    }
}

// Gives each test its own folder, with the game's data and the exported pictures side by side in
// it. The run is a local of the test body, so the engine has quit before TearDown deletes the
// files.
class SharingRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = FreshFolder();
        // Set before the test body makes its run, so exports land in the temporary folder and not
        // in the user's own pictures. The last argument replaces a value the environment already
        // has.
        setenv("XDG_PICTURES_DIR", (folder / "Pictures").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_PICTURES_DIR");
        std::error_code ignored;
        // The overload with an error code does not throw, so a file that can't be deleted does not
        // fail a test that passed.
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
};

} // namespace

TEST_F(SharingRunTest, ACompletedPictureOpensTheMenuAndExportsWithAndWithoutTheWatermark) {
    GameRunInProcess run(folder / "data");
    ASSERT_TRUE(run.RunUntilColourReady());
    // Rewarded videos need the network.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    CompletePicture();
    UISharingMenu* menu = CurrentViewerScene().sharingMenu.Get();
    ASSERT_NE(menu, nullptr);
    // HasClose is the sign used throughout these tests for an open menu: it turns true some frames
    // after the picture is completed and is false again once the menu has closed.
    ASSERT_TRUE(run.harness.RunUntil([&] { return menu->HasClose(); }, RealTimeFrameLimit));
    EXPECT_EQ(menu->currentStatus(), SharingMenuStatus::FinishColoring);
    EXPECT_TRUE(run.log.Contains(engine::LogLevel::Info, "[UISharingMenu] open 2"));

    menu->OnSaveImageClick();
    // The export takes frames to finish, so the wait is for the gallery's record and not for the
    // click to return.
    ASSERT_TRUE(run.harness.RunUntil([] { return SavedWith(".png").size() == 1; }, RealTimeFrameLimit));
    EXPECT_TRUE(menu->addedWatermark());
    const fs::path withMark = SavedWith(".png")[0].destination;
    EXPECT_EQ(fs::path(withMark).parent_path(), folder / "Pictures" / engine::Application::productName());

    // No second press on the save button follows: once the video is rewarded, the menu exports
    // again by itself, which is the second PNG waited for here.
    menu->OnDeleteWatermarkClick();
    ASSERT_TRUE(run.harness.RunUntil([] { return SavedWith(".png").size() == 2; }, RealTimeFrameLimit));
    EXPECT_TRUE(menu->fromReward());
    const fs::path withoutMark = SavedWith(".png")[1].destination;

    const auto a = ReadPng(withMark);
    const auto b = ReadPng(withoutMark);
    ASSERT_TRUE(a && b);
    // The loop below uses one index for both images, so a difference in size has to stop the test
    // before any pixel is read.
    ASSERT_EQ(a->width, b->width);
    ASSERT_EQ(a->height, b->height);
    // The finished picture: its colours, not a blank page.
    std::set<std::uint32_t> colours;
    // Each channel is cut to 16 steps, so slightly different shades from smoothed edges mostly
    // count as one colour. For example (200, 100, 50) becomes 12, 6, 3, packed as 0xC63.
    for (const engine::Color32& p : b->pixels) {
        colours.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
    }
    // At least seven different steps, as many as the demo picture has colours.
    EXPECT_GT(colours.size(), 6u);
    // The two differ only where the watermark goes: right-aligned, rows up to (height - 1) / 2.8.
    const int top = static_cast<int>((a->height - 1) / 2.8);
    // Decoded rows start at the bottom, so "inside" is the lower right part. With a height of
    // 1025, 1024 / 2.8 = 365.7 gives rows 0 to 365; with a width of 1024, columns from 512 on.
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < a->height; ++y) {
        for (int x = 0; x < a->width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * a->width + x);
            // Only the colour channels are compared; a difference in alpha alone does not count.
            // The conditional below picks the counter itself, so the addition goes to one of the
            // two variables.
            const bool differs = a->pixels[i].r != b->pixels[i].r || a->pixels[i].g != b->pixels[i].g ||
                                 a->pixels[i].b != b->pixels[i].b;
            (y <= top && x >= a->width / 2 ? inside : outside) += differs ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 500);
    // A single differing pixel here means that the two exports differ in more than the watermark.
    EXPECT_EQ(outside, 0);
}

TEST_F(SharingRunTest, TheVideoButtonRecordsTheReplayIntoAnMp4) {
    // Checked before anything is set up: without the tool the frame count can't be verified, so
    // the test is skipped and not failed.
    if (std::system("command -v ffprobe >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ffprobe is missing (scripts/install-deps.sh installs ffmpeg)";
    }
    // Old videos are swept when the colouring screen starts; files in subfolders stay.
    fs::create_directories(folder / "data" / "keep");
    // The unnamed streams are destroyed at the end of their statements, so both files are written
    // and closed before the game starts.
    std::ofstream(folder / "data" / "old.mp4") << "old";
    std::ofstream(folder / "data" / "keep" / "other.mp4") << "kept";
    GameRunInProcess run(folder / "data");
    // Set before this test runs any frames, so the value is in place when the colouring screen
    // opens; canRecordVideo is checked further down.
    run.setup.gameConfig->SetRemoteConfigValue(GameEnums::RemoteConfigs::disable_video_record, "0");
    ASSERT_TRUE(run.RunUntilColourReady());
    EXPECT_FALSE(fs::exists(folder / "data" / "old.mp4"));
    EXPECT_TRUE(fs::exists(folder / "data" / "keep" / "other.mp4"));
    CompletePicture();
    UISharingMenu* menu = CurrentViewerScene().sharingMenu.Get();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(run.harness.RunUntil([&] { return menu->HasClose(); }, RealTimeFrameLimit));
    ASSERT_TRUE(menu->canRecordVideo());
    // Has to come before the press. The log pattern and the probe below both expect exactly this
    // size.
    menu->SetVideoResolution({256, 192});
    menu->OnVideoShareButtonClick();
    // No frame has run since the press, so the recording flag must be set within the click itself.
    EXPECT_TRUE(menu->currentVideoRecord());
    // A second press while recording changes nothing.
    menu->OnVideoShareButtonClick();
    ASSERT_TRUE(run.harness.RunUntil([] { return SavedWith(".mp4").size() == 1; }, RealTimeFrameLimit));
    EXPECT_FALSE(menu->currentVideoRecord());
    int frames = 0;
    // The space before the group makes it take the whole number: from "[VideoRecorder] wrote a.mp4
    // 90 frames of 256 x 192" it takes 90, not just the 0.
    const std::regex wrote(R"(\[VideoRecorder\] wrote .* (\d+) frames of 256 x 192)");
    // The last matching line wins. If none matches, frames stays 0 and the assertion after the
    // loop fails.
    for (const auto& line : run.log.lines()) {
        std::smatch match;
        if (std::regex_search(line.message, match, wrote)) {
            frames = std::stoi(match[1]);
        }
    }
    ASSERT_GT(frames, 30) << "the replay lasts longer than a second";
    // Compares the recorder's own count with the frames ffprobe really decodes, so frames lost in
    // encoding would show.
    EXPECT_EQ(Probe(SavedWith(".mp4")[0].destination), "256,192," + std::to_string(frames));
}

namespace {

// Counts the messages that start with this event's name. The name must be followed by the end of
// the message or a carriage return, so "Save_success" does not count a longer name such as
// "Save_success_again". The length is compared first, which keeps the index in range.
std::size_t EventCount(const GameRunInProcess& run, const std::string& name) {
    const std::string line = "Log event: " + name;
    return static_cast<std::size_t>(
        std::count_if(run.log.lines().begin(), run.log.lines().end(), [&](const auto& e) {
            return e.message.rfind(line, 0) == 0 &&
                   (e.message.size() == line.size() || e.message[line.size()] == '\r');
        }));
}

} // namespace

// The 15th completed picture asks for a rating; the menu waits for the answer, one back press answers
// it (dismissed), and the next back press closes the menu and nothing else.
TEST_F(SharingRunTest, TheRatingDialogAnswersAndOneBackPressRunsOneAction) {
    GameRunInProcess run(folder / "data");
    ASSERT_TRUE(run.RunUntilColourReady());
    // Has to follow the construction of the run, which sets the network to unreachable.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // One short of 15, so the completion on the next line is the one that asks.
    RuntimeGameConfig::Instance().UserData().CompleteImagesCount = 14;
    CompletePicture();
    UIRateDialog* dialog = CurrentViewerScene().rateDialog.Get();
    UISharingMenu* menu = CurrentViewerScene().sharingMenu.Get();
    ASSERT_TRUE(dialog && menu);
    ASSERT_TRUE(run.harness.RunUntil([&] { return dialog->waiting(); }, RealTimeFrameLimit));
    // That something does not happen can only be seen after giving it time: without these frames
    // the check below would pass even if the menu were about to open.
    run.harness.RunFrames(30);
    EXPECT_FALSE(menu->HasClose()) << "the menu waits for the rating's answer";
    EXPECT_TRUE(RuntimeGameConfig::RateUsShow);
    engine::InputFeed::TapKey(engine::KeyCode::Escape);
    ASSERT_TRUE(run.harness.RunUntil([&] { return menu->HasClose(); }, RealTimeFrameLimit));
    EXPECT_FALSE(dialog->waiting());
    EXPECT_EQ(UserPrefsManager::GetInt(GameEnums::UserPrefsKeys::skip_rateus), 1);
    EXPECT_FALSE(UserPrefsManager::GetBoolean(GameEnums::UserPrefsKeys::disable_rateus));
    EXPECT_TRUE(run.log.Contains(engine::LogLevel::Info, "Log event: rate_us_action"));
    run.harness.RunFrames(60);

    // On the bare colouring screen this key leaves for the picture list, so a press that reached
    // both the menu and the screen would change the active scene.
    engine::InputFeed::TapKey(engine::KeyCode::Escape);
    run.harness.RunFrames(90);
    EXPECT_FALSE(menu->HasClose());
    EXPECT_EQ(run.ActiveScene(), run.SceneName(GameEnums::Scenes::Viewer))
        << "the press closed the menu only";
}

// A save the gallery refuses shows no confirmation and reports no success; a watermark removal whose
// video was cancelled leaves the watermark on the next export.
TEST_F(SharingRunTest, AFailedSaveIsNotASuccessAndTheWatermarkNeedsTheReward) {
    GameRunInProcess run(folder / "data");
    ASSERT_TRUE(run.RunUntilColourReady());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    CompletePicture();
    UISharingMenu* menu = CurrentViewerScene().sharingMenu.Get();
    ASSERT_TRUE(run.harness.RunUntil([&] { return menu->HasClose(); }, RealTimeFrameLimit));

    // The two settings work together: the save first has to ask for permission, and the request is
    // then answered with a refusal.
    engine::GalleryService::Shared().SetPermission(engine::StoragePermission::ShouldAsk);
    engine::GalleryService::Shared().SetRequestAnswer(engine::StoragePermission::Denied);
    menu->OnSaveImageClick();
    ASSERT_TRUE(run.harness.RunUntil([] { return engine::GalleryService::Shared().requestCount() == 1; },
                                     RealTimeFrameLimit));
    // The request count only shows that the question was put. The button stops spinning when the
    // menu has finished with the attempt.
    ASSERT_TRUE(
        run.harness.RunUntil([&] { return !menu->parts().saveImageButton.spinning(); }, RealTimeFrameLimit));
    // Time for a late success message to turn up before its absence is checked.
    run.harness.RunFrames(120);
    EXPECT_EQ(EventCount(run, "Save_success"), 0u);
    EXPECT_FALSE(run.log.Contains(engine::LogLevel::Info, "[UISharingMenu] saved page"));
    EXPECT_TRUE(SavedWith(".png").empty());
    const auto alerts = engine::NativeAlertService::Shared().Records();
    ASSERT_FALSE(alerts.empty()) << "the way to the settings page is offered";

    engine::GalleryService::Shared().SetPermission(engine::StoragePermission::Granted);
    // With false the video closes without granting its reward, which the two flags checked below
    // confirm.
    engine::AdMediationService::Shared().SetAutoClose(std::chrono::milliseconds(10), false);
    menu->OnDeleteWatermarkClick();
    ASSERT_TRUE(run.harness.RunUntil([] { return !AdsManager::IsAdPlaying(); }, RealTimeFrameLimit));
    run.harness.RunFrames(30);
    EXPECT_FALSE(menu->fromReward());
    EXPECT_FALSE(menu->removeWatermark());
    menu->OnSaveImageClick();
    // Still the first PNG of this run, since neither the refused save nor the cancelled removal
    // wrote one.
    ASSERT_TRUE(run.harness.RunUntil([] { return SavedWith(".png").size() == 1; }, RealTimeFrameLimit));
    EXPECT_TRUE(menu->addedWatermark());
    EXPECT_EQ(EventCount(run, "Save_success"), 1u);
}

// Colouring the same picture again after a restart opens the menu again with a new capture and unlocks
// no second track, although every completion would unlock one.
TEST_F(SharingRunTest, EachOpeningRecapturesAndAPictureUnlocksATrackOnce) {
    GameRunInProcess run(folder / "data");
    run.setup.gameConfig->SetRemoteConfigValue(GameEnums::RemoteConfigs::complete_images_for_unlock_music,
                                               "-1");
    ASSERT_TRUE(run.RunUntilColourReady());
    // Looked up only after the viewer is ready, because the bus comes from the container of the
    // scene active at that moment.
    engine::SceneContext* context = engine::SceneContext::Find(&engine::SceneManager::GetActiveScene());
    ASSERT_NE(context, nullptr);
    engine::SignalBus* bus = context->container()->Resolve<engine::SignalBus>();
    ASSERT_NE(bus, nullptr);
    int unlocks = 0;
    engine::SignalSubscription music =
        bus->Subscribe<UnlockMusicSignal>([&](const UnlockMusicSignal& signal) {
            ++unlocks;
            signal.Callback();
        });
    UISharingMenu* menu = CurrentViewerScene().sharingMenu.Get();
    CompletePicture();
    ASSERT_TRUE(run.harness.RunUntil([&] { return menu->HasClose(); }, RealTimeFrameLimit));
    EXPECT_EQ(unlocks, 1);
    engine::Texture2D* firstCapture = menu->texture();
    ASSERT_NE(firstCapture, nullptr);
    // The reference turns false when the texture is destroyed, while the raw pointer would dangle.
    // After the menu closes only the reference may be used.
    engine::Ref<engine::Texture2D> firstRef(firstCapture);

    // Restart and colour it again.
    bus->Fire(ContinueColoringImageSignal{false});
    menu->Close(true);
    run.harness.RunFrames(60);
    EXPECT_FALSE(firstRef) << "the capture goes with the closed menu";
    CompletePicture();
    ASSERT_TRUE(run.harness.RunUntil([&] { return menu->HasClose(); }, RealTimeFrameLimit));
    EXPECT_EQ(unlocks, 1) << "a picture completed before unlocks nothing";
    engine::Texture2D* second = menu->texture();
    ASSERT_NE(second, nullptr);
    // The address is not compared with the first capture's, as a new texture may be given the
    // memory of the old one.
    EXPECT_TRUE(second->IsAlive());
}

// A started picture's menu: the replay runs without the end flag, no rating is asked and no track
// unlocks even where a completion would; its close action (one back press) goes on colouring.
TEST_F(SharingRunTest, AStartedPicturesMenuReplaysWithoutAskingAndGoesOnColouring) {
    GameRunInProcess run(folder / "data");
    run.setup.gameConfig->SetRemoteConfigValue(GameEnums::RemoteConfigs::complete_images_for_unlock_music,
                                               "-1");
    ASSERT_TRUE(run.RunUntilColourReady());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    RuntimeGameConfig::Instance().UserData().CompleteImagesCount = 40;
    engine::SceneContext* context = engine::SceneContext::Find(&engine::SceneManager::GetActiveScene());
    engine::SignalBus* bus = context->container()->Resolve<engine::SignalBus>();
    // Keeps the end flag of every replay in order, so one comparison with {false} below checks
    // both that exactly one replay ran and that it ran without the flag.
    std::vector<bool> replays;
    int unlocks = 0;
    int continues = 0;
    engine::SignalSubscription replay = bus->Subscribe<ColoringReplayPlaySignal>(
        [&](const ColoringReplayPlaySignal& signal) { replays.push_back(signal.EndGame); });
    engine::SignalSubscription music =
        bus->Subscribe<UnlockMusicSignal>([&](const UnlockMusicSignal& signal) {
            ++unlocks;
            signal.Callback();
        });
    // Counts only signals that ask to go on; a restart, which sends false, would leave the count
    // at 0.
    engine::SignalSubscription resume = bus->Subscribe<ContinueColoringImageSignal>(
        [&](const ContinueColoringImageSignal& signal) { continues += signal.Continue ? 1 : 0; });
    AssetImage* image = ActiveViewerManager()->assetImage();
    // One area out of 68 makes the picture started but far from finished, so the menu has to be
    // opened by the signal below and not by a completion.
    LayerImageItem* area = image->GetImageElements().front();
    image->OnActionLayerImage(ActionLayerImageSignal{area, {}, 0.0f});
    run.harness.RunFrames(30);

    bus->Fire(ShowSharingMenuSignal{SharingMenuStatus::AlreadyStarted});
    UISharingMenu* menu = CurrentViewerScene().sharingMenu.Get();
    ASSERT_TRUE(run.harness.RunUntil([&] { return menu->HasClose(); }, RealTimeFrameLimit));
    EXPECT_EQ(replays, std::vector<bool>{false});
    EXPECT_FALSE(CurrentViewerScene().rateDialog->waiting());
    EXPECT_EQ(unlocks, 0);
    EXPECT_EQ(menu->currentStatus(), SharingMenuStatus::AlreadyStarted);
    run.harness.RunFrames(30);

    engine::InputFeed::TapKey(engine::KeyCode::Escape);
    run.harness.RunFrames(90);
    EXPECT_FALSE(menu->HasClose());
    // Exactly one: the close action ran, and the single press did not run it twice.
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(run.ActiveScene(), run.SceneName(GameEnums::Scenes::Viewer));
}
