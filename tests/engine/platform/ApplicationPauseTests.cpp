/*
 * Checks that pause hooks hear real changes of state in the order they were added, and that they
 * may throw or unsubscribe while being called. Subscription tokens control how long a hook stays
 * registered.
 */
#include "engine/platform/ApplicationPause.h"
#include "tests/engine/platform/TestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// The pause state and hooks are static, so they are reset on both sides of a test to keep one test
// from reaching the next.
class ApplicationPauseTest : public ::testing::Test {
protected:
    void SetUp() override { ApplicationPause::ResetToDefaults(); }
    void TearDown() override { ApplicationPause::ResetToDefaults(); }
};

TEST_F(ApplicationPauseTest, HooksHearEachChangeOnceInOrder) {
    std::vector<std::string> calls;
    Subscription a =
        ApplicationPause::AddHook([&](bool paused) { calls.push_back(paused ? "a:pause" : "a:resume"); });
    Subscription b =
        ApplicationPause::AddHook([&](bool paused) { calls.push_back(paused ? "b:pause" : "b:resume"); });
    // An empty function is not registered, and its token says so.
    Subscription empty = ApplicationPause::AddHook({});
    EXPECT_FALSE(empty.IsSubscribed());

    ApplicationPause::Notify(true);
    // Repeats the current state, so no hook is called a second time.
    ApplicationPause::Notify(true);
    EXPECT_TRUE(ApplicationPause::isPaused());
    ApplicationPause::Notify(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:pause", "b:pause", "a:resume", "b:resume"}));

    EXPECT_TRUE(a.IsSubscribed());
    // Overwriting the token with an empty one unregisters the hook it held.
    a = {};
    EXPECT_FALSE(a.IsSubscribed());
    calls.clear();
    ApplicationPause::Notify(true);
    EXPECT_EQ(calls, std::vector<std::string>{"b:pause"});
}

TEST_F(ApplicationPauseTest, AThrowingHookIsLoggedAndTheOthersStillRun) {
    testsupport::LogCapture log;
    bool secondRan = false;
    Subscription first = ApplicationPause::AddHook([](bool) { throw std::runtime_error("disk gone"); });
    // Declared before it is assigned, so that the hook can capture the token by reference and
    // unsubscribe itself during the call.
    Subscription second;
    second = ApplicationPause::AddHook([&](bool) {
        secondRan = true;
        // A hook may change the hooks while they run.
        first.Unsubscribe();
        second.Unsubscribe();
    });
    ApplicationPause::Notify(true);
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "disk gone"));
    EXPECT_FALSE(first.IsSubscribed());
    EXPECT_FALSE(second.IsSubscribed());
}

} // namespace
} // namespace engine
