#include "engine/testing/EngineHarness.h"
#include "gallery/settings/DevelopmentTapCounter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Button = DevelopmentTapCounter::DevelopmentButton;

// A script of taps and pauses: a number is that many taps one frame apart, a negative number a pause
// of that many seconds.
struct TapCase {
    std::string name;
    std::vector<float> script;
    int actions;  // how often the action ran
    int tapsLeft; // the count after the script and a final 3.5 s
};

TEST(DevelopmentTapCounterTest, TenTapsWithinThreeSecondsRunTheActionOnce) {
    const std::vector<TapCase> cases = {
        {"ten quick taps", {10}, 1, 0},
        {"nine taps then a pause", {9, -3.5f}, 0, 0},
        {"nine, a pause, then ten", {9, -3.5f, 10}, 1, 0},
        {"five, 1.5 s, five more: all within the window", {5, -1.5f, 5}, 1, 0},
        {"five, 3.5 s, five more: the window restarted", {5, -3.5f, 5}, 0, 0},
        {"twenty quick taps", {20}, 2, 0},
    };
    for (const TapCase& c : cases) {
        engine::testing::EngineHarness harness(0.1f);
        DevelopmentTapCounter counter;
        int actions = 0;
        for (float step : c.script) {
            if (step < 0) {
                harness.RunFrames(static_cast<int>(-step / 0.1f + 0.5f));
                continue;
            }
            for (int i = 0; i < static_cast<int>(step); ++i) {
                counter.OnDevelopmentButtonClick(Button::DEBUG_MODE, [&] { ++actions; });
                harness.RunFrames(1);
            }
        }
        harness.RunFrames(35);
        EXPECT_EQ(actions, c.actions) << c.name;
        EXPECT_EQ(counter.taps(Button::DEBUG_MODE), c.tapsLeft) << c.name;
        EXPECT_FALSE(counter.timerRunning(Button::DEBUG_MODE)) << c.name;
    }
}

TEST(DevelopmentTapCounterTest, TheTwoTargetsCountApart) {
    engine::testing::EngineHarness harness(0.1f);
    DevelopmentTapCounter counter;
    int debug = 0;
    int cache = 0;
    for (int i = 0; i < 9; ++i) {
        counter.OnDevelopmentButtonClick(Button::DEBUG_MODE, [&] { ++debug; });
        counter.OnDevelopmentButtonClick(Button::CLEAR_CACHE, [&] { ++cache; });
    }
    counter.OnDevelopmentButtonClick(Button::CLEAR_CACHE, [&] { ++cache; });
    EXPECT_EQ(cache, 1); // at once, on the tenth tap
    EXPECT_EQ(debug, 0);
    EXPECT_EQ(counter.taps(Button::DEBUG_MODE), 9);
    harness.RunFrames(35);
    EXPECT_EQ(debug, 0);
    EXPECT_EQ(counter.taps(Button::DEBUG_MODE), 0);
}

} // namespace
