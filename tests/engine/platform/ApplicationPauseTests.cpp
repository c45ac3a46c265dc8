#include "engine/platform/ApplicationPause.h"
#include "tests/engine/platform/TestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

class ApplicationPauseTest : public ::testing::Test {
protected:
    void SetUp() override { ApplicationPause::ResetToDefaults(); }
    void TearDown() override { ApplicationPause::ResetToDefaults(); }
};

TEST_F(ApplicationPauseTest, HooksHearEachChangeOnceInOrder) {
    std::vector<std::string> calls;
    int owner = 0;
    ApplicationPause::AddHook(&owner, [&](bool paused) { calls.push_back(paused ? "a:pause" : "a:resume"); });
    ApplicationPause::AddHook(nullptr,
                              [&](bool paused) { calls.push_back(paused ? "b:pause" : "b:resume"); });
    ApplicationPause::AddHook(nullptr, {});

    ApplicationPause::Notify(true);
    ApplicationPause::Notify(true);
    EXPECT_TRUE(ApplicationPause::isPaused());
    ApplicationPause::Notify(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:pause", "b:pause", "a:resume", "b:resume"}));

    EXPECT_TRUE(ApplicationPause::HasHook(&owner));
    ApplicationPause::RemoveHooks(&owner);
    EXPECT_FALSE(ApplicationPause::HasHook(&owner));
    calls.clear();
    ApplicationPause::Notify(true);
    EXPECT_EQ(calls, std::vector<std::string>{"b:pause"});
}

TEST_F(ApplicationPauseTest, AThrowingHookIsLoggedAndTheOthersStillRun) {
    testsupport::LogCapture log;
    bool secondRan = false;
    ApplicationPause::AddHook(nullptr, [](bool) { throw std::runtime_error("disk gone"); });
    ApplicationPause::AddHook(nullptr, [&](bool) {
        secondRan = true;
        // A hook may change the hooks while they run.
        ApplicationPause::RemoveHooks(nullptr);
    });
    ApplicationPause::Notify(true);
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "disk gone"));
    EXPECT_FALSE(ApplicationPause::HasHook(nullptr));
}

} // namespace
} // namespace engine
