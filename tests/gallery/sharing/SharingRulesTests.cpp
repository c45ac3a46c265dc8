/*
 * Checks three pieces of pure decision logic behind the result menu: when to ask for a rating or
 * unlock music, which buttons a status shows, and which picture comes next. The rules and the
 * layout are plain functions of their arguments, so their tests are tables with one row per case.
 * The next-picture search reads the shared RuntimeGameConfig singleton instead, so its fixture
 * resets that store before and after each test and fills it with six pictures in three groups. A
 * picture counts as started once its key is in the global progress table, and an empty string from
 * the search means there is nothing to offer.
 */
#include "core/store/RuntimeGameConfig.h"
#include "engine/testing/EngineHarness.h"
#include "gallery/sharing/NextImageFinder.h"
#include "gallery/sharing/SharingLayout.h"
#include "gallery/sharing/SharingRules.h"

#include <gtest/gtest.h>

TEST(SharingRulesTest, TheRatingComesAtFifteenThenEveryTenMore) {
    struct Case {
        int completed, threshold, offered;
        bool asks;
    };
    // Rows read completed, threshold, offered. The bar rises by ten for each earlier offer: with
    // threshold 15 and one offer it is 15 + 10 = 25, so 24 does not ask and 25 does. The last row
    // guards against overflow: in 32 bits the bar would wrap to 2147483637, just below the
    // completed count, and the rating would wrongly be asked for.
    const std::vector<Case> cases = {
        {14, 15, 0, false}, {15, 15, 0, true},
        {24, 15, 1, false}, {25, 15, 1, true},
        {35, 15, 2, true},  {3, 3, 0, true},
        {0, 0, 0, true},    {2147483647, 2147483647, 2147483647, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SharingRules::ShouldAskRating(c.completed, c.threshold, c.offered), c.asks)
            << c.completed << " " << c.threshold << " " << c.offered;
    }
}

TEST(SharingRulesTest, MusicUnlocksOnMultiplesNeverForZeroAlwaysForMinusOne) {
    struct Case {
        int every, completed;
        bool unlocks;
    };
    // Rows read every, completed. A bare remainder test is not enough: 0 % 3 and 4 % -2 are both
    // 0, yet both must stay locked, and an interval of 0 must be caught before it is used as a
    // divisor.
    const std::vector<Case> cases = {
        {0, 1, false}, {0, 0, false}, {3, 3, true},   {3, 6, true}, {3, 9, true},  {3, 4, false},
        {-1, 1, true}, {-1, 7, true}, {-2, 4, false}, {1, 1, true}, {3, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SharingRules::ShouldUnlockMusic(c.every, c.completed), c.unlocks)
            << c.every << " " << c.completed;
    }
}

TEST(SharingLayoutTest, EachStatusShowsItsButtons) {
    using S = SharingMenuStatus;
    struct Case {
        S status;
        bool wide, tutorial, next;
        std::optional<bool> continueButton, continueMini, restart, restartColored, goToGallery, nextMini,
            confirm, close;
    };
    // An empty optional is a third expected answer beside true and false. It equals only another
    // empty optional, so a layout that returns false where a row says keep fails the test. The
    // PremiumImage row expects it for all eight parts.
    const std::optional<bool> keep;
    const std::vector<Case> cases = {
        {S::AlreadyStarted, true, false, true, false, true, false, true, false, true, true, true},
        {S::AlreadyStarted, true, false, false, false, true, false, true, false, false, true, true},
        {S::AlreadyStarted, false, false, true, true, keep, true, keep, keep, false, false, true},
        {S::FinishColoring, true, false, true, false, false, false, true, true, keep, true, false},
        {S::FinishColoring, false, true, true, false, false, false, false, false, keep, keep, false},
        {S::CompleteImage, true, false, true, false, false, false, true, true, true, true, true},
        {S::CompleteImage, false, false, true, false, keep, true, keep, keep, false, false, true},
        {S::ShareImage, true, false, true, true, keep, false, keep, keep, false, false, true},
        {S::PremiumImage, true, false, true, keep, keep, keep, keep, keep, keep, keep, keep},
    };
    int row = 0;
    for (const Case& c : cases) {
        // The first two rows differ only in whether a next picture exists, and only nextMini
        // follows that change.
        const SharingLayout l = SharingLayout::For(c.status, c.wide, c.tutorial, c.next);
        EXPECT_EQ(l.continueButton, c.continueButton) << row;
        EXPECT_EQ(l.continueMini, c.continueMini) << row;
        EXPECT_EQ(l.restart, c.restart) << row;
        EXPECT_EQ(l.restartColored, c.restartColored) << row;
        EXPECT_EQ(l.goToGallery, c.goToGallery) << row;
        EXPECT_EQ(l.nextMini, c.nextMini) << row;
        EXPECT_EQ(l.confirmPager, c.confirm) << row;
        EXPECT_EQ(l.close, c.close) << row;
        ++row;
    }
}

namespace {

// Categories "a" (1, 2, 3) and "b" (4, 5), collection "c" (6); a larger key is a newer picture.
class NextImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.ResetForTests();
        for (const char* key : {"1", "2", "3", "4", "5", "6"}) {
            ImageModel image;
            image.Key = key;
            store.Images().Images.Set(key, image);
        }
        AddGroup(store.Categories().Categories, "a", {"1", "2", "3"});
        AddGroup(store.Categories().Categories, "b", {"4", "5"});
        AddGroup(store.Collections().Collections, "c", {"6"});
    }
    void TearDown() override { store.ResetForTests(); }

    static void AddGroup(engine::OrderedMap<std::string, CategoryModel>& table, const std::string& key,
                         std::vector<std::string> items) {
        CategoryModel group;
        group.Items = std::move(items);
        table.Set(key, group);
    }
    void Start(std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            store.ProgressImagesGlobal().Images.Set(key, {});
        }
    }
    // The default filter value-initialises its flags, so callers that pass none get whatever the
    // Filter type itself sets as defaults.
    std::string Next(const std::string& key, NextImageFinder::Filter filter = {}) {
        return NextImageFinder::GetNextImage(store, key, filter);
    }

    engine::testing::EngineHarness harness;
    RuntimeGameConfig& store = RuntimeGameConfig::Instance();
};

} // namespace

TEST_F(NextImageTest, WalksTheGroupNewestFirstThenTheLaterGroupsThenFromTheFirst) {
    struct Case {
        const char* what;
        std::vector<const char*> started;
        const char* current;
        const char* expected;
    };
    const std::vector<Case> cases = {
        // a's order is 3, 2, 1.
        {"the next newer-to-older item", {"3"}, "3", "2"},
        {"wraps to the group's start", {"1", "2"}, "1", "3"},
        {"the next group when the group is done", {"1", "2", "3"}, "3", "5"},
        {"the first usable category when the current one is done", {"2", "4", "5"}, "5", "3"},
        {"the current picture itself is never offered", {"1", "2", "3", "4", "5"}, "6", ""},
        {"nothing when every picture is started", {"1", "2", "3", "4", "5", "6"}, "3", ""},
        {"a picture of no group starts in the first usable category", {"3"}, "unknown", "2"},
    };
    for (const Case& c : cases) {
        // The store outlives a row, so progress from the previous row is dropped first; a leftover
        // key would make the search pass over a picture this row expects.
        store.ProgressImages().ProgressImagesGlobal.reset();
        Start({});
        for (const char* key : c.started) {
            Start({key});
        }
        EXPECT_EQ(Next(c.current), c.expected) << c.what;
    }
}

TEST_F(NextImageTest, FiltersPremiumHardAndHiddenPictures) {
    Start({"3"});
    // Both flags are written through the pointer into the stored models, so the searches below see
    // them. Picture 3 is already started, which leaves 2 and 1 as the candidates in its group.
    store.Images().GetImage("2")->Premium = true;
    store.Images().GetImage("1")->Hidden = true;
    EXPECT_EQ(Next("3", {.skipPremium = false, .skipHard = false, .skipHidden = true}), "2");
    // 2 is premium, 1 hidden and not unlocked: on to the next category.
    EXPECT_EQ(Next("3", {.skipPremium = true, .skipHard = true, .skipHidden = true}), "5");
    // Picture 1 keeps its Hidden flag; being listed as unlocked is what makes it eligible again,
    // ahead of category b.
    store.UnlockedImages().push_back("1");
    EXPECT_EQ(Next("3", {.skipPremium = true, .skipHard = true, .skipHidden = true}), "1");
}
