/*
 * Checks which table rows the carousel manager accepts, and how it loads, shares, caches and drops
 * banners. The tests set their rows first and then call Start, after which the panel asks the
 * manager for the banners of its slots. Archive requests are listed in loads, and holdLoads keeps
 * their answers back in held until a test delivers them. The manager counts links per banner:
 * LoadBanner adds one and CanBeUnloaded takes one away. A banner whose archive fails leaves the
 * carousel, and the carousel hides once no banner remains.
 */
#include "engine/base/DateTime.h"
#include "tests/gallery/banners/BannersFixture.h"

using TopBannerType = GameEnums::TopBannerType;

namespace {

class TopBannersManagerTest : public BannersFixture {};

TEST_F(TopBannersManagerTest, OnlyBannersWithAKnownActionAnExistingTargetAndInsideTheirWindowsAreShown) {
    RuntimeGameConfig& store = RuntimeGameConfig::Instance();
    RuntimeGameConfig::ProgressIndexEntry started;
    // Of the four pictures, 1 is visible and untouched, 2 is hidden, 3 is visible but started, and
    // 4 is hidden but already unlocked. Together they cover the states that the image actions are
    // judged by.
    store.ProgressImagesGlobal().Images.Set("3", started);
    auto images = std::make_unique<ImagesModel>();
    images->Images.Set("1", CataloguePicture("1", false));
    images->Images.Set("2", CataloguePicture("2", true));
    images->Images.Set("3", CataloguePicture("3", false));
    images->Images.Set("4", CataloguePicture("4", true));
    store.SetImages(std::move(images));
    store.UnlockImage("4");

    // The row is taken by value, so the caller's row stays as it was. Offsets are days from now
    // and negative ones lie in the past: -10 and -1 make a window that closed yesterday. Whole
    // days leave enough margin that the running time of the test cannot move a case across a
    // bound.
    auto window = [](Row row, long long startOffsetDays, long long endOffsetDays) {
        const engine::DateTime now = engine::DateTime::UtcNow();
        row.StartShowTime = now.AddDays(static_cast<double>(startOffsetDays));
        row.EndShowTime = now.AddDays(static_cast<double>(endOffsetDays));
        return row;
    };
    // Puts both version bounds on a copy of the row. The upper bound is compared in full and not
    // as a prefix: 1.3.5 lies above 1.3, so a range of 1.2 to 1.3 leaves it out. In the case with
    // an unreadable lower bound, the app's own 1.3.5 stands in for it, and 1.3.5 to 1.4 then
    // admits the app.
    auto versions = [](Row row, const std::string& min, const std::string& max) {
        row.MinAppVersion = TopBannersModel::PlatformStringParamModel(min);
        row.MaxAppVersion = TopBannersModel::PlatformStringParamModel(max);
        return row;
    };
    struct Case {
        const char* label;
        Row row;
        bool shown;
    };
    // Opening needs a picture that exists and is not started, while unlocking needs one that is
    // still hidden. Links need an http or https scheme, in either letter case.
    const Case cases[] = {
        {"open a picture not started", BannerRow("a", TopBannerType::OPEN_IMAGE, "1"), true},
        {"open a started picture", BannerRow("a", TopBannerType::OPEN_IMAGE, "3"), false},
        {"open a picture the catalogue lacks", BannerRow("a", TopBannerType::OPEN_IMAGE, "99"), false},
        {"unlock a hidden picture", BannerRow("a", TopBannerType::UNLOCK_IMAGE, "2"), true},
        {"unlock an unlocked picture", BannerRow("a", TopBannerType::UNLOCK_IMAGE, "4"), false},
        {"unlock a visible picture", BannerRow("a", TopBannerType::UNLOCK_IMAGE, "1"), false},
        {"unlock a started picture", BannerRow("a", TopBannerType::UNLOCK_IMAGE, "3"), false},
        {"https link", BannerRow("a", TopBannerType::OPEN_LINK, "https://example.org/"), true},
        {"http link", BannerRow("a", TopBannerType::OPEN_LINK, "HTTP://example.org/"), true},
        {"script link", BannerRow("a", TopBannerType::OPEN_LINK, "javascript:alert(1)"), false},
        {"file link", BannerRow("a", TopBannerType::OPEN_LINK, "file:///etc/passwd"), false},
        {"link without a scheme", BannerRow("a", TopBannerType::OPEN_LINK, "example.org"), false},
        {"no action", BannerRow("a", TopBannerType::NONE, "1"), false},
        {"ended yesterday", window(BannerRow("a", TopBannerType::OPEN_IMAGE, "1"), -10, -1), false},
        {"starts tomorrow", window(BannerRow("a", TopBannerType::OPEN_IMAGE, "1"), 1, 10), false},
        {"running now", window(BannerRow("a", TopBannerType::OPEN_IMAGE, "1"), -1, 1), true},
        {"app 1.3.5 within 1.2..1.4", versions(BannerRow("a", TopBannerType::OPEN_IMAGE, "1"), "1.2", "1.4"),
         true},
        {"app 1.3.5 above 1.2..1.3", versions(BannerRow("a", TopBannerType::OPEN_IMAGE, "1"), "1.2", "1.3"),
         false},
        {"app 1.3.5 below 1.4..2.0", versions(BannerRow("a", TopBannerType::OPEN_IMAGE, "1"), "1.4", "2.0"),
         false},
        {"a bound that is no version counts as the app's",
         versions(BannerRow("a", TopBannerType::OPEN_IMAGE, "1"), "soon", "1.4"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UITopBannersManager::IsValid(c.row, store), c.shown) << c.label;
    }
    // The same range admitted 1.3.5 above. The version is changed between calls, so this also
    // shows that IsValid reads the current one each time.
    engine::Application::SetVersion("1.5");
    EXPECT_FALSE(UITopBannersManager::IsValid(
        versions(BannerRow("a", TopBannerType::OPEN_IMAGE, "1"), "1.2", "1.4"), store));
}

TEST_F(TopBannersManagerTest, NoBannerToShowHidesTheCarousel) {
    // The catalogue has no picture 99, so the one row is rejected before any archive is requested.
    SetRows({BannerRow("gone", TopBannerType::OPEN_IMAGE, "99")});
    Start();
    EXPECT_EQ(manager->BannersAmount(), 0);
    EXPECT_FALSE(manager->GetGameObject()->activeSelf());
    EXPECT_TRUE(loads.empty());
}

TEST_F(TopBannersManagerTest, AHideDuringTheSharingPreviewWaitsUntilItHasZoomedOut) {
    SetLinkBanners(1);
    // Set before Start, since the panel sends its first request from there and the answer must
    // still be open when the preview begins.
    holdLoads = true;
    Start();
    bus->Fire(OnSharingZoominSignal{});
    // The only banner fails while the preview is open: the carousel goes only once it has closed.
    for (auto& done : std::exchange(held["b0.banner"], {})) {
        done(nullptr);
    }
    // Several frames pass with the hide outstanding, so a hide that was merely late by a frame
    // would show up here.
    harness.RunFrames(3);
    EXPECT_EQ(manager->BannersAmount(), 0);
    EXPECT_TRUE(manager->GetGameObject()->activeSelf());
    bus->Fire(OnSharingZoomoutFinishedSignal{});
    harness.RunFrames(2);
    EXPECT_FALSE(manager->GetGameObject()->activeSelf());
}

TEST_F(TopBannersManagerTest, RequestsWhileAnArchiveLoadsJoinOneLoadAndCountOneLinkEach) {
    SetLinkBanners(1);
    holdLoads = true;
    Start();
    ASSERT_EQ(loads, std::vector<std::string>{"b0.banner"}) << "the panel asked for its one slot";
    std::vector<VQ::Banners::BannerBase*> answers;
    manager->LoadBanner("b0", [&](VQ::Banners::BannerBase* banner) { answers.push_back(banner); });
    EXPECT_EQ(loads.size(), 1u);
    // One answer serves both requests. The two links counted below are the panel's slot and the
    // call made by this test.
    Answer("b0.banner");
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[0]->Name(), "b0");
    EXPECT_EQ(manager->LinksOf("b0"), 2);
    EXPECT_EQ(panel->Curr(), "b0");
}

TEST_F(TopBannersManagerTest, ANameWithoutARowAndAFailedLoadAnswerNullAndTheFailedBannerLeaves) {
    SetLinkBanners(3);
    failing["b1.banner"] = 1;
    Start();
    int nulls = 0;
    // The comparison is evaluated before the addition, so nulls grows by one for a null answer and
    // by nothing for a banner.
    manager->LoadBanner("nobody", [&](VQ::Banners::BannerBase* banner) { nulls += banner == nullptr; });
    EXPECT_EQ(nulls, 1) << "a name without a table row is answered at once";
    EXPECT_EQ(manager->BannersAmount(), 2) << "b1 could not load and left the carousel";
    Settle();
    // With b1 gone, b2 takes the slot after b0, and the dash marks a slot without a banner.
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"-", "b0", "b2"}));
    // Every banner failing hides the carousel.
    Stop();
    // The mark set for b1 earlier still applies, so with these two all three banners fail.
    failing["b0.banner"] = failing["b2.banner"] = 1;
    SetLinkBanners(3);
    loads.clear();
    Start();
    Settle();
    EXPECT_EQ(manager->BannersAmount(), 0);
    EXPECT_FALSE(manager->GetGameObject()->activeSelf());
}

TEST_F(TopBannersManagerTest, ABannerStaysShownWhileASlotHoldsItAndOneReleasedBannerIsCached) {
    SetLinkBanners(3);
    Start();
    Settle();
    ASSERT_EQ(manager->LinksOf("b0"), 1);
    // The reference turns false once its banner is destroyed, which lets the last check ask about
    // an object that no longer exists.
    engine::Ref<VQ::Banners::BannerBase> first(panel->Slot(1));
    // A second link on a banner that a slot already holds: the count goes from 1 to 2, and it
    // takes two releases to hide it.
    manager->LoadBanner("b0", [](VQ::Banners::BannerBase*) {});
    EXPECT_EQ(manager->LinksOf("b0"), 2);
    manager->CanBeUnloaded("b0");
    EXPECT_EQ(manager->LinksOf("b0"), 1);
    EXPECT_TRUE(first->GetGameObject()->activeSelf()) << "the other slot still shows it";
    manager->CanBeUnloaded("b0");
    // A fully released banner reports -1 and not 0, even while it waits in the cache.
    EXPECT_EQ(manager->LinksOf("b0"), -1);
    EXPECT_EQ(manager->CachedNames(), std::vector<std::string>{"b0"});
    EXPECT_FALSE(first->GetGameObject()->activeSelf());
    // Reused from the cache without a second load.
    const std::size_t loaded = loads.size();
    manager->LoadBanner("b0", [](VQ::Banners::BannerBase*) {});
    EXPECT_EQ(loads.size(), loaded);
    EXPECT_TRUE(manager->CachedNames().empty());
    // A newer release pushes the older cached banner out.
    manager->CanBeUnloaded("b0");
    manager->CanBeUnloaded("b1");
    // Gives the engine a frame to carry out the destruction before the reference is checked.
    harness.RunFrames(1);
    EXPECT_EQ(manager->CachedNames(), std::vector<std::string>{"b1"});
    EXPECT_FALSE(first) << "the older cached banner was destroyed";
}

TEST_F(TopBannersManagerTest, NextAndPreviousWrapAroundTheAvailableBanners) {
    SetLinkBanners(4);
    holdLoads = true;
    Start();
    struct Case {
        bool next;
        const char* current;
        const char* expected;
    };
    // With four banners, b3 steps forward to b0 and b0 steps back to b3. A name not in the list
    // counts as position -1: the next is 0, b0, and the previous is -2, which wraps to 2, b2.
    const Case cases[] = {
        {true, "", "b1"},  {true, "missing", "b0"},  {true, "b1", "b2"},  {true, "b3", "b0"},
        {false, "", "b3"}, {false, "missing", "b2"}, {false, "b2", "b1"}, {false, "b0", "b3"},
    };
    for (const Case& c : cases) {
        // A request for a banner that is already loading joins that load and adds nothing to
        // loads. Disposing first makes each case start its own load, and clearing the lists
        // afterwards drops what earlier requests left behind.
        manager->Dispose();
        loads.clear();
        held.clear();
        if (c.next) {
            manager->LoadBannerNextBanner(c.current, nullptr);
        } else {
            manager->LoadBannerPrevBanner(c.current, nullptr);
        }
        EXPECT_EQ(loads, std::vector<std::string>{std::string(c.expected) + ".banner"})
            << (c.next ? "next of " : "previous of ") << "\"" << c.current << "\"";
    }
}

} // namespace
