/*
 * Checks a stack of back-key actions, each tagged with its owner, where a press goes to the top
 * entry and an entry may ask for two presses within one second. It also checks screen components
 * that count presses themselves, and how they share the key with the stack. Time moves only with
 * the harness frames, and the fixture ticks the manager by hand after each of them, so the
 * window's length can be counted exactly.
 */
#include "core/backkey/BackButtonManager.h"
#include "core/backkey/UIPressBackToClose.h"
#include "engine/input/InputFeed.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// 1/8 s frames: 1 s is exactly 8 frames.
constexpr float Frame = 0.125f;

struct BackKeyFixture : ::testing::Test {
    engine::testing::EngineHarness harness{Frame};
    BackButtonManager manager;
    std::vector<std::string> ran;
    // Only the addresses matter: they serve as owner identities, and the values are not read.
    int ownerA = 0, ownerB = 0, ownerC = 0;

    BackKeyFixture() { harness.RunFrames(1); }

    // The name is captured by value because the action runs long after this call has returned.
    std::function<void()> Record(std::string name) {
        return [this, name] {
            ran.push_back(name);
        };
    }
    // A back-key press read in the next frame, then the manager's tick of that frame.
    void Press() {
        engine::InputFeed::TapKey(engine::KeyCode::Escape);
        harness.RunFrames(1);
        manager.Tick();
    }
    void Wait(int frames) {
        for (int i = 0; i < frames; ++i) {
            harness.RunFrames(1);
            manager.Tick();
        }
    }
};

TEST_F(BackKeyFixture, CountTwoNeedsTwoPressesWithinOneSecond) {
    manager.AddAction(Record("quit"), &ownerA, 2);

    Press();
    EXPECT_EQ(manager.actionCount(), 0u);
    // Nine frames are 1.125 s, just past the one second window; eight would land exactly on its
    // end.
    Wait(9);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(manager.actionCount(), 1u) << "the expired window puts the entry back";

    // Each press takes one frame, so the two are 0.125 s apart and well inside the window.
    Press();
    Press();
    EXPECT_EQ(ran, std::vector<std::string>{"quit"}) << "runs at the second press";
    EXPECT_EQ(manager.actionCount(), 0u);
}

// A single-press action must leave nothing behind that disturbs the next window: the quit entry
// still opens its own and comes back when it expires.
TEST_F(BackKeyFixture, CountTwoAfterCountOneActionStillExpires) {
    manager.AddAction(Record("quit"), &ownerA, 2);
    manager.AddAction(Record("window"), &ownerB, 1);

    Press();
    ASSERT_EQ(ran, std::vector<std::string>{"window"});
    Press();
    EXPECT_TRUE(manager.windowOpen());
    Wait(9);
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(manager.actionCount(), 1u);
    EXPECT_TRUE(manager.HasAction(&ownerA));
}

TEST_F(BackKeyFixture, PendingWindowGoesBackBelowANewEntry) {
    manager.AddAction(Record("quit"), &ownerA, 2);
    Press();
    // The quit entry is off the stack at this point, waiting for its second press. Adding another
    // entry ends the wait and puts quit back, which makes two entries.
    manager.AddAction(Record("window"), &ownerB, 1);
    EXPECT_FALSE(manager.windowOpen());
    EXPECT_EQ(manager.actionCount(), 2u);
    EXPECT_TRUE(manager.HasAction(&ownerB));

    Press(); // closes the window only
    Press(); // the quit entry starts fresh: one press is not enough
    EXPECT_EQ(ran, std::vector<std::string>{"window"});
}

// The action adds an entry while it is itself being run. Its own entry has to be gone afterwards,
// and the new one must survive; the third press then finds an empty stack.
TEST_F(BackKeyFixture, ActionThatOpensAWindowDoesNotReturn) {
    manager.AddAction(
        [this] {
            ran.push_back("menu");
            manager.AddAction(Record("window"), &ownerB, 1);
        },
        &ownerA, 1);
    Press();
    EXPECT_EQ(manager.actionCount(), 1u);
    EXPECT_TRUE(manager.HasAction(&ownerB));
    Press();
    Press();
    EXPECT_EQ(ran, (std::vector<std::string>{"menu", "window"}));
    EXPECT_EQ(manager.actionCount(), 0u);
}

TEST_F(BackKeyFixture, AddAndRemoveByOwner) {
    manager.AddAction(Record("a"), &ownerA, 1);
    manager.AddAction(Record("a2"), &ownerA, 1);
    EXPECT_EQ(manager.actionCount(), 1u) << "an owner never stacks twice in a row";

    manager.AddAction(Record("b"), &ownerB, 1);
    // Removal works only for the owner on top. A lies below B and stays, so the two have to be
    // removed from the top down.
    manager.RemoveAction(&ownerA);
    EXPECT_EQ(manager.actionCount(), 2u) << "not on top: nothing removed";
    manager.RemoveAction(&ownerB);
    manager.RemoveAction(&ownerA);
    EXPECT_EQ(manager.actionCount(), 0u) << "the only entry can be removed";
}

TEST_F(BackKeyFixture, OnClickClosesWhatLiesAboveThenPresses) {
    manager.OnClick(&ownerA); // empty stack
    manager.AddAction(Record("a"), &ownerA, 1);
    manager.AddAction(Record("b"), &ownerB, 1);
    manager.AddAction(Record("c"), &ownerC, 1);

    // An address that was never registered: the click must not start closing entries in search of
    // it.
    int stranger = 0;
    manager.OnClick(&stranger);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(manager.actionCount(), 3u);

    // The entries above the owner run from the top down, c and then b, before its own action.
    manager.OnClick(&ownerA);
    EXPECT_EQ(ran, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(manager.actionCount(), 0u);
}

TEST_F(BackKeyFixture, PressOnEmptyStackIsIgnored) {
    Press();
    EXPECT_FALSE(manager.windowOpen());
    // Had the ignored press opened a window, it could count towards this entry's two presses.
    manager.AddAction(Record("a"), &ownerA, 2);
    EXPECT_EQ(manager.actionCount(), 1u);
}

// A screen component that counts its OnClick runs.
class CountingBack : public UIPressBackToAction {
public:
    int clicks = 0;

protected:
    void OnClick() override { ++clicks; }
};

TEST_F(BackKeyFixture, ComponentNeedsItsCountAndRunsAtWindowEnd) {
    auto* object = engine::GameObject::Create("Back");
    auto* back = object->AddComponent<CountingBack>();
    back->SetCountClickToAction(2);

    back->CkeckClick();
    // The count of two is reached here, but the action waits for the window to end, which the nine
    // frames below go past.
    back->CkeckClick();
    EXPECT_EQ(back->clicks, 0) << "runs at the end of the window, not at the deciding press";
    harness.RunFrames(9);
    EXPECT_EQ(back->clicks, 1);

    back->CkeckClick(); // a later single press starts a new window that falls short
    harness.RunFrames(9);
    EXPECT_EQ(back->clicks, 1);
    EXPECT_EQ(back->currentCountClicks(), 0);
}

// The component polls during the harness frame, before the manager's tick in Press, so it sees the
// key first. It has to leave the press alone while the stack holds an entry, or one press would
// close two things.
TEST_F(BackKeyFixture, OnePressIsHandledOnceWhenBothPoll) {
    auto* object = engine::GameObject::Create("Back");
    auto* close = object->AddComponent<UIPressBackToClose>();
    int closed = 0;
    close->SetPanel([&closed] { ++closed; });
    close->SetBackButtonManager(&manager);

    // A window on the stack: the press is the stack's.
    manager.AddAction(Record("window"), &ownerA, 1);
    Press();
    harness.RunFrames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"window"});
    EXPECT_EQ(closed, 0);

    // Stack empty: the component takes the press, and the manager sees none that frame.
    Press();
    harness.RunFrames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ran.size(), 1u);
}

} // namespace
