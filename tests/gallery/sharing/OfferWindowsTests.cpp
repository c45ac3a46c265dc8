// The picture offer windows from their builder over a FileManager whose files answer when the test says
// so (a slow download): each opening answers its caller once, and the preview's texture count goes back
// whenever and however the offer ends.
#include "core/backkey/BackButtonManager.h"
#include "core/config/GameConfig.h"
#include "core/files/FileManager.h"
#include "core/models/ImageModel.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Application.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/services/ShareSheetService.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPixelBuffer.h"
#include "engine/ui/UISystem.h"
#include "gallery/sharing/OfferWindowsBuilder.h"
#include "gallery/sharing/UIShareApp.h"
#include "ui_toolkit/offers/IOfferWindowServices.h"
#include "ui_toolkit/offers/UIHiddenImageBanner.h"
#include "ui_toolkit/offers/UIPremiumImageBanner.h"
#include "ui_toolkit/windows/IBannerAds.h"
#include "ui_toolkit/windows/ScrollBannerViewSignal.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Keeps the two callbacks of a requested video instead of running them, so a test decides when and
// how the video ends by calling reward or cancel. Both are empty until PlayImageRewardAd has run,
// and calling an empty std::function throws. A second request replaces the callbacks of the first
// but adds to the list of videos.
struct FakeServices : IOfferWindowServices {
    bool CanRewardAd() override { return videoReady; }
    void PlayImageRewardAd(const std::string& imageId, std::function<void()> rewarded,
                           std::function<void()> cancelled) override {
        videos.push_back(imageId);
        reward = std::move(rewarded);
        cancel = std::move(cancelled);
    }
    void ShowCheckInternetAlert() override { ++alerts; }

    bool videoReady = false;
    std::vector<std::string> videos;
    std::function<void()> reward;
    std::function<void()> cancel;
    int alerts = 0;
};

// Keeps a balance instead of a flag: each hide adds one and each show takes one off. Zero after
// closing means the calls were paired, and a show too many would appear as a negative number.
struct FakeBannerAds : IBannerAds {
    void ShowBanner() override { --hidden; }
    void HideBanner() override { ++hidden; }
    int hidden = 0;
};

// What one caller of the premium window heard.
struct Caller {
    int rewarded = 0;
    int closed = 0;
    // The returned function points at this Caller, so the object has to stay alive and in place
    // for as long as the window may still call it.
    std::function<void()> Reward() {
        return [this] {
            ++rewarded;
        };
    }
    std::function<void()> Close() {
        return [this] {
            ++closed;
        };
    }
};

class OfferWindowsTest : public ::testing::Test {
protected:
    // Seconds per frame. 1/64 is exact in binary floating point, so adding up frame times brings
    // no rounding drift.
    static constexpr float Frame = 1.0f / 64.0f;

    OfferWindowsTest() : harness(Frame) {
        // mkdtemp replaces the six X characters inside the string itself, so the pattern holds the
        // real folder path afterwards. Each test gets its own folder that way.
        std::string pattern = (std::filesystem::temp_directory_path() / "offer-windows-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        folder = pattern;
        engine::Application::SetPersistentDataPath(folder.string());
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        using C = GameEnums::GameConfigs;
        config.GameConfigs[C::screenshots_path] = "screenshots";
        config.GameConfigs[C::screenshots_user] = "user";
        config.GameConfigs[C::screenshots_default] = "default";
        config.ScreenshotsResolution = {16, 16};
        RuntimeGameConfig::Instance().ResetForTests();
        // No startup load runs in this fixture, so the flag is set by hand after the reset.
        RuntimeGameConfig::IsInitialized = true;

        container.BindSignalBus();
        declarations.push_back(container.DeclareSignal<ScrollBannerViewSignal>());
        container.Bind<GameConfig>().FromInstance(&config);
        container.Bind<RuntimeGameConfig>().FromInstance(&RuntimeGameConfig::Instance());
        runner = engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
        container.Bind<CoroutineManager>().FromInstance(runner);
        container.Bind<BackButtonManager>().AsSingle();
        container.Bind<IOfferWindowServices>().FromInstance(&services);
        container.Bind<IBannerAds>().FromInstance(&bannerAds);
        RuntimeGameConfig::Instance().Construct(container);
        files.Use(&config, &RuntimeGameConfig::Instance(), runner, nullptr);
        // A read is only queued here; nothing is answered until AnswerFiles runs. The lookup key
        // is path plus name, for example "screenshots/default/" and "p1.jpg", and an unknown file
        // answers with empty Bytes. The bytes are copied when the request is made, so a test that
        // wants other content must change the served map before it opens the window.
        files.SetFileSource([this](FileManager::Priority, const std::string& path, const std::string& name,
                                   bool, StorageManager::BytesCallback callback) {
            auto it = served.find(path + name);
            FileManager::Bytes bytes =
                it == served.end() ? FileManager::Bytes{} : FileManager::Bytes{it->second};
            pending.push_back([callback, bytes] { callback(bytes); });
        });
        container.Bind<FileManager>().FromInstance(&files);

        canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
        // The canvas stays inactive while the windows are built and injected. They become active
        // in the hierarchy only at the SetActive(true) below, when their dependencies are in
        // place.
        canvasObject->SetActive(false);
        canvasObject->AddComponent<engine::Canvas>();
        auto* canvas = dynamic_cast<engine::RectTransform*>(canvasObject->GetTransform());
        canvas->SetSizeDelta({1080.0f, 1920.0f});
        premium = BuildPremiumImageBanner(canvas);
        hidden = BuildHiddenImageBanner(canvas);
        shareApp = BuildShareApp(canvas);
        container.Inject(premium);
        container.Inject(hidden);
        container.Inject(shareApp);
        canvasObject->SetActive(true);
        harness.RunFrames(2);
    }

    ~OfferWindowsTest() override {
        // Reachability and the runtime configuration are process-wide, so they are put back for
        // the next test. Passing nullopt drops the override, including the offline state one of
        // the tests sets.
        engine::Application::SetInternetReachability(std::nullopt);
        RuntimeGameConfig::Instance().ResetForTests();
        // With an error_code, a failed removal is reported through the variable and does not throw
        // out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // A catalogue picture whose default preview is served (raw RGB24, 16 x 16).
    ImageModel& AddPicture(const std::string& key, bool premiumPicture = true) {
        ImageModel image;
        image.Key = key;
        image.Image = key + ".jpg";
        image.Premium = premiumPicture;
        served["screenshots/default/" + image.Image] = std::vector<std::uint8_t>(16 * 16 * 3, 180);
        return RuntimeGameConfig::Instance().Images().Images.Set(key, image);
    }
    const ImageModel* Picture(const std::string& key) {
        return RuntimeGameConfig::Instance().Images().GetImage(key);
    }
    void AnswerFiles() {
        // The queue is moved out before the callbacks run, so a callback that asks for another
        // file appends to an empty list instead of changing the one being walked. Such a new
        // request waits for the next call.
        auto answers = std::move(pending);
        pending.clear();
        for (auto& answer : answers) {
            answer();
        }
    }
    // Answers the file reads and runs until the decodes are done.
    void LoadPreviews() {
        AnswerFiles();
        // Both conditions are needed: one covers a decode in progress, the other those still
        // queued. The limit of 200 keeps a stuck decode from hanging the test; the result is not
        // looked at here, so that case shows up in the checks that follow.
        harness.RunUntil([&] { return !files.IsDecoding() && files.PendingDecodes() == 0; }, 200);
        harness.RunFrames(2);
    }
    // 120 frames of 1/64 s are 1.875 s, time for a window to finish sliding in or out. File reads
    // stay unanswered meanwhile, which is how a test keeps a preview loading.
    void Settle() { harness.RunFrames(120); }
    void OpenPremium(const std::string& key, Caller& caller, bool hideBanner = false) {
        premium->OpenBanner(key, Picture(key), hideBanner, caller.Reward(), caller.Close());
    }
    void PressBack() { container.Resolve<BackButtonManager>()->OnClick(premium->backObject()); }

    // Declared first, so the engine is up before the other members are constructed and goes down
    // after they are destroyed.
    engine::testing::EngineHarness harness;
    std::filesystem::path folder;
    GameConfig config;
    engine::Container container;
    std::vector<engine::SignalDeclaration> declarations;
    CoroutineManager* runner = nullptr;
    FileManager files;
    FakeServices services;
    FakeBannerAds bannerAds;
    std::map<std::string, std::vector<std::uint8_t>> served;
    std::vector<std::function<void()>> pending;
    engine::GameObject* canvasObject = nullptr;
    UIPremiumImageBanner* premium = nullptr;
    UIHiddenImageBanner* hidden = nullptr;
    UIShareApp* shareApp = nullptr;
};

} // namespace

TEST_F(OfferWindowsTest, PremiumOfferShowsThePreviewAndTheBackKeyAnswersOnceAndReleasesIt) {
    AddPicture("p1").HardMode = false;
    Caller caller;
    // The true asks for the ad banner to be hidden during the offer, which is why the balance is
    // above zero while the window is open and has to be zero again after it closes.
    OpenPremium("p1", caller, true);
    LoadPreviews();
    Settle();
    ASSERT_TRUE(premium->currentStatus());
    // One open window holds the texture once. After closing, the count is zero and the texture has
    // left the cache as well, so both are checked below.
    EXPECT_EQ(files.TextureCount("p1.jpg"), 1);
    ASSERT_NE(premium->rawImage()->texture(), nullptr);
    EXPECT_EQ(premium->rawImage()->texture()->width(), 16);
    EXPECT_EQ(premium->rawImage()->color(), engine::Color::White());
    EXPECT_FALSE(premium->hardModeImage()->activeSelf());
    EXPECT_GT(bannerAds.hidden, 0);

    PressBack();
    Settle();
    EXPECT_FALSE(premium->currentStatus());
    EXPECT_EQ(caller.closed, 1);
    EXPECT_EQ(caller.rewarded, 0);
    EXPECT_EQ(files.TextureCount("p1.jpg"), 0);
    EXPECT_FALSE(files.IsTextureCached("p1.jpg"));
    EXPECT_EQ(bannerAds.hidden, 0) << "every hide of the ad banner was undone";
}

// The offer ends before its preview arrived: the count a late decode takes goes back, whether the window
// slid closed before the file was read or went away while the bytes were being decoded.
TEST_F(OfferWindowsTest, EndedBeforeTheDecodeArrivesReleasesTheCount) {
    // The order of the two passes matters: the second destroys the premium window, and any pass
    // after it would use a dangling pointer. Separate keys keep the texture counts of the passes
    // apart.
    for (const bool decoding : {false, true}) {
        SCOPED_TRACE(decoding ? "destroyed while decoding" : "closed before the file was read");
        const std::string key = decoding ? "late2" : "late1";
        AddPicture(key);
        Caller caller;
        OpenPremium(key, caller);
        // Only frames run here and no file is answered, so the window is fully open while its
        // preview is still loading.
        Settle();
        ASSERT_TRUE(premium->currentStatus());
        ASSERT_TRUE(premium->preview().loading());
        if (decoding) {
            AnswerFiles();
            ASSERT_TRUE(files.IsDecoding() || files.PendingDecodes() > 0);
            engine::Object::Destroy(premium->GetGameObject());
            harness.RunFrames(1);
            // Without this check the pass could succeed for the wrong reason: a texture that
            // arrived before the window went away would be released in the ordinary way.
            ASSERT_FALSE(files.IsTextureCached(key + ".jpg")) << "the decode was still on its way";
        } else {
            PressBack();
            Settle();
            EXPECT_EQ(caller.closed, 1);
            EXPECT_FALSE(premium->preview().loading());
        }
        // After the early close this answers the read that was still queued, so its bytes arrive
        // for an offer that has ended. In the other pass the read was already answered and only
        // the decode is waited for.
        LoadPreviews();
        Settle();
        EXPECT_EQ(files.TextureCount(key + ".jpg"), 0);
        EXPECT_FALSE(files.IsTextureCached(key + ".jpg"));
    }
}

TEST_F(OfferWindowsTest, SecondOpeningAnswersTheFirstCallerAndKeepsOnlyTheSecondPicture) {
    AddPicture("first");
    AddPicture("second");
    Caller first;
    Caller second;
    OpenPremium("first", first);
    LoadPreviews();
    Settle();
    ASSERT_EQ(files.TextureCount("first.jpg"), 1);

    OpenPremium("second", second);
    // Checked before another frame runs, so the first caller has to be answered inside the second
    // OpenBanner call and not when some animation ends.
    EXPECT_EQ(first.closed, 1) << "the replaced caller is answered";
    LoadPreviews();
    Settle();
    EXPECT_EQ(premium->imageId(), "second");
    EXPECT_EQ(files.TextureCount("first.jpg"), 0);
    EXPECT_EQ(files.TextureCount("second.jpg"), 1);

    services.videoReady = true;
    premium->OnRewardAdsClick();
    ASSERT_EQ(services.videos, std::vector<std::string>{"second"});
    // Stands for the video having been watched to its end. The window received this callback's
    // owner with the second opening, so only the second caller may count a reward.
    services.reward();
    Settle();
    EXPECT_EQ(second.rewarded, 1);
    EXPECT_EQ(second.closed, 0) << "the video, not the window, answers after the reward button";
    EXPECT_EQ(first.rewarded, 0);
    EXPECT_EQ(first.closed, 1);
    EXPECT_FALSE(premium->currentStatus());
    EXPECT_EQ(files.TextureCount("second.jpg"), 0);
}

TEST_F(OfferWindowsTest, PremiumOfferWithoutVideoOrConnectionOrClosedByHand) {
    AddPicture("p1");
    {
        SCOPED_TRACE("no video ready: the window stays and nobody is answered");
        Caller caller;
        OpenPremium("p1", caller);
        Settle();
        // videoReady is still false, so the click finds no video to play. The offer must survive
        // it with both callbacks unused.
        premium->OnRewardAdsClick();
        Settle();
        EXPECT_TRUE(premium->currentStatus());
        EXPECT_TRUE(services.videos.empty());
        EXPECT_EQ(caller.closed + caller.rewarded, 0);
        SCOPED_TRACE("slid closed by code, as a drag does: the caller still hears the end");
        premium->CloseBanner();
        Settle();
        EXPECT_EQ(caller.closed, 1);
        // Besides having been called once, the callbacks must be gone, so a later event cannot
        // answer the same caller again.
        EXPECT_FALSE(premium->hasCallbacks());
    }
    {
        SCOPED_TRACE("offline: the alert and the close callback, no window");
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        Caller caller;
        OpenPremium("p1", caller);
        Settle();
        EXPECT_EQ(services.alerts, 1);
        EXPECT_EQ(caller.closed, 1);
        EXPECT_FALSE(premium->currentStatus());
        EXPECT_EQ(files.TextureCount("p1.jpg"), 0);
    }
}

TEST_F(OfferWindowsTest, HiddenPictureAnnouncedOnceWithItsCaption) {
    struct Case {
        const char* key;
        bool premium;
        bool started;
        bool opens;
    };
    // "hid" and "prem" open and differ in their caption. "begun" has a progress entry and "gone"
    // is not in the catalogue, so neither opens, yet the stored key is cleared in all four cases.
    for (const Case c : {Case{"hid", false, false, true}, Case{"prem", true, false, true},
                         Case{"begun", false, true, false}, Case{"gone", false, false, false}}) {
        SCOPED_TRACE(c.key);
        if (std::string(c.key) != "gone") {
            AddPicture(c.key, c.premium);
        }
        if (c.started) {
            // An empty progress record is enough: the entry's presence, not its content, marks the
            // picture as started.
            RuntimeGameConfig::Instance().ProgressImagesGlobal().Images.Set(c.key, {});
        }
        RuntimeGameConfig::LastUnlockImage = c.key;
        hidden->CheckUnlockHiddenImage();
        EXPECT_TRUE(RuntimeGameConfig::LastUnlockImage.empty()) << "the announcement is taken once";
        LoadPreviews();
        Settle();
        ASSERT_EQ(hidden->currentStatus(), c.opens);
        if (!c.opens) {
            continue;
        }
        EXPECT_EQ(hidden->premiumImageText()->activeSelf(), c.premium);
        EXPECT_EQ(hidden->hiddenImageText()->activeSelf(), !c.premium);
        EXPECT_EQ(files.TextureCount(std::string(c.key) + ".jpg"), 1);
        // This check runs while the window is open and the stored key is already empty. The single
        // close after it must therefore be enough to end with a closed window and a count of zero.
        hidden->CheckUnlockHiddenImage();
        hidden->OnCloseClick();
        Settle();
        EXPECT_FALSE(hidden->currentStatus()) << "a second check finds nothing to announce";
        EXPECT_EQ(files.TextureCount(std::string(c.key) + ".jpg"), 0);
    }
}

TEST_F(OfferWindowsTest, HiddenPictureColourButtonStartsItOverAndReleasesThePreview) {
    AddPicture("hid", false);
    RuntimeGameConfig::LastUnlockImage = "hid";
    hidden->CheckUnlockHiddenImage();
    LoadPreviews();
    Settle();
    ASSERT_TRUE(hidden->currentStatus());
    hidden->OnColoredImageClick();
    Settle();
    // The click leaves its request in static fields, a category key and the Restart mode, so the
    // test reads them there after the window has closed.
    EXPECT_EQ(RuntimeGameConfig::CategoryItemKey, "unlocked");
    EXPECT_EQ(RuntimeGameConfig::ImageColoringMode, GameEnums::ImageColoringMode::Restart);
    EXPECT_FALSE(hidden->currentStatus());
    EXPECT_EQ(files.TextureCount("hid.jpg"), 0);
}

// Drawn at the canvas' 1080 x 1920 units: the preview fills the card's picture frame above the offer.
TEST_F(OfferWindowsTest, PremiumWindowDrawsThePreviewOnItsCard) {
    AddPicture("p1");
    // Replaces the grey served by AddPicture and has to happen before the window opens. All 768
    // bytes start at zero, then every third one, beginning with the first, becomes 230, which
    // makes each pixel (230, 0, 0).
    served["screenshots/default/p1.jpg"] = std::vector<std::uint8_t>(16 * 16 * 3, 0);
    for (std::size_t i = 0; i < 16 * 16; ++i) {
        served["screenshots/default/p1.jpg"][i * 3] = 230; // red
    }
    Caller caller;
    OpenPremium("p1", caller);
    LoadPreviews();
    Settle();
    ASSERT_TRUE(premium->currentStatus());
    engine::UIPixelBuffer frame(1080, 1920);
    // The target points at a local buffer, so it is set for a single frame and taken away again
    // before the buffer can go out of scope.
    engine::UISystem::SetRenderTarget(&frame, {40, 40, 48, 255});
    harness.RunFrames(1);
    engine::UISystem::SetRenderTarget(nullptr);
    // For review: the codec writes bottom-up rows, the frame has them top-down.
    std::vector<engine::Color32> bottomUp;
    // Starts at row 1919 and walks up to row 0, copying 1080 pixels each time, so the last row of
    // the frame becomes the first one handed to the codec.
    for (int y = frame.height - 1; y >= 0; --y) {
        bottomUp.insert(bottomUp.end(), frame.pixels.begin() + y * frame.width,
                        frame.pixels.begin() + (y + 1) * frame.width);
    }
    const auto png = engine::ImageCodec::EncodePng(frame.width, frame.height, bottomUp, false);
    std::ofstream((std::filesystem::temp_directory_path() / "offer-premium-window.png").string(),
                  std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The card is centred 40 units above the middle and the preview 150 above the card's centre (rows
    // top-down here): the preview's red at its middle, the card's paper beside the frame.
    const engine::Color32 preview = frame.At(540, 960 - 40 - 150);
    EXPECT_GT(preview.r, 200);
    EXPECT_LT(preview.g, 40);
    const engine::Color32 paper = frame.At(540 - 400, 960 - 40 - 150);
    EXPECT_GT(paper.g, 230);
}

TEST_F(OfferWindowsTest, ShareAppWindowSharesTheAppText) {
    // The share service is shared by the whole process, so it is reset first; the count of one
    // below then belongs to this test's click.
    engine::ShareSheetService::Shared().Reset();
    shareApp->OpenBanner();
    Settle();
    ASSERT_TRUE(shareApp->currentStatus());
    // Goes through the button's own event, so the link between button and handler is tested along
    // with the sharing.
    shareApp->shareButton()->onClick().Invoke();
    const auto records = engine::ShareSheetService::Shared().Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, "text");
    EXPECT_EQ(records[0].chooserTitle, "Share link..");
    EXPECT_EQ(records[0].text, UIShareApp::ShareAppText());
    EXPECT_FALSE(records[0].text.empty());
    shareApp->OnCloseClick();
    Settle();
    EXPECT_FALSE(shareApp->currentStatus());
}
