#include "gallery/lists/IPreviewViewerLoader.h"
#include "tests/gallery/lists/GalleryListFixture.h"
#include "ui_toolkit/offers/IPremiumImageOffer.h"
#include "ui_toolkit/overlay/SharingMenuSignals.h"
#include "ui_toolkit/windows/IBannerAds.h"

#include <fstream>

namespace {

using Mode = GameEnums::ImageListMode;
using Quality = GameEnums::DevicePower;

struct FakeBanner : IBannerAds {
    void ShowBanner() override { ++shown; }
    void HideBanner() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};

struct FakeOffer : IPremiumImageOffer {
    void OpenBanner(const std::string& imageKey, const ImageModel*, bool, std::function<void()>,
                    std::function<void()> closedCallback) override {
        opened.push_back(imageKey);
        closed = std::move(closedCallback);
    }
    std::vector<std::string> opened;
    std::function<void()> closed;
};

struct FakeViewerLoader : IPreviewViewerLoader {
    void LoadViewer(const std::string& imageKey, bool ads, std::shared_ptr<engine::Texture2D> preview,
                    engine::Vector2, engine::Vector2) override {
        keys.push_back(imageKey);
        adsFlags.push_back(ads);
        previews.push_back(std::move(preview));
    }
    std::vector<std::string> keys;
    std::vector<bool> adsFlags;
    std::vector<std::shared_ptr<engine::Texture2D>> previews;
};

class UIImageItemTest : public GalleryListFixture {
protected:
    UIImageItemTest() {
        container.Bind<IBannerAds>().FromInstance(&banner);
        container.Bind<IPremiumImageOffer>().FromInstance(&offer);
        container.Bind<IPreviewViewerLoader>().FromInstance(&viewer);
        chooses = bus->Subscribe<OnChooseImage>([this] { ++chosen; });
        selects = bus->Subscribe<OnUIImageItemSelectSignal>(
            [this](const OnUIImageItemSelectSignal& signal) { selections.push_back(signal); });
        sharing = bus->Subscribe<ShowSharingMenuWithImageSignal>(
            [this](const ShowSharingMenuWithImageSignal& signal) { menus.push_back(signal.Status); });
    }

    // The player's own thumbnail of `name` (square raw RGB24 of `side`), as the colouring screen saves it.
    void OwnScreenshot(const std::string& name, int side) {
        const std::filesystem::path dir = folder / "screenshots" / "user";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / name) << "x";
        served["screenshots/user/" + name] =
            std::vector<std::uint8_t>(static_cast<std::size_t>(side * side * 3), 90);
    }

    FakeBanner banner;
    FakeOffer offer;
    FakeViewerLoader viewer;
    int chosen = 0;
    std::vector<OnUIImageItemSelectSignal> selections;
    std::vector<SharingMenuStatus> menus;
    engine::SignalSubscription chooses;
    engine::SignalSubscription selects;
    engine::SignalSubscription sharing;
};

// Which preview a tile asks for, by device class, the record's sizes and the player's own thumbnails.
TEST_F(UIImageItemTest, PreviewChoiceFollowsDeviceRecordAndOwnThumbnails) {
    struct Case {
        const char* name;
        Quality device;
        bool medium;
        bool mini;
        bool started;
        bool ownMedium;
        bool ownMini;
        const char* expected;
    };
    const Case cases[] = {
        {"full forced", Quality::HIGHT, true, true, false, false, false, "k.jpg"},
        {"medium device", Quality::MEDIUM, true, true, false, false, false, "k_medium.jpg"},
        {"medium device, no medium", Quality::MEDIUM, false, true, false, false, false, "k_mini.jpg"},
        {"medium device, neither", Quality::MEDIUM, false, false, false, false, false, "k.jpg"},
        {"low device", Quality::LOW, true, true, false, false, false, "k_mini.jpg"},
        {"started, own medium", Quality::MEDIUM, true, true, true, true, false, "k_medium.jpg"},
        {"started, no own medium", Quality::MEDIUM, true, true, true, false, true, "k_mini.jpg"},
        {"started, no own thumbnail", Quality::LOW, true, true, true, false, false, "k.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder / "screenshots");
        ImageModel& image = AddPicture("k");
        if (!c.medium) {
            image.MediumImage = "";
        }
        if (!c.mini) {
            image.MiniImage = "";
        }
        RuntimeGameConfig::Instance().ProgressImagesGlobal().Images = {};
        if (c.started) {
            MarkStarted("k");
        }
        if (c.ownMedium) {
            OwnScreenshot("k_medium.jpg", 8);
        }
        if (c.ownMini) {
            OwnScreenshot("k_mini.jpg", 4);
        }
        requests.clear();
        list = nullptr;
        if (canvasObject) {
            engine::Object::DestroyImmediate(canvasObject);
        }
        BuildScreen(Mode::Categories);
        // The class the device check gave the template (the check itself is the configuration's).
        list->baseItem()->SetPreviewQuality(c.device);
        list->Initialize("food", {"k"}, nullptr);
        UIImageItem* tile = ShownTile("k");
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(requests, std::vector<std::string>{c.expected});
        EXPECT_EQ(tile->shownTextureId(), c.expected);
        EXPECT_EQ(files.TextureCount(c.expected), 1);
    }
}

// A tap on a started picture showing its small own thumbnail fetches the full one, which takes the
// small one's place (its reference goes back, and its late answer is dropped), then opens the picture
// over the list for the result menu.
TEST_F(UIImageItemTest, TapUpgradesToTheFullPreviewAndOpensTheStartedPicture) {
    AddPicture("a").ColoringAlgorithm = "outline";
    MarkStarted("a", true);
    OwnScreenshot("a_mini.jpg", 4);
    OwnScreenshot("a.jpg", 16);
    BuildScreen(Mode::Categories, Quality::LOW);
    list->Initialize("food", {"a"}, nullptr);
    UIImageItem* tile = ShownTile("a");
    ASSERT_EQ(tile->shownTextureId(), "a_mini.jpg");

    // The small preview is fetched again and stays on the way while the tap's full preview arrives.
    tile->UnloadTexture(true);
    deferAnswers = true;
    tile->StartLoadingTexture();
    ASSERT_EQ(pending.size(), 1u);
    tile->OnClick();
    tile->OnClick();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(banner.hidden, 1);
    std::vector<std::shared_ptr<engine::Texture2D>> fuller;
    auto loads = bus->Subscribe<OnUIImageLoadImageSignal>(
        [&](const OnUIImageLoadImageSignal& signal) { fuller.push_back(signal.Texture); });
    auto late = pending[0];
    auto full = pending[1];
    pending.clear();
    full();
    late();
    ASSERT_TRUE(harness.RunUntil([&] { return !selections.empty(); }, 400));

    EXPECT_EQ(tile->shownTextureId(), "a.jpg");
    EXPECT_EQ(tile->loadPreviewQuality(), Quality::HIGHT);
    EXPECT_TRUE(tile->userScreenshot());
    EXPECT_EQ(files.TextureCount("a.jpg"), 1);
    EXPECT_EQ(files.TextureCount("a_mini.jpg"), 0);
    EXPECT_EQ(Requests("a.jpg"), 1);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(RuntimeGameConfig::ImageItemKey, "a");
    EXPECT_EQ(RuntimeGameConfig::ImageColoringAlgorithm, "outline");
    EXPECT_EQ(RuntimeGameConfig::CategoryItemKey, "food");
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].ImageItem, tile);
    EXPECT_EQ(selections[0].Texture, tile->shownTexture());
    // The result menu hears of the fuller preview as it arrives on the tile being opened.
    ASSERT_EQ(fuller.size(), 1u);
    EXPECT_EQ(fuller[0], tile->shownTexture());
    EXPECT_TRUE(selections[0].Completed);
    EXPECT_EQ(menus, std::vector<SharingMenuStatus>{SharingMenuStatus::CompleteImage});
    EXPECT_TRUE(list->previewActive());
    EXPECT_TRUE(viewer.keys.empty());

    // Closing the result menu puts the tile back.
    bus->Fire(OnSharingZoomoutSignal{});
    bus->Fire(OnSharingZoomoutFinishedSignal{});
    EXPECT_FALSE(tile->selected());
    EXPECT_FALSE(list->previewActive());
}

// A picture never started opens the colouring screen from its tile: the preview goes with it and stays
// alive for the transition, so destroying the tile keeps its reference for the new holder.
TEST_F(UIImageItemTest, NewPictureOpensTheColouringScreenWithItsPreview) {
    AddPicture("a");
    BuildScreen(Mode::Categories, Quality::HIGHT);
    list->Initialize("food", {"a"}, nullptr);
    UIImageItem* tile = ShownTile("a");
    ASSERT_EQ(tile->shownTextureId(), "a.jpg");
    tile->OnClick();
    harness.RunFrames(2);
    ASSERT_EQ(viewer.keys, std::vector<std::string>{"a"});
    EXPECT_EQ(viewer.adsFlags, std::vector<bool>{true});
    EXPECT_EQ(viewer.previews[0], tile->shownTexture());
    EXPECT_EQ(RuntimeGameConfig::ImageColoringMode, GameEnums::ImageColoringMode::Coloring);
    EXPECT_EQ(RuntimeGameConfig::ImageItemKey, "a");
    EXPECT_EQ(RuntimeGameConfig::ImageColoringAlgorithm, "standard");
    EXPECT_EQ(Requests("a.jpg"), 1);
    EXPECT_FALSE(tile->needUnload());
    engine::Object::DestroyImmediate(tile->GetGameObject());
    EXPECT_EQ(files.TextureCount("a.jpg"), 1);
}

// A locked premium picture offers its window; closing it brings the ad banner back. An unlocked one
// opens directly.
TEST_F(UIImageItemTest, PremiumPicturesOpenTheirWindowUnlessUnlocked) {
    AddPicture("locked").Premium = true;
    AddPicture("unlocked").Premium = true;
    RuntimeGameConfig::Instance().UnlockedImages().push_back("unlocked");
    BuildScreen(Mode::Categories, Quality::HIGHT);
    list->Initialize("food", {"locked", "unlocked"}, nullptr);
    UIImageItem* locked = ShownTile("locked");
    UIImageItem* unlocked = ShownTile("unlocked");
    locked->OnClick();
    harness.RunFrames(2);
    EXPECT_EQ(offer.opened, std::vector<std::string>{"locked"});
    EXPECT_FALSE(locked->selected());
    ASSERT_TRUE(offer.closed);
    const int shownBefore = banner.shown;
    offer.closed();
    EXPECT_EQ(banner.shown, shownBefore + 1);
    EXPECT_TRUE(viewer.keys.empty());

    unlocked->OnClick();
    harness.RunFrames(2);
    EXPECT_EQ(offer.opened.size(), 1u);
    EXPECT_EQ(viewer.keys, std::vector<std::string>{"unlocked"});
}

// Continue and restart from the result menu reach the colouring screen; restarting a premium picture
// goes without an interstitial.
TEST_F(UIImageItemTest, ContinueAndRestartChooseTheModeAndTheInterstitial) {
    struct Case {
        bool premium;
        bool continueColouring;
        GameEnums::ImageColoringMode mode;
        bool ads;
    };
    for (const Case& c : {Case{false, true, GameEnums::ImageColoringMode::Continue, true},
                          Case{false, false, GameEnums::ImageColoringMode::Restart, true},
                          Case{true, true, GameEnums::ImageColoringMode::Continue, true},
                          Case{true, false, GameEnums::ImageColoringMode::Restart, false}}) {
        SCOPED_TRACE(std::to_string(c.premium) + std::to_string(c.continueColouring));
        if (canvasObject) {
            engine::Object::DestroyImmediate(canvasObject);
        }
        viewer.keys.clear();
        viewer.adsFlags.clear();
        AddPicture("a").Premium = c.premium;
        RuntimeGameConfig::Instance().UnlockedImages() = {"a"};
        MarkStarted("a");
        OwnScreenshot("a.jpg", 16);
        BuildScreen(Mode::Categories, Quality::HIGHT);
        list->Initialize("food", {"a"}, nullptr);
        UIImageItem* tile = ShownTile("a");
        tile->OnClick();
        ASSERT_TRUE(harness.RunUntil([&] { return tile->selected() && !selections.empty(); }, 50));
        selections.clear();
        bus->Fire(ContinueColoringImageSignal{c.continueColouring});
        EXPECT_EQ(RuntimeGameConfig::ImageColoringMode, c.mode);
        EXPECT_EQ(viewer.adsFlags, std::vector<bool>{c.ads});
        EXPECT_FALSE(tile->selected());
    }
}

// The hard-mode badge: only for hard-mode pictures, off while the global setting is on, and off for a
// started picture coloured in normal mode whatever the setting does.
TEST_F(UIImageItemTest, HardModeBadgeFollowsTheSettingAndTheProgress) {
    config.RemoteConfigs[GameEnums::RemoteConfigs::enable_force_hardmode_images] = "1";
    AddPicture("fresh").HardMode = true;
    AddPicture("hard").HardMode = true;
    AddPicture("normal").HardMode = true;
    AddPicture("plain");
    MarkStarted("hard", false, true);
    MarkStarted("normal", false, false);
    BuildScreen(Mode::Categories, Quality::HIGHT);
    list->Initialize("food", {"fresh", "hard", "normal", "plain"}, nullptr);
    harness.RunFrames(3);
    auto badge = [this](const char* key) {
        return Tile(key)->hardModeImage()->GetGameObject()->activeSelf();
    };
    EXPECT_TRUE(badge("fresh"));
    EXPECT_TRUE(badge("hard"));
    EXPECT_FALSE(badge("normal"));
    EXPECT_FALSE(badge("plain"));
    bus->Fire(OnChangeHardModeSignal{true});
    EXPECT_FALSE(badge("fresh"));
    EXPECT_FALSE(badge("hard"));
    EXPECT_FALSE(badge("normal"));
    bus->Fire(OnChangeHardModeSignal{false});
    EXPECT_TRUE(badge("fresh"));
    EXPECT_TRUE(badge("hard"));
    EXPECT_FALSE(badge("normal"));
    EXPECT_FALSE(badge("plain"));
}

} // namespace
