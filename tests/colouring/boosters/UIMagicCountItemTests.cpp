/*
 * Exercises the counted booster button through its whole life: the count it starts with, grants,
 * uses, running out and unlimited periods. Counts and period ends live in the RuntimeGameConfig
 * singleton; the item reads them when built and writes changes back, so the tests that build an
 * item fill the store first, call Build second and then compare CurrentCount with Stored. The two
 * differ on purpose in the tutorial and during an unlimited period. Grants arrive as
 * AddMagicItemSignal on the bus, and an empty booster goes through the add window.
 */
#include "BoosterFixture.h"

#include <chrono>
#include <filesystem>
#include <thread>

using Symboltems = GameEnums::Symboltems;
using RC = GameEnums::RemoteConfigs;

namespace {

class UIMagicCountItemTests : public BoosterFixture {};

TEST_F(UIMagicCountItemTests, FirstStartShowsThreeOfEachAndStoresThem) {
    // An emptied store stands for a first start: a missing entry gives 3, while a stored 0 would
    // stay 0.
    RuntimeGameConfig::Instance().Boosters().Clear();
    UIMagicCountItem* wand = Build(Symboltems::MagicWand);
    UIMagicCountItem* hint = Build(Symboltems::Hint);
    EXPECT_EQ(wand->countText()->text(), "3");
    EXPECT_EQ(hint->countText()->text(), "3");
    EXPECT_EQ(Stored(Symboltems::MagicWand), 3u);
    EXPECT_EQ(Stored(Symboltems::Hint), 3u);
    const std::filesystem::path file = folder / RuntimeGameConfig::DataPath / "MagicItems.save";
    // The write runs on a worker.
    for (int i = 0; i < 200 && !std::filesystem::exists(file); ++i) {
        // At most 200 waits of 10 ms, so a missing file fails the test after about 2 s instead of
        // hanging it.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::exists(file));
}

// Grant multipliers: one AddMagicItemSignal through each path, against the stored count.
TEST_F(UIMagicCountItemTests, GrantMultipliers) {
    struct Case {
        const char* name;
        Symboltems kind;
        const char* stick;
        const char* bulb;
        bool tutorial;
        unsigned amount;
        unsigned expected; // from a stored 4
    };
    // The expected count is 4 plus the amount times the kind's remote unit: two wands at 2 give 4
    // + 2 * 2 = 8. The hint row sets the stick unit to 9 to show that only the bulb unit counts
    // for it, 4 + 1 * 3 = 7.
    const Case cases[] = {
        {"wand at the default unit", Symboltems::MagicWand, nullptr, nullptr, false, 1, 5},
        {"wand with reward_stick_boosters 2", Symboltems::MagicWand, "2", nullptr, false, 1, 6},
        {"two wands at 2", Symboltems::MagicWand, "2", nullptr, false, 2, 8},
        {"hint with reward_bulb_boosters 3", Symboltems::Hint, "9", "3", false, 1, 7},
        {"a negative remote unit adds nothing", Symboltems::MagicWand, "-5", nullptr, false, 1, 4},
        {"inside the tutorial the amount itself", Symboltems::MagicWand, "2", nullptr, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stick) {
            config.SetRemoteConfigValue(RC::reward_stick_boosters, c.stick);
        }
        if (c.bulb) {
            config.SetRemoteConfigValue(RC::reward_bulb_boosters, c.bulb);
        }
        RuntimeGameConfig::Instance().Boosters().Set(c.kind, 4);
        // Set before Build, because the item takes its starting count, 0 in the tutorial, as it is
        // built.
        tutorialRuns = c.tutorial;
        UIMagicCountItem* item = Build(c.kind);
        // Inside the tutorial the count starts at 0 and is not stored.
        bus->Fire(AddMagicItemSignal{c.kind, c.amount});
        EXPECT_EQ(item->CurrentCount(), c.expected);
        EXPECT_EQ(Stored(c.kind), c.tutorial ? 4u : c.expected);
        // Another kind's grant is ignored.
        bus->Fire(AddMagicItemSignal{Symboltems::AllIn, 1});
        EXPECT_EQ(item->CurrentCount(), c.expected);
        // Destroyed at once, so that this item is not still answering the bus when the next case
        // fires its grant.
        engine::GameObject::DestroyImmediate(item->GetGameObject());
        // A unit left over from this case would multiply the next one's grant.
        config.RemoteConfigs = {};
        tutorialRuns = false;
    }
}

TEST_F(UIMagicCountItemTests, AGrantDuringAnUnlimitedPeriodIsWrittenAgainstTheRealCount) {
    RuntimeGameConfig::Instance().Boosters().Set(Symboltems::MagicWand, 2);
    RuntimeGameConfig::Instance().MagicItemsUnlim().MagicItems.Set(
        Symboltems::MagicWand, engine::DateTime::UtcNow() + engine::TimeSpan::FromMinutes(30));
    UIMagicCountItem* wand = Build(Symboltems::MagicWand);
    ASSERT_TRUE(wand->UnlimBoosters());
    EXPECT_EQ(wand->CurrentCount(), UIMagicCountItem::UnlimitedCount);
    bus->Fire(AddMagicItemSignal{Symboltems::MagicWand, 1});
    // The grant is added to the stored 2, not to the UnlimitedCount on show, so 3 is written.
    EXPECT_EQ(Stored(Symboltems::MagicWand), 3u);
    // A use during the period spends nothing.
    Use(wand);
    EXPECT_EQ(Stored(Symboltems::MagicWand), 3u);
}

TEST_F(UIMagicCountItemTests, CheckCountAndAds) {
    const engine::DateTime now = engine::DateTime::UtcNow();
    struct Case {
        const char* name;
        bool tutorial;
        std::optional<unsigned> stored;
        std::optional<engine::TimeSpan> unlimFromNow;
        unsigned count;
        bool countBadge;
        bool unlimBadge;
        bool entryKept;
    };
    // The running period shows 5 over a stored 7, and the one that ended ten minutes ago falls
    // back to 7 and loses its entry.
    const Case cases[] = {
        {"a missing kind is added with 3", false, std::nullopt, std::nullopt, 3, true, false, false},
        {"the stored count", false, 7u, std::nullopt, 7, true, false, false},
        {"tutorial: 0 and nothing stored", true, 7u, std::nullopt, 0, true, false, false},
        {"a running period", false, 7u, engine::TimeSpan::FromMinutes(10), 5, false, true, true},
        {"a period already over", false, 7u, engine::TimeSpan::FromMinutes(-10), 7, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeGameConfig& store = RuntimeGameConfig::Instance();
        store.Boosters().Clear();
        store.MagicItemsUnlim().MagicItems.Clear();
        if (c.stored) {
            store.Boosters().Set(Symboltems::MagicWand, *c.stored);
        }
        if (c.unlimFromNow) {
            store.MagicItemsUnlim().MagicItems.Set(Symboltems::MagicWand, now + *c.unlimFromNow);
        }
        tutorialRuns = c.tutorial;
        UIMagicCountItem* wand = Build(Symboltems::MagicWand);
        EXPECT_EQ(wand->CurrentCount(), c.count);
        // Building writes only the missing kind, as 3; in the other cases, tutorial included, the
        // stored 7 stays.
        EXPECT_EQ(Stored(Symboltems::MagicWand), c.stored.value_or(3u));
        EXPECT_EQ(wand->countText()->GetTransform()->parent()->GetGameObject()->activeSelf(), c.countBadge);
        EXPECT_EQ(wand->timerText()->GetTransform()->parent()->parent()->GetGameObject()->activeSelf(),
                  c.unlimBadge);
        EXPECT_EQ(store.MagicItemsUnlim().MagicItems.ContainsKey(Symboltems::MagicWand), c.entryKept);
        // No ad policy is bound here: the "+" badge stays hidden.
        EXPECT_FALSE(wand->addButton()->GetGameObject()->activeSelf());
        EXPECT_FALSE(wand->cooldown()->GetGameObject()->activeSelf());
        engine::GameObject::DestroyImmediate(wand->GetGameObject());
        tutorialRuns = false;
    }
}

TEST_F(UIMagicCountItemTests, AtZeroATapOffersTheAddWindowAndTheRewardGrantsOnce) {
    config.SetRemoteConfigValue(RC::reward_stick_boosters, "2");
    RuntimeGameConfig::Instance().Boosters().Set(Symboltems::MagicWand, 0);
    UIMagicCountItem* wand = Build(Symboltems::MagicWand);
    wand->SelectSymbol();
    EXPECT_TRUE(selected.empty());
    EXPECT_FALSE(Tap(wand));
    // SelectSymbol and Tap each opened the window once, hence two entries.
    ASSERT_EQ(addMenu.opened.size(), 2u);
    EXPECT_EQ(addMenu.opened[0], Symboltems::MagicWand);
    addMenu.Reward();
    // The second reward must add nothing: one grant of 1 at unit 2 gives 2, two would give 4.
    addMenu.Reward();
    EXPECT_EQ(wand->CurrentCount(), 2u);
    EXPECT_EQ(Stored(Symboltems::MagicWand), 2u);
    // The grant selects the wand, so the next tap fills.
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), wand->Symbol());
    EXPECT_TRUE(Tap(wand));
}

TEST_F(UIMagicCountItemTests, InDebugModeAUseSpendsNothing) {
    RuntimeGameConfig::Instance().Boosters().Set(Symboltems::MagicWand, 2);
    UIMagicCountItem* wand = Build(Symboltems::MagicWand);
    DebugModeManager::SetDebug(true);
    Use(wand);
    EXPECT_EQ(wand->CurrentCount(), 2u);
    DebugModeManager::SetDebug(false);
    Use(wand);
    Use(wand);
    // The third use finds nothing to spend; the unsigned count must stop at 0 rather than wrap.
    Use(wand);
    EXPECT_EQ(wand->CurrentCount(), 0u);
}

TEST_F(UIMagicCountItemTests, RemainingTimeShowsTotalHours) {
    EXPECT_EQ(UIMagicCountItem::FormatRemaining(engine::TimeSpan::FromMinutes(5)), "00:05");
    // 61.5 minutes is 1 hour and 1 minute, with the half minute dropped.
    EXPECT_EQ(UIMagicCountItem::FormatRemaining(engine::TimeSpan::FromMinutes(61.5)), "01:01");
    EXPECT_EQ(
        UIMagicCountItem::FormatRemaining(engine::TimeSpan::FromHours(26) + engine::TimeSpan::FromMinutes(3)),
        "26:03");
    EXPECT_EQ(UIMagicCountItem::FormatRemaining(engine::TimeSpan::FromMinutes(-3)), "00:00");
}

TEST_F(UIMagicCountItemTests, APeriodEndingUnderTheSharingPreviewClosesOnceColouringResumes) {
    RuntimeGameConfig::Instance().Boosters().Set(Symboltems::MagicWand, 4);
    RuntimeGameConfig::Instance().MagicItemsUnlim().MagicItems.Set(
        Symboltems::MagicWand, engine::DateTime::UtcNow() + engine::TimeSpan::FromMinutes(2));
    UIMagicCountItem* wand = Build(Symboltems::MagicWand);
    bus->Fire(PlayViewerTweenSignal{true});
    harness.RunFrames(1);
    EXPECT_EQ(wand->timerText()->text(), "00:02");
    bus->Fire(OnSharingZoominSignal{});
    // Three minutes carry the clock past the two-minute period while the preview is still open.
    harness.AdvanceWallClock(engine::TimeSpan::FromMinutes(3));
    harness.RunFrames(2);
    engine::GameObject* badge = wand->timerText()->GetTransform()->parent()->parent()->GetGameObject();
    // Reached: uses spend the stored count, but the badge stays while the preview is open.
    EXPECT_FALSE(wand->UnlimBoosters());
    EXPECT_TRUE(badge->activeSelf());
    Use(wand);
    // The use took one of the stored 4, since the period no longer covers it.
    EXPECT_EQ(Stored(Symboltems::MagicWand), 3u);
    // Only the end of the zoom-out lets the next frame hide the badge, drop the stored period and
    // show the count of 3.
    bus->Fire(OnSharingZoomoutFinishedSignal{});
    harness.RunFrames(1);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_FALSE(
        RuntimeGameConfig::Instance().MagicItemsUnlim().MagicItems.ContainsKey(Symboltems::MagicWand));
    EXPECT_EQ(wand->countText()->text(), "3");
}

} // namespace
