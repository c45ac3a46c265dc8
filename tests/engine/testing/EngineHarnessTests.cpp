/*
 * Tests the harness that other engine tests run on: stepping frames, the fake wall clock, a clean
 * start, the quit sequence and log capture. A harness drives global engine state such as Time,
 * DateTime, SceneManager and Application, so its effects are read back through those classes.
 * Counter, a small component, reports through static members when its quit and destroy hooks run.
 */
#include "engine/base/Clock.h"
#include "engine/base/DateTime.h"
#include "engine/platform/Application.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Time.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::EngineHarness;
using engine::testing::LogCapture;

namespace {

// Traced: the first call runs no frame, the second stops after 3 of its 10, and the third uses up
// its 4 and returns false at frame 7. Seven frames of 0.5 s make 3.5 s, and two more at 0.25 s
// make 4.0 s.
TEST(EngineHarnessTest, RunUntilStopsAtThePredicateOrTheFrameLimit) {
    EngineHarness harness(0.5f);
    EXPECT_TRUE(harness.RunUntil([] { return true; }, 0)); // tested before any frame
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_TRUE(harness.RunUntil([] { return Time::frameCount() == 3; }, 10));
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_FALSE(harness.RunUntil([] { return false; }, 4));
    EXPECT_EQ(Time::frameCount(), 7);
    EXPECT_FLOAT_EQ(Time::time(), 3.5f);
    harness.SetDelta(0.25f);
    harness.RunFrames(2);
    EXPECT_FLOAT_EQ(Time::time(), 4.0f);
}

TEST(EngineHarnessTest, TheWallClockIsFakeAndMovesWithFrames) {
    const DateTime start(2030, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc);
    EngineHarness harness(1.0f, start);
    EXPECT_EQ(DateTime::UtcNow().Ticks(), start.Ticks());
    EXPECT_EQ(DateTime::Now().Hour(), 3); // local time is UTC under the harness
    harness.RunFrames(2);
    EXPECT_EQ(DateTime::UtcNow().Ticks(), (start + TimeSpan::FromSeconds(2)).Ticks());
    // Jumps the date from 2 to 3 January without running a frame, so code that depends on the date
    // can be tested apart from frame time.
    harness.AdvanceWallClock(TimeSpan::FromDays(1));
    EXPECT_EQ(DateTime::UtcNow().Day(), 3);
    EXPECT_EQ(Time::frameCount(), 2); // frames do not move with the wall clock
}

class Counter : public Component {
public:
    // Static, so it outlives harness and component; a test sets it to 0 before it counts.
    static inline int destroyed = 0;
    // Points at the quit test's local vector and is null otherwise, which is why OnDestroy checks
    // it first.
    static inline std::vector<std::string>* journal = nullptr;

protected:
    void OnApplicationQuit() override { journal->push_back("quit"); }
    void OnDestroy() override {
        ++destroyed;
        if (journal) {
            journal->push_back("destroyed");
        }
    }
};

// The first harness leaves an object, a template, a scene, a stopped time scale and a quit request
// behind. The second must see none of it. The count of 0 shows that the teardown did not call
// OnDestroy.
TEST(EngineHarnessTest, EachHarnessStartsFromACleanEngine) {
    Counter::destroyed = 0;
    {
        EngineHarness first;
        GameObject::Create("Leftover")->AddComponent<Counter>();
        Templates::Register("T", [](Transform* parent) { return GameObject::Create("T", parent); });
        SceneManager::RegisterScene("S", [](Scene&) {});
        Time::SetTimeScale(0.0f);
        Application::Quit();
        first.RunFrames(3);
    }
    EngineHarness second;
    EXPECT_EQ(Counter::destroyed, 0); // torn down without hooks
    EXPECT_EQ(GameObject::Find("Leftover"), nullptr);
    EXPECT_FALSE(Templates::Has("T"));
    EXPECT_FALSE(SceneManager::HasScene("S"));
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Application::isQuitting());
}

TEST(EngineHarnessTest, QuitRunsApplicationQuitThenLeavesTheScenesOnce) {
    EngineHarness harness;
    std::vector<std::string> journal;
    Counter::journal = &journal;
    Counter::destroyed = 0;
    GameObject::Create("Counter")->AddComponent<Counter>();
    Subscription context =
        SceneManager::GetActiveScene().AddUnloadHook([&](Scene&) { journal.push_back("context ends"); });
    Subscription flush = Application::AddQuitHook([&] { journal.push_back("flush"); }, QuitHookPhase::Flush);
    harness.RunFrames(1);
    harness.Quit();
    // The second call must add nothing: each entry stands once in the journal below.
    harness.Quit();
    // Cleared because journal is destroyed before the harness, which was declared first, and the
    // static pointer would outlive both.
    Counter::journal = nullptr;
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(journal, (std::vector<std::string>{"quit", "context ends", "destroyed", "flush"}));
}

TEST(EngineHarnessTest, LogCaptureSeesEngineErrors) {
    EngineHarness harness;
    LogCapture log;
    GameObject* sleeping = GameObject::Create("Sleeping");
    sleeping->SetActive(false);
    auto body = []() -> Task {
        co_return;
    };
    // This body ends in its first step, so a handle that is not running proves little by itself.
    // The single error naming the inactive object is what shows that the start was refused.
    EXPECT_FALSE(sleeping->AddComponent<Counter>()->StartTask(body()).IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sleeping"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

} // namespace
