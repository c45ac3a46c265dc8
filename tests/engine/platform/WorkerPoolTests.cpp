/*
 * Checks a thread pool with two ways in: Run gives back a WorkerResult to poll and take from,
 * while Post gives back nothing. The tests follow a result from pending to done or failed and then
 * to taken, and check that destroying a pool finishes its queue.
 */
#include "engine/platform/WorkerPool.h"
#include "tests/engine/platform/TestSupport.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>

using engine::WorkerPool;
using engine::WorkerResult;

namespace {

// Polls as the main thread does once a frame, with a bound so a broken pool fails instead of hanging.
template <class T>
bool PollUntilDone(const WorkerResult<T>& result) {
    // Up to 5000 polls with a sleep of 1 ms each, so giving up takes at least five seconds.
    for (int frame = 0; frame < 5000; ++frame) {
        if (result.IsDone()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

} // namespace

TEST(WorkerPool, ResultsArePolledAndTakenOnce) {
    WorkerPool pool(3);
    std::vector<WorkerResult<int>> results;
    for (int i = 0; i < 20; ++i) {
        results.push_back(pool.Run([i] { return i * i; }));
    }
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(PollUntilDone(results[i]));
        EXPECT_FALSE(results[i].IsFailed());
        // Squares tie each result to its own work, whichever of the three workers ends first:
        // results[9] must give 81.
        EXPECT_EQ(results[i].Take(), i * i);
        EXPECT_EQ(results[i].Take(), std::nullopt) << "the value is handed out once";
    }
}

TEST(WorkerPool, PendingResultReadsNotDoneUntilTheWorkEnds) {
    WorkerPool pool(1);
    std::atomic<bool> release{false};
    auto result = pool.Run([&] {
        // Holds the only worker until the flag is set, so the checks for a pending result do not
        // depend on timing.
        while (!release.load()) {
            std::this_thread::yield();
        }
        return std::string("bytes");
    });
    EXPECT_TRUE(result.IsValid());
    EXPECT_FALSE(result.IsDone());
    // Taking too early neither blocks nor uses up the result; the value is still there once the
    // work ends.
    EXPECT_EQ(result.Take(), std::nullopt);
    release = true;
    ASSERT_TRUE(PollUntilDone(result));
    EXPECT_EQ(result.Take(), "bytes");
}

TEST(WorkerPool, ThrowingWorkReportsFailureAndThePoolGoesOn) {
    engine::testsupport::LogCapture log;
    WorkerPool pool(2);
    // The return type is spelled out because a lambda that only throws would deduce void, and the
    // test wants a result that could have held an int.
    auto failed = pool.Run([]() -> int { throw std::runtime_error("disk gone"); });
    ASSERT_TRUE(PollUntilDone(failed));
    EXPECT_TRUE(failed.IsFailed());
    EXPECT_EQ(failed.Error(), "disk gone");
    EXPECT_EQ(failed.Take(), std::nullopt);

    pool.Post([] { throw std::runtime_error("posted"); });
    // Posted work has no result to poll, so this wait is what ensures the exception was logged
    // before the check.
    pool.WaitIdle();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "posted"));

    auto done = pool.Run([] {});
    ASSERT_TRUE(PollUntilDone(done));
    EXPECT_FALSE(done.IsFailed());
}

TEST(WorkerPool, DestructionRunsEverythingQueued) {
    std::atomic<int> ran{0};
    {
        WorkerPool pool(2);
        for (int i = 0; i < 200; ++i) {
            // 200 sleeps of 50 microseconds on two workers take at least 5 ms, far longer than
            // posting them, so the pool is normally destroyed with work still queued. The counter
            // is declared outside the block to outlive it.
            pool.Post([&ran] {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                ++ran;
            });
        }
    }
    EXPECT_EQ(ran.load(), 200);
}

TEST(WorkerPool, DefaultResultIsNeverDoneAndSharedPoolHasItsSize) {
    WorkerResult<int> empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_FALSE(empty.IsDone());
    EXPECT_EQ(empty.Take(), std::nullopt);

    EXPECT_GE(WorkerPool::DefaultThreadCount(), 1u);
    EXPECT_EQ(WorkerPool::Shared().threadCount(), WorkerPool::DefaultThreadCount());
    auto result = WorkerPool::Shared().Run([] { return 7; });
    ASSERT_TRUE(PollUntilDone(result));
    EXPECT_EQ(result.Take(), 7);
}
