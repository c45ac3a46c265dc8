/*
 * Exercises SubscriberList, a list of callbacks whose entries live as long as the Subscription
 * token that Add returns. The tests share one pattern: handlers write their name into a journal, a
 * walk calls them through ForEach, and the journal then shows who ran and in what order. Changes
 * made during a walk, tokens dying before or after the list, a destroyed owner object and a second
 * thread are each tried in turn.
 */
#include "SceneTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SubscriberList.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using namespace scene_test;

namespace {

using Handler = std::function<void()>;

// Clears the journal first, so the result holds this walk alone, and returns a copy that later
// walks cannot change.
std::vector<std::string> Walk(SubscriberList<Handler>& list, std::vector<std::string>& journal) {
    journal.clear();
    list.ForEach([](Handler& handler) { handler(); });
    return journal;
}

class SubscriberListTest : public SceneTest {};

TEST_F(SubscriberListTest, EntriesRunByOrderAndOnceEvenWhenOneIsInsertedAheadDuringTheWalk) {
    SubscriberList<Handler> list;
    std::vector<std::string> journal;
    Subscription early;
    Subscription late = list.Add([&] { journal.push_back("late"); }, nullptr, 5);
    // This handler assigns a new token to early each time it runs, so middle is unsubscribed
    // before the second walk to keep that walk from adding the entry again.
    Subscription middle = list.Add([&] {
        journal.push_back("middle");
        // Lands before both: waits for the next walk, and the walk under way visits no entry twice.
        early = list.Add([&] { journal.push_back("early"); }, nullptr, -1);
    });
    Subscription second = list.Add([&] { journal.push_back("second at 0"); });

    EXPECT_EQ(Walk(list, journal), (std::vector<std::string>{"middle", "second at 0", "late"}));
    middle.Unsubscribe();
    EXPECT_EQ(Walk(list, journal), (std::vector<std::string>{"early", "second at 0", "late"}));
    EXPECT_EQ(list.Count(), 3u);
}

TEST_F(SubscriberListTest, TokensRemoveTheirEntryAndOutliveTheList) {
    std::vector<std::string> journal;
    Subscription kept;
    {
        SubscriberList<Handler> list;
        // Declared before the first handler, which captures it by reference; the token itself is
        // assigned only after both entries exist.
        Subscription removedByTheFirst;
        kept = list.Add([&] {
            journal.push_back("first");
            removedByTheFirst.Unsubscribe();
        });
        removedByTheFirst = list.Add([&] { journal.push_back("removed"); });
        {
            // The token dies at the closing brace and takes its entry along, so the walk below
            // never reaches it.
            Subscription dropped = list.Add([&] { journal.push_back("dropped"); });
        }
        EXPECT_EQ(Walk(list, journal), std::vector<std::string>{"first"});
        EXPECT_TRUE(kept.IsSubscribed());
        EXPECT_FALSE(removedByTheFirst.IsSubscribed());
        list.Clear();
        EXPECT_FALSE(kept.IsSubscribed());
        EXPECT_TRUE(Walk(list, journal).empty());
        // Clear has already ended the earlier subscription. A fresh one is needed so that the
        // check after the scope shows the effect of the list's own destruction.
        kept = list.Add([&] {});
    }
    EXPECT_FALSE(kept.IsSubscribed());
    kept.Unsubscribe(); // its list is gone: nothing happens
}

TEST_F(SubscriberListTest, AnEntryTiedToAnObjectIsDroppedUncalledOnceTheObjectIsDestroyed) {
    SubscriberList<Handler> list;
    std::vector<std::string> journal;
    GameObject* owner = GameObject::Create("Owner");
    Subscription tied = list.Add([&] { journal.push_back("tied"); }, owner);
    EXPECT_EQ(Walk(list, journal), std::vector<std::string>{"tied"});
    Object::Destroy(owner);
    // Destroy does its work during a frame, so one has to run. The token is still held here, which
    // leaves the owner's end as the reason for the drop.
    Step(1);
    EXPECT_TRUE(Walk(list, journal).empty());
    EXPECT_FALSE(tied.IsSubscribed());
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(SubscriberListTest, ALockedListTakesEntriesFromAnotherThreadWhileItIsWalked) {
    SubscriberList<Handler, std::mutex> list;
    std::atomic<int> calls = 0;
    Subscription steady = list.Add([&] { ++calls; });
    std::atomic<bool> done = false;
    std::thread churn([&] {
        for (int i = 0; i < 2000; ++i) {
            // The order cycles through -1, 0 and 1, so entries land before, beside and after the
            // steady one. Each token dies at the end of its pass, so removals compete with the
            // walk too.
            Subscription token = list.Add([&] { ++calls; }, nullptr, i % 3 - 1);
        }
        done = true;
    });
    int walks = 0;
    // Runs until the other thread has finished and at least 100 walks were made, whichever comes
    // later.
    while (!done || walks < 100) {
        list.ForEach([](Handler& handler) { handler(); });
        ++walks;
    }
    churn.join();
    // The steady entry adds one call per walk; entries caught from the other thread can only raise
    // the total.
    EXPECT_GE(calls.load(), walks);
    EXPECT_EQ(list.Count(), 1u);
}

} // namespace
