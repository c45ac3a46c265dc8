/*
 * Runs whole engine frames and checks what happened, and in which order, through the fixture's
 * journal of strings. Recorder components, phase hooks and tasks append to that journal, so the
 * order of its entries is the order of execution. Faults are checked through an ErrorLog that is
 * created before the frames are stepped.
 */
#include "SceneTestSupport.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskRunner.h"
#include "engine/tasks/Time.h"

#include <algorithm>
#include <stdexcept>

using namespace engine;
using namespace scene_test;

namespace {

class EngineTest : public SceneTest {};

// Indexed by the numeric value of FramePhase, so the names must keep the order of that enum.
const char* const phaseNames[] = {"Time",       "Input",  "UIEvents", "Update",     "Tasks",
                                  "LateUpdate", "Layout", "Render",   "EndOfFrame", "Destroy"};

TEST_F(EngineTest, OneStepRunsTheTenPhasesInOrderWithHooksAroundTheirWork) {
    std::vector<Subscription> hooks;
    for (int p = 0; p < FramePhaseCount; ++p) {
        hooks.push_back(Engine::AddPhaseHook(static_cast<FramePhase>(p),
                                             [this, p] { journal.push_back(phaseNames[p]); }));
    }
    // The last argument orders hooks within a phase: -1 runs before the components' Start and
    // Update, the default after them, and 5 after the default, although the hook with 5 is added
    // before the one with -1.
    hooks.push_back(Engine::AddPhaseHook(
        FramePhase::Update, [this] { journal.push_back("Update(late hook)"); }, 5));
    hooks.push_back(Engine::AddPhaseHook(
        FramePhase::Update, [this] { journal.push_back("Update(before)"); }, -1));
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>(&journal);
    TaskRunner runner;
    // The closure is a named local because the coroutine reads the captured this through it after
    // each suspension; a temporary would be gone by then.
    auto task = [this]() -> Task {
        co_await NextFrame{};
        journal.push_back("task");
        co_await EndOfFrame{};
        journal.push_back("end-of-frame task");
    };
    runner.StartTask(task());
    // Destruction is deferred: A still gets Start, Update and LateUpdate in this frame, and its
    // OnDisable and OnDestroy come in the Destroy phase, ahead of that phase's hook.
    Object::Destroy(a);
    journal.clear();
    Step(1);
    EXPECT_EQ(journal,
              (Journal{"Time", "Input", "UIEvents", "Update(before)", "A.Start", "A.Update", "Update",
                       "Update(late hook)", "task", "Tasks", "A.LateUpdate", "LateUpdate", "Layout", "Render",
                       "end-of-frame task", "EndOfFrame", "A.OnDisable", "A.OnDestroy", "Destroy"}));
}

TEST_F(EngineTest, HooksAreSafeToChangeDuringAFrameAndFaultsAreLogged) {
    int removedRuns = 0;
    Subscription first;
    Subscription second;
    Subscription added;
    // Runs before the second hook, so removing that one here keeps removedRuns at 0. The hook
    // added here waits for the next frame: frame one journals "rendered", frame two "added" and
    // "rendered".
    first = Engine::AddPhaseHook(FramePhase::Update, [&] {
        added = Engine::AddPhaseHook(FramePhase::Update, [&] { journal.push_back("added"); });
        first.Unsubscribe();
        second.Unsubscribe();
    });
    second = Engine::AddPhaseHook(FramePhase::Update, [&] { ++removedRuns; });
    Subscription layout =
        Engine::AddPhaseHook(FramePhase::Layout, [] { throw std::runtime_error("layout fault"); });
    Subscription render = Engine::AddPhaseHook(FramePhase::Render, [&] {
        Engine::Step(0.1f); // re-entrant: refused
        journal.push_back("rendered");
    });
    ErrorLog errors;
    Step(2);
    EXPECT_EQ(removedRuns, 0);
    EXPECT_EQ(journal, (Journal{"rendered", "added", "rendered"}));
    EXPECT_TRUE(errors.Contains("layout fault"));
    EXPECT_TRUE(errors.Contains("inside a frame"));
    EXPECT_FALSE(first.IsSubscribed());
    EXPECT_TRUE(added.IsSubscribed());
    EXPECT_FALSE(Engine::currentPhase().has_value());
}

class Faulty : public Component {
protected:
    void Update() override { throw std::runtime_error("update fault"); }
};

TEST_F(EngineTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("Bad")->AddComponent<Faulty>();
    GameObject::Create("Good")->AddComponent<Recorder>(&journal);
    ErrorLog errors;
    Step(1);
    EXPECT_TRUE(errors.Contains("update fault"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Good.Update"), journal.end());
}

TEST_F(EngineTest, ResetFreesEverythingWithoutHooksAndRunsResetHandlers) {
    GameObject::Create("A")->AddComponent<Recorder>(&journal);
    journal.clear();
    // Static because the handler outlives this test body; the flag keeps a repeated run in one
    // process from adding it twice, which would break the before + 1 check.
    static int handlerRuns = 0;
    static bool handlerAdded = false;
    if (!handlerAdded) {
        handlerAdded = true;
        Engine::AddResetHandler([] { ++handlerRuns; });
    }
    const int before = handlerRuns;
    Engine::Reset();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(handlerRuns, before + 1);
}

} // namespace
