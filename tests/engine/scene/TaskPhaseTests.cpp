/*
 * Checks when tasks resume and what ends them. The first half starts a coroutine at a chosen point
 * of frame 1, or before any frame, lets it await one thing and records the frame and phase in
 * which it continues. A table of cases holds the agreed answers. The second half runs tasks on
 * components and deactivates, disables or destroys the host, watching the task handle, a step
 * counter and the release of the coroutine's frame.
 */
#include "SceneTestSupport.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskRunner.h"
#include "engine/tasks/Time.h"

#include <optional>

using namespace engine;
using namespace scene_test;

namespace {

// What the task under test awaits. The Sub values make it await a nested task, Inner, in place of
// awaiting directly.
enum class Wait {
    NextFrame,
    EndOfFrame,
    ZeroSeconds,
    UntilTrue,
    WhileFalse,
    SubNextFrame,
    SubEndOfFrame,
    SubEnded
};

// Frame -1 and an empty phase mean that the task never got past its await.
struct Resumed {
    int frame = -1;
    std::optional<FramePhase> phase;
};

// Any other value, such as SubEnded, passes both branches and ends without suspending. It is still
// a coroutine, because co_await appears in its body, so the caller awaits a task that has already
// finished.
Task Inner(Wait wait) {
    if (wait == Wait::SubNextFrame) {
        co_await NextFrame{};
    } else if (wait == Wait::SubEndOfFrame) {
        co_await EndOfFrame{};
    }
}

Task Awaits(Wait wait, Resumed& resumed) {
    switch (wait) {
    case Wait::NextFrame:
        co_await NextFrame{};
        break;
    case Wait::EndOfFrame:
        co_await EndOfFrame{};
        break;
    case Wait::ZeroSeconds:
        co_await WaitForSeconds{0.0f};
        break;
    case Wait::UntilTrue:
        co_await WaitUntil([] { return true; });
        break;
    case Wait::WhileFalse:
        co_await WaitWhile([] { return false; });
        break;
    default:
        co_await Inner(wait);
        break;
    }
    // Runs right after the await, so it captures the exact point of resumption. The result is held
    // by reference and must still exist at that moment.
    resumed = {Time::frameCount(), Engine::currentPhase()};
}

// One row gives the start point, the thing awaited, and the frame and phase expected on
// resumption. The hook order has no effect when startIn is empty, since no hook is added then.
struct PhaseCase {
    const char* name;
    std::optional<FramePhase> startIn; // in frame 1; nullopt: before the first frame
    int hookOrder;                     // < 0: before the phase's own work
    Wait wait;
    int frame;
    FramePhase phase;
};

class ResumePhaseTest : public SceneTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(ResumePhaseTest, ResumesInTheAgreedFrameAndPhase) {
    const PhaseCase& c = GetParam();
    TaskRunner runner;
    Resumed resumed;
    Subscription hook;
    if (c.startIn) {
        hook = Engine::AddPhaseHook(
            *c.startIn,
            [&] {
                // The hook fires in each frame that is stepped; without this test a new task would
                // start each time and overwrite the result.
                if (Time::frameCount() == 1) {
                    runner.StartTask(Awaits(c.wait, resumed));
                }
            },
            c.hookOrder);
    } else {
        runner.StartTask(Awaits(c.wait, resumed));
    }
    // The latest resumption expected by the table is in frame 2, so three frames leave one to
    // spare.
    Step(3);
    EXPECT_EQ(resumed.frame, c.frame);
    // An assertion that stops the test, because the next line dereferences the optional.
    ASSERT_TRUE(resumed.phase.has_value());
    EXPECT_EQ(static_cast<int>(*resumed.phase), static_cast<int>(c.phase));
}

using P = FramePhase;
// A wait for the next frame never ends in the frame it began in: started in Tasks of frame 1, even
// ahead of that phase's work, it resumes in Tasks of frame 2. A wait for the end of frame resumes
// in the same frame if EndOfFrame is still to come, so Update gives frame 1. Started from within
// EndOfFrame, even with order -1, it gives frame 2. Conditions that hold at once, zero seconds and
// finished sub-tasks still cost a frame.
const PhaseCase phaseCases[] = {
    {"next_frame_before_first_frame", std::nullopt, 0, Wait::NextFrame, 1, P::Tasks},
    {"next_frame_from_update", P::Update, 0, Wait::NextFrame, 2, P::Tasks},
    {"next_frame_from_task_phase_before_its_work", P::Tasks, -1, Wait::NextFrame, 2, P::Tasks},
    {"next_frame_from_end_of_frame", P::EndOfFrame, 0, Wait::NextFrame, 2, P::Tasks},
    {"end_of_frame_before_first_frame", std::nullopt, 0, Wait::EndOfFrame, 1, P::EndOfFrame},
    {"end_of_frame_from_update", P::Update, 0, Wait::EndOfFrame, 1, P::EndOfFrame},
    {"end_of_frame_from_render", P::Render, 0, Wait::EndOfFrame, 1, P::EndOfFrame},
    {"end_of_frame_after_rendering", P::EndOfFrame, -1, Wait::EndOfFrame, 2, P::EndOfFrame},
    {"end_of_frame_from_destroy_phase", P::Destroy, 0, Wait::EndOfFrame, 2, P::EndOfFrame},
    {"zero_seconds_from_update", P::Update, 0, Wait::ZeroSeconds, 2, P::Tasks},
    {"until_tested_next_frame", P::Update, 0, Wait::UntilTrue, 2, P::Tasks},
    {"while_tested_next_frame", P::Update, 0, Wait::WhileFalse, 2, P::Tasks},
    {"sub_task_ends_in_task_phase", P::Update, 0, Wait::SubNextFrame, 2, P::Tasks},
    {"sub_task_ends_at_end_of_frame", P::Update, 0, Wait::SubEndOfFrame, 1, P::EndOfFrame},
    {"sub_task_already_ended_from_update", P::Update, 0, Wait::SubEnded, 2, P::Tasks},
    {"sub_task_already_ended_from_end_of_frame", P::EndOfFrame, 0, Wait::SubEnded, 2, P::Tasks},
};

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ResumePhaseTest, ::testing::ValuesIn(phaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Worker : public Component {
public:
    int steps = 0;
    bool frameDestroyed = false;

    // Takes its first step inside StartTask and one more per frame, so the count is one above the
    // number of frames run.
    Task Count() {
        // The sentinel lives in the coroutine's frame, and the endless loop never leaves its
        // scope. Its destructor can therefore run only when the suspended coroutine is destroyed,
        // which makes the flag proof that the memory was released.
        struct Sentinel {
            bool* flag;
            ~Sentinel() { *flag = true; }
        } sentinel{&frameDestroyed};
        while (true) {
            ++steps;
            co_await NextFrame{};
        }
    }
};

class TaskHostTest : public SceneTest {};

TEST_F(TaskHostTest, DeactivatingTheObjectStopsItsTasksAndFreesThem) {
    GameObject* parent = GameObject::Create("Parent");
    Worker* worker = GameObject::Create("Child", parent->GetTransform())->AddComponent<Worker>();
    TaskHandle handle = worker->StartTask(worker->Count());
    Step(2);
    // One step at the start and one in each of the two frames.
    EXPECT_EQ(worker->steps, 3);
    // The parent is switched off, not the child that hosts the task, so this also covers
    // inactivity inherited through the hierarchy.
    parent->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(worker->frameDestroyed);
    parent->SetActive(true); // stopped tasks stay stopped
    Step(2);
    EXPECT_EQ(worker->steps, 3);
}

TEST_F(TaskHostTest, DestroyingTheHostStopsItsTasks) {
    Worker* worker = GameObject::Create("W")->AddComponent<Worker>();
    TaskHandle handle = worker->StartTask(worker->Count());
    // Tells whether the component still exists without touching the raw pointer, which must not be
    // used after the step.
    Ref<Worker> ref(worker);
    Object::Destroy(worker->GetGameObject());
    Step(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TaskHostTest, DisablingOnlyTheComponentKeepsItsTasks) {
    Worker* worker = GameObject::Create("W")->AddComponent<Worker>();
    TaskHandle handle = worker->StartTask(worker->Count());
    // Unlike deactivating the object, this leaves the task running: one step at the start plus one
    // frame makes 2.
    worker->SetEnabled(false);
    Step(1);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(worker->steps, 2);
}

TEST_F(TaskHostTest, StartingOnAnInactiveObjectRunsNothingAndLogs) {
    GameObject* object = GameObject::Create("Sleeping");
    object->SetActive(false);
    Worker* worker = object->AddComponent<Worker>();
    // Has to exist before StartTask so that it catches the message, which names the object.
    ErrorLog errors;
    TaskHandle handle = worker->StartTask(worker->Count());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(worker->steps, 0);
    EXPECT_TRUE(errors.Contains("Sleeping"));
}

class SelfDestroyer : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    Task Run() {
        co_await NextFrame{};
        // The pointer is copied into the coroutine's frame because the component, and its journal
        // member with it, is gone after the next line. The task itself runs on until its next
        // await, where it ends.
        std::vector<std::string>* j = journal;
        Object::DestroyImmediate(GetGameObject());
        j->push_back("after destroy"); // no member access from here on
        co_await NextFrame{};
        j->push_back("never");
    }
};

TEST_F(TaskHostTest, ATaskThatDestroysItsHostEndsAtItsNextAwait) {
    SelfDestroyer* host = GameObject::Create("Host")->AddComponent<SelfDestroyer>();
    host->journal = &journal;
    TaskHandle handle = host->StartTask(host->Run());
    // The second await would resume in frame 2, so three frames would be enough for the last entry
    // to show up if the task survived.
    Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"after destroy"}));
    EXPECT_FALSE(handle.IsRunning());
}

} // namespace
