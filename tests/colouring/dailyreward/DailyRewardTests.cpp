/*
 * Checks the daily reward in two layers. The rule tests call the date check, the weighted pick and
 * the draw as plain functions with chosen dates and seeded random numbers. The window tests build
 * the real window, inject it from a container and drive it through remote config texts, the stored
 * user data and stepped frames. A check compares the stored day with today, stamps it if due,
 * draws a reward, adds it to the booster counts and opens the window. The store and the player
 * preferences are shared by the process, so the fixture clears them before and after each test.
 */
#include "colouring/dailyreward/DailyRewardBuilder.h"
#include "colouring/dailyreward/DailyRewardRules.h"
#include "colouring/dailyreward/UIDailyReward.h"
#include "colouring/dailyreward/UIDailyRewardItem.h"
#include "core/backkey/BackButtonManager.h"
#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/Random.h"
#include "engine/base/TimeSpan.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/windows/ScrollBannerViewSignal.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

using Symboltems = GameEnums::Symboltems;
using RC = GameEnums::RemoteConfigs;
using engine::DateTime;
using engine::TimeSpan;

namespace {

using Weights = engine::OrderedMap<Symboltems, int>;

// Marks the value as UTC, also where a case uses it to write down a local wall time; such times
// are shifted by two hours before use.
DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0) {
    return DateTime(year, month, day, hour, minute, 0, 0, engine::DateTimeKind::Utc);
}

// Days are given as their local midnight in UTC; here the zone is two hours east of UTC.
TEST(DailyRewardRulesTest, DueOncePerDayFromTheConfiguredTime) {
    // Midnight of 10 March two hours east of UTC is 22:00 UTC on 9 March.
    const DateTime today = Utc(2026, 3, 10) - TimeSpan::FromHours(2);
    // The time of day is passed as minutes after local midnight, here 570.
    const int halfPastNine = 9 * 60 + 30;
    // The time of day holds a reward back only if the last one was yesterday. After a longer gap
    // it is due right after midnight, and without any earlier reward the day is stamped but
    // nothing is granted.
    struct Case {
        const char* name;
        DateTime last;
        DateTime now; // local wall time, converted below
        DailyRewardRules::Due due;
        bool stamped;
    };
    const Case cases[] = {
        {"never rewarded: today is stamped, nothing granted", DateTime::MinValue(), Utc(2026, 3, 10, 23, 0),
         DailyRewardRules::Due::FirstDay, true},
        {"rewarded yesterday: not before half past nine", today - TimeSpan::FromDays(1),
         Utc(2026, 3, 10, 9, 29), DailyRewardRules::Due::No, false},
        {"rewarded yesterday: due at half past nine", today - TimeSpan::FromDays(1), Utc(2026, 3, 10, 9, 30),
         DailyRewardRules::Due::Yes, true},
        {"rewarded three days ago: due in the morning", today - TimeSpan::FromDays(3), Utc(2026, 3, 10, 0, 5),
         DailyRewardRules::Due::Yes, true},
        {"rewarded today already", today, Utc(2026, 3, 10, 22, 0), DailyRewardRules::Due::No, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CheckDue rewrites this argument when it stamps the day, so it works on a copy and the
        // case keeps its original value for the comparison below.
        DateTime last = c.last;
        // 9:30 on the wall becomes 7:30 UTC, which is 570 minutes after 22:00 UTC of the day
        // before and so just due; 9:29 gives 569 and is not.
        const DateTime nowUtc = c.now - TimeSpan::FromHours(2);
        EXPECT_EQ(DailyRewardRules::CheckDue(last, today, nowUtc, halfPastNine), c.due);
        // Checks both directions: a due day is replaced by today's local midnight, and a day that
        // is not due stays untouched.
        EXPECT_EQ(last, c.stamped ? today : c.last);
    }
}

// Each entry is picked with its weight's share: {1, 3} gives the first one of four draws.
TEST(DailyRewardRulesTest, PickGivesEachEntryItsWeightsShare) {
    const std::vector<int> weights{1, 3};
    std::map<int, int> picks;
    // The weights add up to 4, so the draws 0 to 3 cover each possible outcome exactly once and
    // the shares can be counted without chance.
    for (int d = 0; d < 4; ++d) {
        ++picks[DailyRewardRules::PickIndex(weights, d)];
    }
    EXPECT_EQ(picks[0], 1);
    EXPECT_EQ(picks[1], 3);
    const std::vector<int> withZero{0, 2};
    // An entry of weight 0 takes up no draw, so even draw 0 passes over it.
    EXPECT_EQ(DailyRewardRules::PickIndex(withZero, 0), 1);
    EXPECT_EQ(DailyRewardRules::PickIndex(withZero, 1), 1);
    // The weights add up to 2, so the valid draws are 0 and 1. A draw equal to the total finds no
    // entry and gives -1, which must not be used as an index.
    EXPECT_EQ(DailyRewardRules::PickIndex(withZero, 2), -1);
}

TEST(DailyRewardRulesTest, OneKindOfTwoUnitsTheHintThreeTimesAsLikely) {
    const Weights weights{{Symboltems::MagicWand, 1}, {Symboltems::Hint, 3}};
    // The order is least kinds, most kinds, least amount, most amount: exactly one kind, exactly
    // two units.
    const DailyRewardRules::DrawLimits limits{1, 1, 2, 2};
    int wand = 0, hint = 0;
    // A fixed seed makes the 4000 draws repeat from run to run, so the bounds below do not fail
    // now and then.
    engine::Random random(11);
    for (int i = 0; i < 4000; ++i) {
        const auto reward = DailyRewardRules::Draw(weights, limits, random);
        ASSERT_EQ(reward.Count(), 1u);
        const auto& [kind, amount] = *reward.begin();
        EXPECT_EQ(amount, 2u);
        (kind == Symboltems::MagicWand ? wand : hint) += 1;
    }
    // About 1000 wands and 3000 hints are expected. The bounds of 2.6 and 3.4 stand for roughly
    // 1111 and 909 wands, and the cast avoids a whole-number division.
    const double ratio = static_cast<double>(hint) / wand;
    EXPECT_GT(ratio, 2.6);
    EXPECT_LT(ratio, 3.4);
}

TEST(DailyRewardRulesTest, DrawBounds) {
    struct Case {
        const char* name;
        Weights weights;
        DailyRewardRules::DrawLimits limits;
        std::size_t minKinds, maxKinds;
        // Amounts are unsigned, so a negative count that slipped through would turn up as a huge
        // number: -1 would become 4294967295.
        std::uint32_t minAmount, maxAmount;
    };
    // Equal weights, so none of the three kinds is favoured and the limits alone decide how many
    // come out.
    const Weights three{{Symboltems::MagicWand, 1}, {Symboltems::AllIn, 1}, {Symboltems::Hint, 1}};
    // The table settles what happens when the limits ask for more than there is: five kinds wanted
    // from three give three, and two wanted with a single weighted kind give one. Where every
    // amount would be 0 the reward has no entries at all, rather than entries of 0.
    const std::vector<Case> cases = {
        {"all weights 0 draw nothing",
         {{Symboltems::MagicWand, 0}, {Symboltems::Hint, 0}},
         {2, 3, 1, 5},
         0,
         0,
         0,
         0},
        {"max count 0: every amount is 0", three, {2, 3, 0, 0}, 0, 0, 0, 0},
        {"negative counts grant nothing", three, {2, 3, -5, -1}, 0, 0, 0, 0},
        {"a kind of weight 0 is never drawn",
         {{Symboltems::MagicWand, 0}, {Symboltems::Hint, 4}},
         {2, 2, 1, 1},
         1,
         1,
         1,
         1},
        {"guaranteed and optional kinds within the counts", three, {1, 3, 1, 4}, 1, 3, 1, 4},
        {"never more kinds than the table", three, {5, 9, 1, 1}, 3, 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Random random(3);
        // Repeated draws from one generator give the random counts and amounts many chances to
        // leave their bounds.
        for (int i = 0; i < 300; ++i) {
            const auto reward = DailyRewardRules::Draw(c.weights, c.limits, random);
            EXPECT_GE(reward.Count(), c.minKinds);
            EXPECT_LE(reward.Count(), c.maxKinds);
            for (const auto& [kind, amount] : reward) {
                // Stops the test for a kind outside the table, because the next line dereferences
                // the result of the same lookup.
                ASSERT_NE(c.weights.Find(kind), nullptr);
                EXPECT_GT(*c.weights.Find(kind), 0);
                EXPECT_GE(amount, c.minAmount);
                EXPECT_LE(amount, c.maxAmount);
            }
        }
    }
}

// The window from its builder, injected from a bare container; the harness's wall clock.
class UIDailyRewardTests : public ::testing::Test {
protected:
    UIDailyRewardTests() : harness(1.0f / 64.0f) {
        std::string pattern = (std::filesystem::temp_directory_path() / "daily-reward-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        folder = pattern;
        engine::Application::SetPersistentDataPath(folder.string());
        engine::PlayerPrefs::DeleteAll();
        // The store is a single instance shared by the process, so leftovers from an earlier test
        // have to go before it is set up again.
        RuntimeGameConfig::Instance().ResetForTests();
        RuntimeGameConfig::IsInitialized = true;
        container.BindSignalBus();
        // The returned declaration is kept in a member, so it lives as long as the fixture.
        declarations.push_back(container.DeclareSignal<ScrollBannerViewSignal>());
        container.Bind<GameConfig>().FromInstance(&config);
        container.Bind<RuntimeGameConfig>().FromInstance(&RuntimeGameConfig::Instance());
        container.Bind<BackButtonManager>().AsSingle();
        container.Bind<CoroutineManager>().FromInstance(
            engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>());
        // Comes after the bindings, because the store is handed the container to get what it needs
        // from it.
        RuntimeGameConfig::Instance().Construct(container);
        auto* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
        // The canvas stays inactive until the window has been injected and given its random
        // source, so the window first becomes active with both in place.
        canvasObject->SetActive(false);
        canvasObject->AddComponent<engine::Canvas>();
        reward = BuildDailyReward(dynamic_cast<engine::RectTransform*>(canvasObject->GetTransform()));
        container.Inject(reward);
        // The window gets a pointer to the fixture's seeded generator, which makes its draws
        // repeatable.
        reward->SetRandom(&random);
        canvasObject->SetActive(true);
        harness.RunFrames(2);
    }

    ~UIDailyRewardTests() override {
        engine::PlayerPrefs::DeleteAll();
        RuntimeGameConfig::Instance().ResetForTests();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // The date part is taken in local time and then converted. The other order would give midnight
    // UTC, which differs from the stored day wherever the zone is not UTC.
    static DateTime Today() { return DateTime::Now().Date().ToUniversalTime(); }

    // Lists the kinds of the active rows in row order; rows that are switched off still exist and
    // are skipped.
    std::vector<Symboltems> ShownRows() const {
        std::vector<Symboltems> shown;
        for (const auto& row : reward->rewardItems()) {
            if (row->GetGameObject()->activeSelf()) {
                shown.push_back(row->Symbol());
            }
        }
        return shown;
    }

    // A kind without an entry counts as 0, so tests need not tell "not stored" from "none left".
    unsigned Stored(Symboltems kind) {
        const std::uint32_t* count = RuntimeGameConfig::Instance().Boosters().Find(kind);
        return count ? *count : 0u;
    }

    // The first member, so it is constructed before and destroyed after everything that relies on
    // the running engine.
    engine::testing::EngineHarness harness;
    std::filesystem::path folder;
    GameConfig config;
    engine::Container container;
    std::vector<engine::SignalDeclaration> declarations;
    engine::Random random{5};
    UIDailyReward* reward = nullptr;
};

TEST_F(UIDailyRewardTests, ADueRewardIsAddedToTheCountsAndShownOncePerDay) {
    config.SetRemoteConfigValue(RC::daily_reward_time, "0:00");
    // Entries are written as kind and weight, parted by a semicolon. A single entry leaves the
    // draw no choice, and with the limits of one kind and two units the reward is fully fixed.
    config.SetRemoteConfigValue(RC::daily_reward_boosters, "2-1");
    config.SetRemoteConfigValue(RC::daily_reward_min_boosters, "1");
    config.SetRemoteConfigValue(RC::daily_reward_max_boosters, "1");
    config.SetRemoteConfigValue(RC::daily_reward_min_count, "2");
    config.SetRemoteConfigValue(RC::daily_reward_max_count, "2");
    UserDataModel& user = RuntimeGameConfig::Instance().UserData();

    // The very first run only stamps the day.
    reward->CheckDailyReward();
    harness.RunFrames(120);
    // The reset store holds no earlier reward, so this check takes the first-day path: stamp, no
    // units, no window.
    EXPECT_EQ(user.LastDailyRewardTime, Today());
    EXPECT_FALSE(reward->currentStatus());
    EXPECT_EQ(Stored(Symboltems::AllIn), 0u);

    // The next day: two "all in" units join the stored counts, the only row shown.
    RuntimeGameConfig::Instance().Boosters().Set(Symboltems::AllIn, 1);
    // One day back is enough at any hour, because the configured time is 0:00.
    user.LastDailyRewardTime = Today() - TimeSpan::FromDays(1);
    reward->CheckDailyReward();
    harness.RunFrames(120);
    EXPECT_EQ(user.LastDailyRewardTime, Today());
    // The stored 1 plus the drawn 2: the reward is added and does not overwrite the count.
    EXPECT_EQ(Stored(Symboltems::AllIn), 3u);
    EXPECT_TRUE(reward->currentStatus());
    EXPECT_EQ(ShownRows(), std::vector<Symboltems>{Symboltems::AllIn});

    // Again the same day: nothing.
    reward->CheckDailyReward();
    // The day was stamped by the check before, so the count stays at 3 and does not become 5.
    EXPECT_EQ(Stored(Symboltems::AllIn), 3u);
}

TEST_F(UIDailyRewardTests, NothingDrawnStillStampsTheDayWithoutAWindow) {
    config.SetRemoteConfigValue(RC::daily_reward_time, "0:00");
    config.SetRemoteConfigValue(RC::daily_reward_boosters, "1-1;3-1");
    config.SetRemoteConfigValue(RC::daily_reward_min_boosters, "2");
    // A highest amount of 0 empties the draw although two kinds are asked for.
    config.SetRemoteConfigValue(RC::daily_reward_max_count, "0");
    UserDataModel& user = RuntimeGameConfig::Instance().UserData();
    user.LastDailyRewardTime = Today() - TimeSpan::FromDays(2);
    // Read beforehand, so the test does not depend on how many wands a reset store starts with.
    const unsigned wands = Stored(Symboltems::MagicWand);
    reward->CheckDailyReward();
    harness.RunFrames(120);
    // The stamp does not depend on the draw's outcome, so an empty draw uses up the day.
    EXPECT_EQ(user.LastDailyRewardTime, Today());
    EXPECT_FALSE(reward->currentStatus());
    EXPECT_EQ(Stored(Symboltems::MagicWand), wands);
}

TEST_F(UIDailyRewardTests, ASecondOpeningShowsOnlyTheNewReward) {
    reward->Open({{Symboltems::MagicWand, 1}, {Symboltems::Hint, 2}});
    harness.RunFrames(120);
    EXPECT_EQ(ShownRows(), (std::vector<Symboltems>{Symboltems::MagicWand, Symboltems::Hint}));
    reward->OnGetButtonClick();
    // During the first rewards one click leads to the second page and the next one closes the
    // window, hence two clicks before it can be opened again.
    reward->OnGetButtonClick();
    harness.RunFrames(120);
    reward->Open({{Symboltems::Hint, 3}});
    harness.RunFrames(120);
    // The rows are reused, so the wand's row from the first opening has to be switched off again.
    EXPECT_EQ(ShownRows(), std::vector<Symboltems>{Symboltems::Hint});
    // Each row belongs to a fixed kind: the hint stays at index 2 even when it is the only row
    // shown.
    EXPECT_EQ(reward->rewardItems()[2]->countText()->text(), "+3");
}

// The first three rewards show the second page before the window closes; the fourth closes at once.
TEST_F(UIDailyRewardTests, TheSecondPageShowsForTheFirstThreeRewards) {
    for (int opening = 1; opening <= 4; ++opening) {
        SCOPED_TRACE(opening);
        reward->Open({{Symboltems::MagicWand, 1}});
        harness.RunFrames(120);
        ASSERT_TRUE(reward->currentStatus());
        reward->OnGetButtonClick();
        harness.RunFrames(120);
        // Preferences are cleared in the fixture, so the count starts at 0 and openings 1 to 3
        // take the two-step way. From the fourth on, the single click above already closes the
        // window.
        if (opening <= 3) {
            EXPECT_TRUE(reward->nextStep());
            EXPECT_TRUE(reward->currentStatus());
            EXPECT_EQ(reward->textScrollSnap()->CurrentPage(), 1);
            reward->OnGetButtonClick();
            harness.RunFrames(120);
        }
        EXPECT_FALSE(reward->currentStatus());
        // The page is back at 0 after closing, so the next opening starts on the first page again.
        EXPECT_EQ(reward->textScrollSnap()->CurrentPage(), 0);
    }
    // Four openings leave a count of 3: it stops at the limit instead of growing with every
    // reward.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("daily_reward_count"), 3);
}

} // namespace
