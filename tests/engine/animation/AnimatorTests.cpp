/*
 * Drives an Animator frame by frame and checks the state it is in, the values its clip writes into
 * a small scene and the clip events it calls. AnimatorScene builds the objects, and ShowController
 * the two-state controller that several tests share. A test hands a controller to the animator,
 * sets triggers or integers between frames, then runs frames. Entering a state takes one frame at
 * state time 0 and n further quarter-second frames give 0.25 * n; the expected values follow from
 * that count.
 */
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// An animator on "Root" with a child "Title" (sprite) and a child "Badge" (UI graphic). Frames are a
// quarter second, so clip times land on frame boundaries.
struct AnimatorScene {
    engine::testing::EngineHarness harness{0.25f};
    GameObject* root = GameObject::Create("Root");
    // The object names are the addresses that clip tracks use: "Title" and "Badge" are looked up
    // from the animator's object, and an empty path means that object itself, as in the "Spin"
    // clip.
    GameObject* title = GameObject::Create("Title", root->GetTransform());
    GameObject* badge = GameObject::Create("Badge", root->GetTransform());
    SpriteRenderer* sprite = title->AddComponent<SpriteRenderer>();
    Graphic* graphic = badge->AddComponent<Graphic>();
    Animator* animator = root->AddComponent<Animator>();
};

// Idle holds nothing; "Show" drives the title's scale, height, turn and alpha, and the badge's red.
std::shared_ptr<AnimatorController> ShowController(std::shared_ptr<AnimationClip>* clipOut = nullptr) {
    auto clip = std::make_shared<AnimationClip>("Show");
    clip->AddTrack("Title", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 0, 1, 2));
    clip->AddTrack("Title", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, -1, 1, 1));
    clip->AddTrack("Title", AnimatedProperty::LocalEulerZ, AnimationCurve::Linear(0, 0, 1, 90));
    // Alpha ends at 0.5 s while the other curves run to 1 s, so the later frames also check that a
    // track holds its last key: at 0.75 alpha is still 1.
    clip->AddTrack("Title", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 0, 0.5f, 1));
    clip->AddTrack("Badge", AnimatedProperty::ColorR, AnimationCurve::Linear(0, 1, 1, 0));
    auto controller = std::make_shared<AnimatorController>();
    EXPECT_TRUE(controller->AddState("Idle"));
    EXPECT_TRUE(controller->AddState("Show", clip));
    EXPECT_TRUE(controller->AddTriggerTransition("Idle", "Show", "trigger"));
    // The state shares the clip, so a caller can still add events through this pointer after the
    // controller was built.
    if (clipOut) {
        *clipOut = clip;
    }
    return controller;
}

} // namespace

TEST(Animator, TriggerEntersTheStateAndItsClipDrivesTheTargetsOverTime) {
    AnimatorScene s;
    s.animator->SetController(ShowController());
    s.harness.RunFrames(3);
    EXPECT_EQ(s.animator->currentState(), "Idle");
    EXPECT_FLOAT_EQ(s.title->GetTransform()->localScale().x, 1.0f) << "idle touches nothing";

    // The trigger is just recorded here; the next frame takes the transition and shows the clip at
    // time 0, which is the first row of the table.
    s.animator->SetTrigger("trigger");
    struct Expect {
        float time, scaleX, y, turn, alpha, red;
    };
    // The frame of the trigger shows the first pose; the last pose holds after the clip ended.
    const std::vector<Expect> table = {
        {0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 1.0f}, {0.25f, 0.5f, -0.5f, 22.5f, 0.5f, 0.75f},
        {0.5f, 1.0f, 0.0f, 45.0f, 1.0f, 0.5f}, {0.75f, 1.5f, 0.5f, 67.5f, 1.0f, 0.25f},
        {1.0f, 2.0f, 1.0f, 90.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f, 90.0f, 1.0f, 0.0f},
    };
    // One frame per row. At 0.25 the height is -1 + 2 * 0.25 = -0.5 and alpha is 0.25 / 0.5 = 0.5.
    // The last two rows are alike because the sixth frame is at state time 1.25, past the clip's 1
    // s.
    for (const Expect& e : table) {
        s.harness.RunFrames(1);
        SCOPED_TRACE(e.time);
        EXPECT_EQ(s.animator->currentState(), "Show");
        const Transform* t = s.title->GetTransform();
        EXPECT_NEAR(t->localScale().x, e.scaleX, 1e-4f);
        EXPECT_NEAR(t->localScale().y, 1.0f, 1e-6f) << "an undriven axis keeps its value";
        EXPECT_NEAR(t->localPosition().y, e.y, 1e-4f);
        EXPECT_NEAR(t->localEulerAngles().z, e.turn, 1e-2f);
        EXPECT_NEAR(s.sprite->color().a, e.alpha, 1e-4f);
        EXPECT_NEAR(s.sprite->color().g, 1.0f, 1e-6f) << "an undriven channel keeps its value";
        EXPECT_NEAR(s.graphic->color().r, e.red, 1e-4f);
    }
    EXPECT_FALSE(s.animator->IsTriggerSet("trigger")) << "the transition used the trigger up";
    // Normalized time is not held at 1 when a clip without a loop ends: five steps after entry
    // make 1.25 s over a 1 s clip.
    EXPECT_NEAR(s.animator->normalizedTime(), 1.25f, 1e-4f);
}

TEST(Animator, TriggersWaitForTheirStateAndResetTriggerCancelsThem) {
    AnimatorScene s;
    s.animator->SetController(ShowController());
    s.animator->SetTrigger("other");
    s.animator->SetTrigger("trigger");
    s.animator->ResetTrigger("trigger");
    s.harness.RunFrames(2);
    EXPECT_EQ(s.animator->currentState(), "Idle");
    EXPECT_TRUE(s.animator->IsTriggerSet("other")) << "a trigger nothing uses stays set";

    // Set while the object is off: kept, and taken once it runs again.
    s.root->SetActive(false);
    s.animator->SetTrigger("trigger");
    s.harness.RunFrames(2);
    EXPECT_EQ(s.animator->currentState(), "Idle");
    s.root->SetActive(true);
    s.harness.RunFrames(1);
    EXPECT_EQ(s.animator->currentState(), "Show");
    // The frames spent inactive add no time: the state is entered in the first frame after
    // reactivation and starts at 0.
    EXPECT_FLOAT_EQ(s.animator->stateTime(), 0.0f);
}

TEST(Animator, ClipEventsFireOnceEachInTimeOrderAlsoWhenAFramePassesSeveral) {
    AnimatorScene s;
    std::shared_ptr<AnimationClip> clip;
    auto controller = ShowController(&clip);
    std::vector<std::string> calls;
    // The events are added as 0.6, 0, 0.3, 0.3 but called by time; the two at 0.3 keep the order
    // in which they were added.
    clip->AddEvent(0.6f, [&](Animator&) { calls.push_back("late"); });
    clip->AddEvent(0.0f, [&](Animator& a) { calls.push_back("start:" + a.currentState()); });
    clip->AddEvent(0.3f, [&](Animator&) { calls.push_back("early"); });
    clip->AddEvent(0.3f, [&](Animator&) { calls.push_back("early2"); });
    s.animator->SetController(controller);
    s.harness.RunFrames(1);
    s.animator->SetTrigger("trigger");
    s.harness.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start:Show"}));
    s.harness.SetDelta(0.5f); // 0 -> 0.5 passes 0.3, then 0.5 -> 1.0 passes 0.6
    s.harness.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start:Show", "early", "early2"}));
    // Just the first of these ten frames passes 0.6; the clip then stays at its end and calls
    // nothing again.
    s.harness.RunFrames(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"start:Show", "early", "early2", "late"}));
}

TEST(Animator, LoopingClipCallsItsEventOncePerCycle) {
    AnimatorScene s;
    auto clip = std::make_shared<AnimationClip>("Spin");
    clip->AddTrack("", AnimatedProperty::LocalEulerZ, AnimationCurve::Linear(0, 0, 1, 360));
    clip->SetLoop(true);
    int ticks = 0;
    clip->AddEvent(0.5f, [&](Animator&) { ++ticks; });
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Spin", clip);
    s.animator->SetController(controller);
    // The event is passed at 0.5, 1.5 and 2.5 s, hence three ticks, while stateTime counts on to 3
    // instead of wrapping with the clip.
    s.harness.RunFrames(1 + 4 * 3); // entry, then three one-second cycles
    EXPECT_EQ(ticks, 3);
    EXPECT_NEAR(s.animator->stateTime(), 3.0f, 1e-4f);
    EXPECT_NEAR(s.root->GetTransform()->localEulerAngles().z, 0.0f, 1e-2f) << "wrapped to the start";
}

TEST(Animator, AnEventMayDestroyTheAnimatorOrChangeItsState) {
    AnimatorScene s;
    std::shared_ptr<AnimationClip> clip;
    auto controller = ShowController(&clip);
    int after = 0;
    // Both events are due at 0.25 and the one added first runs first, so leaving the state here
    // has to cancel the second one.
    clip->AddEvent(0.25f, [](Animator& a) { a.Play("Idle"); });
    clip->AddEvent(0.25f, [&](Animator&) { ++after; });
    s.animator->SetController(controller);
    s.animator->SetTrigger("trigger");
    s.harness.RunFrames(3);
    EXPECT_EQ(after, 0) << "the pass ends when a callback changed the state";
    EXPECT_EQ(s.animator->currentState(), "Idle");

    // Destroyed from inside its own event: nothing touches it afterwards (sanitizers watch).
    auto doomed = std::make_shared<AnimationClip>("Doomed");
    doomed->AddEvent(0.0f, [](Animator& a) { Object::DestroyImmediate(a.GetGameObject()); });
    doomed->AddEvent(0.0f, [&](Animator&) { ++after; });
    auto end = std::make_shared<AnimatorController>();
    // The first state added is the one the animator starts in, so the frame below enters it and
    // calls its event at time 0.
    end->AddState("Doomed", doomed);
    s.animator->SetController(end);
    // Taken before the frame, since s.root and s.animator dangle once the event has destroyed the
    // object; the Ref turns false instead and can still be tested.
    Ref<GameObject> root(s.root);
    s.harness.RunFrames(1);
    EXPECT_FALSE(root);
    EXPECT_EQ(after, 0);
}

TEST(Animator, IntegerParametersChooseStatesFromAnyState) {
    AnimatorScene s;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("None");
    controller->AddState("StepA");
    controller->AddState("StepB");
    // The fields are source state, target state, conditions and whether to wait for the clip's
    // end. An empty source matches any state.
    EXPECT_TRUE(controller->AddTransition({"", "StepA", {AnimatorCondition::IntEquals("step", 1)}, false}));
    EXPECT_TRUE(controller->AddTransition({"", "StepB", {AnimatorCondition::IntEquals("step", 2)}, false}));
    EXPECT_FALSE(
        controller->AddTransition({"None", "Missing", {AnimatorCondition::IntEquals("step", 3)}, false}));
    s.animator->SetController(controller);

    EXPECT_EQ(s.animator->GetInteger("step"), 0) << "never set reads 0";
    s.harness.RunFrames(1);
    EXPECT_EQ(s.animator->currentState(), "None");
    s.animator->SetInteger("step", 2);
    EXPECT_EQ(s.animator->GetInteger("step"), 2);
    s.harness.RunFrames(1);
    EXPECT_EQ(s.animator->currentState(), "StepB");
    // StepB was entered at 0 and two frames add 0.5. Were the transition taken again while step is
    // still 2, the time would fall back to 0 each frame.
    s.harness.RunFrames(2);
    EXPECT_EQ(s.animator->currentState(), "StepB");
    EXPECT_NEAR(s.animator->stateTime(), 0.5f, 1e-5f) << "a held condition does not re-enter the state";
    s.animator->SetInteger("step", 1);
    s.harness.RunFrames(1);
    EXPECT_EQ(s.animator->currentState(), "StepA");
}

TEST(Animator, ExitTimeTransitionWaitsForTheClipEnd) {
    AnimatorScene s;
    auto clip = std::make_shared<AnimationClip>("Once");
    clip->AddTrack("Title", AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0, 1, 0.5f, 3));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Once", clip);
    controller->AddState("Rest");
    EXPECT_TRUE(controller->AddTransition({"Once", "Rest", {}, true}));
    s.animator->SetController(controller);
    s.harness.RunFrames(2); // entry at 0, then 0.25
    EXPECT_EQ(s.animator->currentState(), "Once");
    // The clip ends at its last key, 0.5. The frame that reaches it still belongs to Once and
    // writes the final pose; the frame after it changes the state.
    s.harness.RunFrames(1); // reaches 0.5
    EXPECT_EQ(s.animator->currentState(), "Once");
    s.harness.RunFrames(1);
    EXPECT_EQ(s.animator->currentState(), "Rest");
    EXPECT_NEAR(s.title->GetTransform()->localScale().y, 3.0f, 1e-4f) << "the last pose stays";
}
