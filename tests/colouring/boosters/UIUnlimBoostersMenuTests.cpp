/*
 * Checks when completed pictures earn a period of unlimited boosters, what such a grant contains
 * and how the menu presents it. The menu is driven through the live unlimited-boosters model and
 * remote config values, while the grant rules are also called directly on local models with many
 * seeds. Eligibility raises a counter in the model, a grant resets it and stores an end time per
 * kind, and the menu counts down to that end. The model outlives a single table row, so rows that
 * share it clear it before they start.
 */
#include "BoosterFixture.h"
#include "colouring/boosters/BoosterWindowsBuilder.h"
#include "colouring/boosters/UIUnlimBoostersMenu.h"
#include "colouring/boosters/UnlimBoostersRules.h"
#include "core/models/MagicItemsModel.h"
#include "core/store/ModelFiles.h"
#include "engine/base/Random.h"

#include <chrono>
#include <thread>

using Symboltems = GameEnums::Symboltems;
using RC = GameEnums::RemoteConfigs;

namespace {

class UIUnlimBoostersMenuTests : public BoosterFixture {
protected:
    UIUnlimBoostersMenuTests() {
        auto* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvasObject->SetActive(false);
        canvasObject->AddComponent<engine::Canvas>();
        // The canvas is still inactive here, so the menu gets its injected dependencies and its
        // random source before activation. Activating the canvas earlier would let the menu wake
        // without them.
        menu = BuildUnlimBoostersMenu(dynamic_cast<engine::RectTransform*>(canvasObject->GetTransform()));
        container.Inject(menu);
        menu->SetRandom(&random);
        canvasObject->SetActive(true);
        harness.RunFrames(2);
    }

    UserDataModel::MagicItemsUnlimModel& Unlim() { return RuntimeGameConfig::Instance().MagicItemsUnlim(); }

    // The counter as the boosters' file holds it (written on a worker).
    int SavedCounter(int expected) {
        const std::string path = RuntimeGameConfig::GetLocalPath(MagicItemsModel::FileName,
                                                                 RuntimeGameConfig::DataPath, false, false);
        // The write happens in the background, so the file may be absent or hold an older counter
        // for a while. Polling gives it 200 tries of 10 ms, about two seconds. The last value read
        // is returned, or -1 if no model could be read, so a failed comparison shows what was
        // found.
        int saved = -1;
        for (int i = 0; i < 200 && saved != expected; ++i) {
            if (std::unique_ptr<MagicItemsModel> model = ModelFiles::ReadModel<MagicItemsModel>(path)) {
                saved = model->MagicItemsUnlim.ImagesCheckCount;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return saved;
    }

    // The menu is given a pointer to this member, which must therefore live as long as the menu
    // draws from it. The fixed seed makes the draws repeatable.
    engine::Random random{7};
    UIUnlimBoostersMenu* menu = nullptr;
};

// The eligibility of completed pictures, one row per picture.
TEST_F(UIUnlimBoostersMenuTests, EligibilityCountsCompletedPictures) {
    struct Case {
        const char* name;
        const char* first;
        const char* repeat;
        const char* probability;
        bool granted;
        std::vector<bool> results;
    };
    const std::vector<Case> cases = {
        {"the third picture earns the first period",
         "3",
         nullptr,
         nullptr,
         false,
         {false, false, true, true}},
        {"after a grant with probability 0: never", "3", "2", "0", true, {false, false, false, false}},
        {"after a grant with probability 1: from the second on", "3", "2", "1", true, {false, true, true}},
        {"no thresholds: never, and nothing counted", "0", "0", nullptr, false, {false, false}},
    };
    config.SetRemoteConfigValue(RC::unlim_boosters, "1-5;3-5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unlim() = {};
        // This flag decides which threshold applies. With first 3 and repeat 2, a model without a
        // grant becomes eligible at the third picture, while one with a grant uses 2 and then also
        // depends on the probability.
        Unlim().FistUnlimActivate = c.granted;
        config.SetRemoteConfigValue(RC::unlim_boosters_complete_image_first, c.first);
        config.SetRemoteConfigValue(RC::unlim_boosters_complete_image_repeat, c.repeat ? c.repeat : "0");
        config.SetRemoteConfigValue(RC::unlim_boosters_probability_repeat,
                                    c.probability ? c.probability : "0");
        for (std::size_t i = 0; i < c.results.size(); ++i) {
            EXPECT_EQ(menu->CheckUnlimBoosters(), c.results[i]) << "picture " << i + 1;
        }
        // The counter rises on each check as long as one threshold is set, even when the answer is
        // false: the probability 0 row ends at 4 after four refusals. Being eligible does not
        // reset it either, so the first row also ends at 4.
        const bool counts = std::string(c.first) != "0" || (c.repeat && std::string(c.repeat) != "0");
        EXPECT_EQ(Unlim().ImagesCheckCount, counts ? static_cast<int>(c.results.size()) : 0);
    }
    // Every listed kind already runs a period: nothing is counted.
    Unlim() = {};
    // An entry ending at the present moment is enough to keep its kind out. With both listed kinds
    // held this way there is nothing left to earn.
    Unlim().MagicItems.Set(Symboltems::MagicWand, engine::DateTime::UtcNow());
    Unlim().MagicItems.Set(Symboltems::Hint, engine::DateTime::UtcNow());
    EXPECT_FALSE(menu->CheckUnlimBoosters());
    EXPECT_EQ(Unlim().ImagesCheckCount, 0);
}

// The picture's completion saves only the user data: the counter reaches its own file here.
TEST_F(UIUnlimBoostersMenuTests, TheCounterIsSavedInTheBoostersFile) {
    config.SetRemoteConfigValue(RC::unlim_boosters, "1-5;3-5");
    // A threshold of 5 keeps both checks below eligibility, so the file changes through counting
    // alone and not through a grant.
    config.SetRemoteConfigValue(RC::unlim_boosters_complete_image_first, "5");
    menu->CheckUnlimBoosters();
    EXPECT_EQ(SavedCounter(1), 1);
    menu->CheckUnlimBoosters();
    EXPECT_EQ(SavedCounter(2), 2);
}

TEST_F(UIUnlimBoostersMenuTests, AGrantLeavesAtLeastOneKindAndSkipsRunningOnes) {
    config.SetRemoteConfigValue(RC::unlim_boosters, "1-5;3-5");
    config.SetRemoteConfigValue(RC::unlim_boosters_time, "1:30-1");
    // One fixed time is passed to each call, which lets the end times below be compared exactly.
    const engine::DateTime now = engine::DateTime::UtcNow();
    int onlyWand = 0, onlyHint = 0, both = 0;
    // Each seed gives a separate draw from the two kinds. Over 200 of them the wand alone, the
    // hint alone and both together must each turn up, and an empty grant fails at once.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        UserDataModel::MagicItemsUnlimModel unlim;
        unlim.ImagesCheckCount = 4;
        engine::Random draws(seed);
        const auto grant = UnlimBoostersRules::Activate(unlim, config, draws, now);
        ASSERT_TRUE(grant);
        ASSERT_FALSE(grant->kinds.empty());
        // The duration entry 1:30 is hours and minutes, so 60 + 30 = 90.
        EXPECT_EQ(grant->minutes, 90);
        EXPECT_TRUE(unlim.FistUnlimActivate);
        EXPECT_EQ(unlim.ImagesCheckCount, 0);
        EXPECT_EQ(unlim.MagicItems.Count(), grant->kinds.size());
        for (Symboltems kind : grant->kinds) {
            EXPECT_EQ(*unlim.MagicItems.Find(kind), now + engine::TimeSpan::FromMinutes(90));
        }
        both += grant->kinds.size() == 2;
        onlyWand += grant->kinds.size() == 1 && grant->kinds[0] == Symboltems::MagicWand;
        onlyHint += grant->kinds.size() == 1 && grant->kinds[0] == Symboltems::Hint;
    }
    EXPECT_GT(both, 0);
    EXPECT_GT(onlyWand, 0);
    EXPECT_GT(onlyHint, 0);

    // The wand runs a period already: only the hint can come.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        UserDataModel::MagicItemsUnlimModel unlim;
        unlim.MagicItems.Set(Symboltems::MagicWand, now);
        engine::Random draws(seed);
        const auto grant = UnlimBoostersRules::Activate(unlim, config, draws, now);
        ASSERT_TRUE(grant);
        EXPECT_EQ(grant->kinds, std::vector<Symboltems>{Symboltems::Hint});
    }
}

// Nothing to grant: the window stays closed and the callback runs at once.
TEST_F(UIUnlimBoostersMenuTests, NothingToGrantRunsTheCallbackAtOnce) {
    struct Case {
        const char* name;
        const char* boosters;
        const char* times;
        bool grants;
    };
    const Case cases[] = {
        {"an empty list", "", "1:00-1", false},
        {"only a running kind", "1-5", "1:00-1", false},
        {"all weights 0: nothing drawn, every kind kept", "1-0;3-0", "1:00-1", true},
        {"durations of weight 0: no period", "1-5;3-5", "1:00-0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unlim() = {};
        // The wand runs for five more minutes in each row, which leaves the hint as the one kind
        // that can be granted. That is why a list holding just the wand gives nothing, and why the
        // row with zero weights is checked through the hint.
        Unlim().MagicItems.Set(Symboltems::MagicWand,
                               engine::DateTime::UtcNow() + engine::TimeSpan::FromMinutes(5));
        config.SetRemoteConfigValue(RC::unlim_boosters, c.boosters);
        config.SetRemoteConfigValue(RC::unlim_boosters_time, c.times);
        int calls = 0;
        menu->Open([&calls] { ++calls; });
        harness.RunFrames(120);
        EXPECT_EQ(menu->currentStatus(), c.grants);
        // Without a grant the callback has already run once and the window is closed. With a grant
        // it is held back until the window is closed by the click below, and then runs exactly
        // once.
        EXPECT_EQ(calls, c.grants ? 0 : 1);
        if (c.grants) {
            EXPECT_TRUE(Unlim().UnlimActive(Symboltems::Hint));
            menu->OnCloseClick();
            harness.RunFrames(120);
            EXPECT_EQ(calls, 1);
        }
    }
}

TEST_F(UIUnlimBoostersMenuTests, TheCountdownShowsTotalHours) {
    EXPECT_EQ(UIUnlimBoostersMenu::FormatRemaining(engine::TimeSpan::FromMinutes(90)), "01:30:00");
    // Hours are not wrapped into days: 26 x 60 + 3 minutes and 9 seconds read as 26 hours, not as
    // 2.
    EXPECT_EQ(UIUnlimBoostersMenu::FormatRemaining(engine::TimeSpan::FromMinutes(26 * 60 + 3) +
                                                   engine::TimeSpan::FromSeconds(9)),
              "26:03:09");
    config.SetRemoteConfigValue(RC::unlim_boosters, "3-1");
    config.SetRemoteConfigValue(RC::unlim_boosters_time, "1:30-1");
    menu->Open(nullptr);
    EXPECT_EQ(menu->timerText()->text(), "01:30:00");
    // The half second tells truncation from rounding: 5400 - 60.5 = 5339.5 s, shown as 01:28:59
    // where rounding up would show 01:29:00. The text is refreshed by the frame that follows, not
    // by moving the clock.
    harness.AdvanceWallClock(engine::TimeSpan::FromSeconds(60.5));
    harness.RunFrames(1);
    EXPECT_EQ(menu->timerText()->text(), "01:28:59");
}

} // namespace
