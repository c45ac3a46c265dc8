/*
 * Checks a process-wide queue of callbacks: Enqueue takes them from whichever thread calls it, and
 * Drain runs them on the calling thread and returns how many it ran. The tests cover order,
 * hand-over between threads and an action that throws.
 */
#include "engine/platform/MainThreadDispatcher.h"
#include "tests/engine/platform/TestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using engine::MainThreadDispatcher;

// The queue is static, so an action left behind, with its references to a finished test's locals,
// would run in the next test; hence a Clear on both sides.
class MainThreadDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadDispatcher::Clear(); }
    void TearDown() override { MainThreadDispatcher::Clear(); }
};

TEST_F(MainThreadDispatcherTest, RunsInEnqueueOrderAndDefersWhatActionsEnqueue) {
    std::vector<std::string> seen;
    MainThreadDispatcher::Enqueue([&] { seen.push_back("a"); });
    MainThreadDispatcher::Enqueue([&] {
        seen.push_back("b");
        MainThreadDispatcher::Enqueue([&] { seen.push_back("from b"); });
    });
    MainThreadDispatcher::Enqueue([&] { seen.push_back("c"); });

    // Only a, b and c count: what b enqueues while the batch runs waits for the next Drain, so an
    // action that enqueues itself again cannot keep one Drain going forever.
    EXPECT_EQ(MainThreadDispatcher::Drain(), 3u);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(MainThreadDispatcher::pendingCount(), 1u);
    EXPECT_EQ(MainThreadDispatcher::Drain(), 1u);
    EXPECT_EQ(seen.back(), "from b");
    EXPECT_EQ(MainThreadDispatcher::Drain(), 0u);
}

TEST_F(MainThreadDispatcherTest, ActionsFromOtherThreadsRunOnTheDrainingThreadInTheirOrder) {
    constexpr int Threads = 4;
    constexpr int PerThread = 500;
    std::vector<std::vector<int>> seen(Threads);
    // Needs no lock, like seen: producers only capture the references, and the actions that write
    // run inside Drain on this thread.
    std::vector<std::thread::id> runners;
    std::vector<std::thread> producers;
    for (int t = 0; t < Threads; ++t) {
        producers.emplace_back([t, &seen, &runners] {
            for (int i = 0; i < PerThread; ++i) {
                MainThreadDispatcher::Enqueue([t, i, &seen, &runners] {
                    seen[t].push_back(i);
                    runners.push_back(std::this_thread::get_id());
                });
            }
        });
    }
    // Drain while producers are still enqueuing, as the frame loop would.
    std::size_t ran = 0;
    for (std::thread& producer : producers) {
        ran += MainThreadDispatcher::Drain();
        producer.join();
    }
    // Picks up what arrived after the loop's last Drain; with all producers joined, the total must
    // reach 4 * 500 = 2000.
    ran += MainThreadDispatcher::Drain();

    EXPECT_EQ(ran, static_cast<std::size_t>(Threads * PerThread));
    for (int t = 0; t < Threads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(PerThread));
        for (int i = 0; i < PerThread; ++i) {
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
        }
    }
    for (const std::thread::id& id : runners) {
        ASSERT_EQ(id, std::this_thread::get_id());
    }
}

TEST_F(MainThreadDispatcherTest, AThrowingActionIsLoggedAndTheRestStillRun) {
    engine::testsupport::LogCapture log;
    int after = 0;
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("callback broke"); });
    MainThreadDispatcher::Enqueue([&] { ++after; });
    // The action that throws counts as run, so the result is 2 and not 1.
    EXPECT_EQ(MainThreadDispatcher::Drain(), 2u);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "callback broke"));
}
