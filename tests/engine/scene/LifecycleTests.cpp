/*
 * Runs short scenarios against the engine and compares the lines that Recorder components write
 * into a journal with the exact order expected. The ordering scenarios are rows of a table: the
 * parameterised test hands each one the fixture's journal and a function that advances frames,
 * then compares the whole journal. Scenarios write marker lines such as "--" between calls, so a
 * hook that runs inside a call can be told from one that waits for a frame. A separate test counts
 * frame hooks on classes that override them directly, by inheritance or not at all.
 */
#include "SceneTestSupport.h"
#include "engine/scene/Templates.h"
#include "engine/tasks/Time.h"

#include <functional>

using namespace engine;
using namespace scene_test;

namespace {

using Step = std::function<void(int)>;

struct HookCase {
    const char* name;
    std::function<void(Journal&, const Step&)> run;
    Journal expected;
};

class HookOrderTest : public SceneTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookOrderTest, HooksRunInTheEngineOrder) {
    // Step and journal are protected members of the fixture, which the free lambdas in the table
    // cannot reach, so both are passed in.
    GetParam().run(journal, [this](int frames) { SceneTest::Step(frames); });
    // Compares complete lists, so a missing, extra or misplaced hook fails the case.
    EXPECT_EQ(journal, GetParam().expected);
}

// On an active object Awake and OnEnable have already run when AddComponent returns. Setting
// recordFrames afterwards is still in time, because it affects just the Update and LateUpdate
// lines.
GameObject* WithRecorder(Journal& j, std::string name, Transform* parent = nullptr, bool frames = true) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->AddComponent<Recorder>(&j)->recordFrames = frames;
    return object;
}

const HookCase hookCases[] = {
    {"added_to_active_object",
     [](Journal& j, const Step& step) {
         WithRecorder(j, "A");
         j.push_back("--");
         step(1);
     },
     {"A.Awake", "A.OnEnable", "--", "A.Start", "A.Update", "A.LateUpdate"}},
    {"inactive_object_wakes_on_first_activation",
     [](Journal& j, const Step& step) {
         GameObject* a = GameObject::Create("A");
         // Must come before AddComponent; on an active object the component would wake at once.
         a->SetActive(false);
         a->AddComponent<Recorder>(&j);
         // Leaves no line before the marker, which shows that a frame does not wake an inactive
         // object.
         step(1);
         j.push_back("--");
         a->SetActive(true);
         step(1);
     },
     {"--", "A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
    {"disabled_component_wakes_but_starts_only_once_enabled",
     [](Journal& j, const Step& step) {
         GameObject* a = GameObject::Create("A");
         a->SetActive(false);
         Recorder* r = a->AddComponent<Recorder>(&j);
         // Disabled while the object is still inactive, so activation brings Awake alone. OnEnable
         // and Start wait for SetEnabled(true), even though a frame passes in between.
         r->SetEnabled(false);
         a->SetActive(true);
         step(1);
         j.push_back("--");
         r->SetEnabled(true);
         step(1);
     },
     {"A.Awake", "--", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
    {"instantiate_builds_the_whole_tree_before_awake",
     [](Journal& j, const Step&) {
         Templates::Register("Window", [&j](Transform* parent) {
             GameObject* p = WithRecorder(j, "P", parent);
             // Setting this after the component was added works because Awake is held back until
             // the builder returns. If the parent woke on creation, the action would be set too
             // late and could not see the children.
             p->GetComponent<Recorder>()->onAwake = [&j](Recorder& r) {
                 j.push_back("P has children: " + std::to_string(r.GetTransform()->childCount()));
             };
             WithRecorder(j, "C", p->GetTransform());
             // Hidden counts among the 2 children but writes nothing, as it is already inactive
             // when the tree wakes.
             WithRecorder(j, "Hidden", p->GetTransform())->SetActive(false);
             return p;
         });
         j.push_back("before");
         Instantiate("Window");
         j.push_back("after");
     },
     {"before", "P.Awake", "P has children: 2", "P.OnEnable", "C.Awake", "C.OnEnable", "after"}},
    {"deactivation_reaches_descendants_parent_first",
     [](Journal& j, const Step& step) {
         // Frame lines are off here, so what the steps leave in the journal is lifecycle hooks
         // alone.
         GameObject* p = WithRecorder(j, "P", nullptr, false);
         WithRecorder(j, "C", p->GetTransform(), false);
         step(1);
         j.clear();
         p->SetActive(false);
         p->SetActive(true);
         // The extra frame shows that Start does not run again after a reactivation.
         step(1);
     },
     {"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}},
    {"destroy_ends_at_end_of_frame_children_first",
     [](Journal& j, const Step& step) {
         GameObject* p = WithRecorder(j, "P", nullptr, false);
         WithRecorder(j, "C", p->GetTransform(), false);
         step(1);
         j.clear();
         // Only requests the end: "requested" lands before any hook. In the frame that follows,
         // OnDisable runs for the whole tree before the first OnDestroy, child before parent in
         // both rounds, the reverse of deactivation.
         Object::Destroy(p);
         j.push_back("requested");
         step(1);
     },
     {"requested", "C.OnDisable", "P.OnDisable", "C.OnDestroy", "P.OnDestroy"}},
    {"never_awoken_object_gets_no_hooks_when_destroyed",
     [](Journal& j, const Step&) {
         GameObject* a = GameObject::Create("A");
         a->SetActive(false);
         a->AddComponent<Recorder>(&j);
         Object::DestroyImmediate(a);
     },
     {}},
    {"component_created_in_update_starts_next_frame",
     [](Journal& j, const Step& step) {
         GameObject* a = WithRecorder(j, "A", nullptr, false);
         a->GetComponent<Recorder>()->onUpdate = [&j](Recorder&) {
             // The guard keeps the second step from making another B. B wakes inside A's Update
             // but gets no Start, Update or LateUpdate until the next frame.
             if (Time::frameCount() == 1) {
                 WithRecorder(j, "B");
             }
         };
         step(1);
         j.push_back("--");
         step(1);
     },
     {"A.Awake", "A.OnEnable", "A.Start", "B.Awake", "B.OnEnable", "--", "B.Start", "B.Update",
      "B.LateUpdate"}},
    {"destroying_one_component_keeps_the_object",
     [](Journal& j, const Step& step) {
         GameObject* a = WithRecorder(j, "A", nullptr, false);
         step(1);
         j.clear();
         // Both closing hooks run inside this call, and GetComponent no longer finds the component
         // afterwards.
         Object::DestroyImmediate(a->GetComponent<Recorder>());
         j.push_back(a->IsAlive() && !a->GetComponent<Recorder>() ? "object kept" : "wrong");
     },
     {"A.OnDisable", "A.OnDestroy", "object kept"}},
};

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HookOrderTest, ::testing::ValuesIn(hookCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Frame hooks reached through a class that overrides only one of them, or none, or inherits it.
struct FrameCounts {
    int updates = 0;
    int lateUpdates = 0;
};
class Updating : public Component {
public:
    // Keeps a plain pointer, so the counts must outlive the frames in which the component runs.
    explicit Updating(FrameCounts* counts) : counts(counts) {}
    FrameCounts* counts;

protected:
    void Update() override { ++counts->updates; }
};
// Has no Update of its own, so an engine that looked just at the most derived class would leave it
// out.
class InheritsUpdate : public Updating {
public:
    using Updating::Updating;
};
class LateOnly : public Component {
public:
    explicit LateOnly(FrameCounts* counts) : counts(counts) {}
    FrameCounts* counts;

protected:
    void LateUpdate() override { ++counts->lateUpdates; }
};
class NoFrameHooks : public Component {};

} // namespace

TEST_F(SceneTest, EachFrameHookRunsOnEveryComponentWhoseClassOrBaseOverridesIt) {
    FrameCounts direct, inherited, late;
    GameObject* object = GameObject::Create("Hooks");
    object->AddComponent<NoFrameHooks>();
    object->AddComponent<Updating>(&direct);
    object->AddComponent<InheritsUpdate>(&inherited);
    object->AddComponent<LateOnly>(&late);
    Step(3);
    EXPECT_EQ(direct.updates, 3);
    EXPECT_EQ(inherited.updates, 3);
    EXPECT_EQ(late.lateUpdates, 3);
    EXPECT_EQ(late.updates, 0);
    // One added later joins from its first frame after Start, the others keep running.
    FrameCounts added;
    object->AddComponent<InheritsUpdate>(&added);
    Step(2);
    // Two frames give two updates, so Start and the first Update share a frame. The older
    // components go from 3 to 5.
    EXPECT_EQ(added.updates, 2);
    EXPECT_EQ(direct.updates, 5);
    EXPECT_EQ(late.lateUpdates, 5);
}
