/*
 * Pins down when coroutine tasks run, resume, stop and free their frames. StartTask runs a task's
 * first step on the spot; after that the fixture's Frame drives it by moving Time forward and then
 * running the scheduler's phases. Small coroutines write to a shared log, often with the frame
 * number, so one comparison proves both order and timing. Scheduler, clock and log sink are global
 * state, so the tests reset or restore them.
 */
#include "engine/base/Log.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskRunner.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Time.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Sets a flag when the coroutine frame holding it is destroyed: shows that a frame did not leak and
// when it went.
struct FrameSentinel {
    // Points at a bool of the test body, which has to outlive the coroutine.
    bool* destroyed;
    ~FrameSentinel() { *destroyed = true; }
};

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        TaskScheduler::Reset();
        Time::Reset();
    }
    // Stops the tasks while log still exists: their frames can hold references to it, and as the
    // later member it would be destroyed before runner.
    void TearDown() override {
        runner.StopAll();
        TaskScheduler::Reset();
        Time::Reset();
    }
    // The task-related phases of one frame, without the scene module.
    // `real`: how long the frame really took when the backend capped its delta (0: the delta).
    void Frame(float dt = 0.1f, float real = 0.0f) {
        // Time moves first, so a task resumed by the first Frame call already reads frame count 1.
        Time::Advance(dt, real > 0.0f ? real : dt);
        TaskScheduler::RunTaskPhase();
        TaskScheduler::BeginEndOfFrame();
        TaskScheduler::RunEndOfFramePhase();
    }

    TaskRunner runner;
    std::vector<std::string> log;
};

// The parameters are references, so the coroutine frame holds no copies and the test's own log and
// flag show each step.
Task Steps(std::vector<std::string>& log, bool& destroyed) {
    FrameSentinel sentinel{&destroyed};
    log.push_back("first");
    co_await NextFrame{};
    log.push_back("second");
    co_await NextFrame{};
    log.push_back("third");
}

// Traced: "first" is logged inside StartTask, "second" in frame 1 and "third" in frame 2, where
// the body also ends and the sentinel goes. Frame 3 adds nothing.
TEST_F(TaskTest, FirstStepRunsInsideStartAndLaterStepsOncePerFrame) {
    bool destroyed = false;
    TaskHandle handle = runner.StartTask(Steps(log, destroyed));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(handle.IsRunning());
    Frame();
    EXPECT_EQ(log.size(), 2u);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(destroyed);
    Frame();
    EXPECT_EQ(log.size(), 3u);
}

Task EndsAtOnce(int& runs) {
    ++runs;
    co_return;
}

// Covers handles with nothing left to stop: a task already over when StartTask returns, a default
// handle and the handle from starting an empty Task. They read as not running.
TEST_F(TaskTest, HandleOfATaskThatEndedInItsFirstStepReadsNotRunning) {
    int runs = 0;
    TaskHandle handle = runner.StartTask(EndsAtOnce(runs));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(handle.IsRunning());
    handle.Stop(); // harmless
    EXPECT_FALSE(TaskHandle().IsRunning());
    EXPECT_FALSE(runner.StartTask(Task()).IsRunning());
}

Task WaitsForever(bool& destroyed, int& resumed) {
    FrameSentinel sentinel{&destroyed};
    co_await WaitUntil([] { return false; });
    ++resumed;
}

// The copy was made before the stop and reads not running as well, so handles share the task's
// state. The sentinel has fired before another frame runs, and no wait is left in the scheduler.
TEST_F(TaskTest, StopTakesEffectAtOnceAndFreesTheFrame) {
    bool destroyed = false;
    int resumed = 0;
    TaskHandle handle = runner.StartTask(WaitsForever(destroyed, resumed));
    Frame();
    TaskHandle copy = handle;
    runner.StopTask(handle);
    EXPECT_FALSE(copy.IsRunning());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(destroyed);
    Frame();
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(TaskScheduler::waitingCount(), 0u);
}

// Two owners can end a waiting task: the destructor of its runner, or the scheduler's Reset. After
// Reset the runner that is still alive must count no running tasks either.
TEST_F(TaskTest, RunnerAndSchedulerResetFreeWaitingFrames) {
    bool byRunner = false;
    bool byReset = false;
    int resumed = 0;
    TaskRunner other;
    {
        TaskRunner scoped;
        scoped.StartTask(WaitsForever(byRunner, resumed));
    }
    EXPECT_TRUE(byRunner);
    other.StartTask(WaitsForever(byReset, resumed));
    TaskScheduler::Reset();
    EXPECT_TRUE(byReset);
    EXPECT_EQ(other.runningCount(), 0u);
}

// Takes the handle by reference because StartTask has not returned it yet during the first step.
// The await before Stop gives the test time to assign it.
Task StopsItself(std::vector<std::string>& log, TaskHandle& self, bool& destroyed) {
    FrameSentinel sentinel{&destroyed};
    co_await NextFrame{};
    self.Stop();
    log.push_back("after stop"); // the body goes on until its next await
    co_await NextFrame{};
    log.push_back("never");
}

TEST_F(TaskTest, StopFromInsideEndsTheTaskAtItsNextAwait) {
    bool destroyed = false;
    TaskHandle handle;
    handle = runner.StartTask(StopsItself(log, handle, destroyed));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(destroyed);
    Frame();
    EXPECT_EQ(log.size(), 1u);
}

// Stops its own runner while StartTask is still on the call stack, so the stop arrives before the
// task has waited even once. The body carries on to its first await and ends there.
Task StopsItsRunnerInFirstStep(TaskRunner& runner, std::vector<std::string>& log) {
    runner.StopAll();
    log.push_back("still running");
    co_await NextFrame{};
    log.push_back("never");
}

TEST_F(TaskTest, StoppingAllFromTheFirstStepEndsAtTheFirstAwait) {
    TaskHandle handle = runner.StartTask(StopsItsRunnerInFirstStep(runner, log));
    EXPECT_FALSE(handle.IsRunning());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"still running"}));
}

// With frames at 0 the loop is skipped and the body ends in its first step, without ever
// suspending.
Task Sub(std::vector<std::string>& log, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
    }
    log.push_back("sub end " + std::to_string(Time::frameCount()));
}

Task Caller(std::vector<std::string>& log, int subFrames) {
    log.push_back("caller start");
    co_await Sub(log, subFrames);
    log.push_back("caller resumed " + std::to_string(Time::frameCount()));
}

// Traced with 2 sub frames: the sub-task waits once inside StartTask and again in frame 1, then
// ends in frame 2. The caller goes on in that same phase, so both entries carry a 2.
TEST_F(TaskTest, CallerResumesInThePhaseInWhichItsSubTaskEnds) {
    runner.StartTask(Caller(log, 2));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"caller start"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"caller start", "sub end 2", "caller resumed 2"}));
}

// The sub-task ends at frame count 0, inside StartTask, yet the caller does not go straight on: it
// resumes in frame 1. A sub-task that never waits therefore still costs its caller a frame.
TEST_F(TaskTest, SubTaskThatEndedInItsFirstStepResumesTheCallerNextFrame) {
    runner.StartTask(Caller(log, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"caller start", "sub end 0"}));
    Frame();
    EXPECT_EQ(log.back(), "caller resumed 1");
}

Task NestedForever(bool& innerDestroyed) {
    FrameSentinel sentinel{&innerDestroyed};
    co_await WaitUntil([] { return false; });
}

Task Outer(bool& innerDestroyed, bool& outerDestroyed) {
    FrameSentinel sentinel{&outerDestroyed};
    co_await NestedForever(innerDestroyed);
}

// Only the outer task has a handle. Stopping it must also destroy the inner frame, which is the
// one really waiting on a condition.
TEST_F(TaskTest, StoppingACallerStopsAndFreesItsSubTask) {
    bool inner = false;
    bool outer = false;
    TaskHandle handle = runner.StartTask(Outer(inner, outer));
    Frame();
    handle.Stop();
    EXPECT_TRUE(inner);
    EXPECT_TRUE(outer);
}

// Throws(0) fails in its first step, Throws(1) after one resumed wait, which covers both ways an
// error can reach the caller.
Task Throws(int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
    }
    throw std::runtime_error("boom");
}

Task CatchesSubTaskError(std::vector<std::string>& log) {
    try {
        co_await Throws(1);
    } catch (const std::runtime_error& e) {
        log.push_back(std::string("caught ") + e.what());
    }
    co_await Throws(0); // not caught: ends this task, logged
    log.push_back("never");
}

// In frame 1 Throws(1) fails and the caller catches it in the same phase. Throws(0) then fails in
// its first step, but the caller sees that only when it resumes in frame 2, so no exception is
// logged after frame 1. In frame 2 it escapes the task, which ends with one logged line.
TEST_F(TaskTest, ExceptionsReachTheCallerAndAnUncaughtOneEndsTheTaskLogged) {
    std::vector<std::string> lines;
    // The sink refers to the local lines, so the previous one is put back before the checks that
    // could leave the test early.
    Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Exception) {
            lines.emplace_back(message);
        }
    });
    TaskHandle handle = runner.StartTask(CatchesSubTaskError(log));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"caught boom"}));
    EXPECT_TRUE(lines.empty());
    Frame();
    Log::SetSink(std::move(previous));
    EXPECT_FALSE(handle.IsRunning());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
    EXPECT_EQ(log.size(), 1u);
}

Task Records(std::vector<std::string>& log, std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
        log.push_back(name + std::to_string(Time::frameCount()));
    }
}

Task StartsAnother(TaskRunner& runner, std::vector<std::string>& log) {
    co_await NextFrame{};
    log.push_back("A1");
    // Started mid-phase: its first wait is queued before this task's own next wait.
    runner.StartTask(Records(log, "C", 1));
    co_await NextFrame{};
    log.push_back("A2");
}

// Resuming follows the order in which tasks were started, not the order of their waits. C is
// started by A during frame 1 and queues its wait before A queues its next one, yet frame 2 logs
// A2, B2, C2. C logs nothing in frame 1, because a wait queued during a phase is left for the
// next.
TEST_F(TaskTest, TasksResumeInStartOrderAndOneStartedInAPhaseWaitsForTheNext) {
    runner.StartTask(StartsAnother(runner, log));
    runner.StartTask(Records(log, "B", 2));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A1", "B1"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A1", "B1", "A2", "B2", "C2"}));
}

TEST_F(TaskTest, ConditionsAreFirstTestedInTheNextFrame) {
    int calls = 0;
    bool open = false;
    // The captures live in this closure, not in the coroutine frame, so the closure has to stay
    // alive for as long as the task can resume.
    auto waiter = [&]() -> Task {
        co_await WaitUntil([&] {
            ++calls;
            return open;
        });
        log.push_back("until");
        co_await WaitWhile([&] { return open; });
        log.push_back("while");
    };
    runner.StartTask(waiter());
    EXPECT_EQ(calls, 0);
    // Traced: frames 1 and 2 test the first condition once each, which makes 2 calls. Frame 3
    // finds open true and logs "until". Frame 4 tests the second wait, which holds while open is
    // true, and frame 5 lets it through.
    Frame();
    Frame();
    EXPECT_EQ(calls, 2);
    open = true;
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"until"}));
    Frame();
    EXPECT_EQ(log.size(), 1u);
    open = false;
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"until", "while"}));
}

// The exception from the condition must not escape from Frame; it ends the waiting task instead.
// The empty sink keeps the expected error out of the test output.
TEST_F(TaskTest, ThrowingConditionEndsTheTask) {
    Log::Sink previous = Log::SetSink([](LogLevel, std::string_view) {});
    auto waiter = [&]() -> Task {
        co_await WaitUntil([]() -> bool { throw std::runtime_error("bad"); });
        log.push_back("never");
    };
    TaskHandle handle = runner.StartTask(waiter());
    Frame();
    Log::SetSink(std::move(previous));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.empty());
}

struct SecondsCase {
    // Doubles as the gtest parameter name, so it has to be unique and use only letters, digits and
    // underscores.
    const char* name;
    bool realtime;
    float seconds;
    float timeScale;
    // A value of -1 means that the task did not resume within the 20 frames the test runs.
    int expectedFrame;      // with 0.1 s frames
    float realFrame = 0.0f; // the frames' real duration when longer than the capped 0.1 s
};

// Adds the parameter to the existing fixture, so these cases share its Frame and its resets.
class SecondsTest : public TaskTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(SecondsTest, ResumesInTheFirstFrameThatReachedTheTime) {
    const SecondsCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    int resumedAt = -1;
    auto waiter = [&]() -> Task {
        if (c.realtime) {
            co_await WaitForSecondsRealtime{c.seconds};
        } else {
            co_await WaitForSeconds{c.seconds};
        }
        resumedAt = Time::frameCount();
    };
    runner.StartTask(waiter());
    // Stops at the first resume or after 20 frames, twice the largest frame number expected, so a
    // wait that never ends cannot hang the test.
    for (int i = 0; i < 20 && resumedAt < 0; ++i) {
        Frame(0.1f, c.realFrame);
    }
    EXPECT_EQ(resumedAt, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, SecondsTest,
    ::testing::Values(SecondsCase{"zero_is_next_frame", false, 0.0f, 1.0f, 1},
                      SecondsCase{"negative_is_next_frame", false, -3.0f, 1.0f, 1},
                      SecondsCase{"exact_multiple_of_delta", false, 0.3f, 1.0f, 3},
                      SecondsCase{"between_frames", false, 0.25f, 1.0f, 3},
                      SecondsCase{"scaled_half_speed", false, 0.3f, 0.5f, 6},
                      SecondsCase{"realtime_ignores_scale", true, 0.3f, 0.5f, 3},
                      SecondsCase{"scaled_paused_never", false, 0.1f, 0.0f, -1},
                      SecondsCase{"realtime_paused_runs", true, 0.1f, 0.0f, 1},
                      SecondsCase{"realtime_counts_slow_frames", true, 1.0f, 1.0f, 4, 0.25f},
                      SecondsCase{"scaled_counts_capped_frames", false, 1.0f, 1.0f, 10, 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

// Traced: the refused -1 leaves the scale at 1. At scale 2, a step of 0.5 s adds 1.0 s to time and
// 0.5 s to unscaled time. The negative step still counts as frame 2, with a delta of 0. There is
// no fixture here, so the test resets Time itself at both ends.
TEST(TimeTest, AdvanceAndScale) {
    Time::Reset();
    Log::Sink previous = Log::SetSink([](LogLevel, std::string_view) {});
    Time::SetTimeScale(-1.0f); // refused
    Log::SetSink(std::move(previous));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Time::SetTimeScale(2.0f);
    Time::Advance(0.5f);
    Time::Advance(-1.0f); // counts as an empty frame
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    Time::Reset();
}

} // namespace
