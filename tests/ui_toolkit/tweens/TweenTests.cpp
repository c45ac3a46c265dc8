/*
 * Runs UI tweens frame by frame at a fixed step and checks the time value, the property written
 * and the moment a run ends. The usual path is to build an inactive object, configure its tween,
 * activate it, then either Play it and run frames or hand OnTween a time value directly. Play
 * works out its starting time value from the present property, so setting the property by hand
 * also chooses where a run begins. Without a delay the first step happens inside Play, so 16 steps
 * need only 15 further frames.
 */
#include "core/wiring/CoroutineManager.h"
#include "engine/base/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/tweens/UICanvasAlphaTween.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"
#include "ui_toolkit/tweens/UIImageFillAmountTween.h"
#include "ui_toolkit/tweens/UIRectTransformTweenPositition.h"
#include "ui_toolkit/tweens/UIRectTransformTweenRotate.h"
#include "ui_toolkit/tweens/UIRectTransformTweenScale.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::AnimationCurve;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// 1/64 s frames keep every time value a sum of exact binary fractions.
constexpr float Frame = 1.0f / 64.0f;

// With this curve the eased fraction equals the time value, so expected values can be worked out
// by hand: from 1 to 0, time value 0.25 gives 0.75.
AnimationCurve LinearCurve() {
    return AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

// Rises past 1 to 1.2 at the middle and settles back on 1 at the end.
AnimationCurve OvershootCurve() {
    // The zero slopes at the middle key make it the peak, so sampling at 0.5 gives exactly 1.2.
    return AnimationCurve({{0.0f, 0.0f, 2.4f, 2.4f}, {0.5f, 1.2f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

// Holds what the tests share. The pointers do not own anything: group is whatever canvas group the
// current test last stored, and runner stays null until Runner() is first called.
struct TweenFixture : ::testing::Test {
    TweenFixture() {
        harness.RunFrames(1); // the first step of a Play uses the last frame's delta
    }

    // An object whose components wake only once the tween is configured, as in a template.
    GameObject* Holder(const char* name = "Tweened") {
        // Created with a RectTransform so that the cast in Rect() succeeds. An object made by
        // plain Create, like the runner's, is not meant for that helper.
        auto* object = GameObject::Create<RectTransform>(name);
        object->SetActive(false);
        return object;
    }
    static RectTransform* Rect(GameObject* object) {
        return dynamic_cast<RectTransform*>(object->GetTransform());
    }

    // Builds a tween from startAlpha to finishAlpha that is already active but not playing. The
    // alpha has to be set before activation, because the tween has taken its start value by the
    // time the object is active; an alpha set later only moves the point from which Play resumes.
    UICanvasAlphaTween* AlphaTween(float startAlpha, float finishAlpha) {
        GameObject* object = Holder();
        group = object->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(startAlpha);
        auto* tween = object->AddComponent<UICanvasAlphaTween>();
        tween->SetTarget(group);
        tween->SetSpeedCurve(LinearCurve());
        // The configured setter leaves the start value to be taken from the property.
        // SetFinishValue is a different operation that restarts from the present value.
        tween->SetConfiguredFinishValue(finishAlpha);
        object->SetActive(true);
        return tween;
    }

    // Creates the runner on its own root object on first use and returns the same one afterwards,
    // so it is unaffected when a tween's object or parent is deactivated.
    CoroutineManager* Runner() {
        if (!runner) {
            runner = GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
        }
        return runner;
    }

    // Frames until the tween's run ends (at most `limit`).
    int FramesUntilIdle(const IUITweener& tween, int limit = 1000) {
        // Counts only frames run here, not the step already made inside Play. The limit keeps a
        // looping tween, which never goes idle by itself, from hanging the test; in that case the
        // limit itself is returned.
        int frames = 0;
        while (tween.Active() && frames < limit) {
            harness.RunFrames(1);
            ++frames;
        }
        return frames;
    }

    // Declared first so that it exists before the constructor body runs a frame and before objects
    // are created.
    engine::testing::EngineHarness harness{Frame};
    engine::CanvasGroup* group = nullptr;
    CoroutineManager* runner = nullptr;
};

TEST_F(TweenFixture, InterruptedRunResumesFromWhereThePropertyIs) {
    UICanvasAlphaTween* tween = AlphaTween(1.0f, 0.0f);
    tween->Play(true, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f - Frame); // the first step runs inside Play
    harness.RunFrames(15);
    // One step in Play plus 15 frames make 16 steps of 1/64, so the time value is 0.25 and alpha
    // is 1 - 0.25.
    ASSERT_FLOAT_EQ(group->alpha(), 0.75f);
    tween->Stop(false);
    EXPECT_FALSE(tween->Active());
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);

    // Forward again: time value 0.25 to 1 takes 0.75 s, i.e. 48 steps, the first inside Play.
    tween->Play(true, nullptr);
    EXPECT_FLOAT_EQ(tween->Value(), 0.25f + Frame);
    const int frames = FramesUntilIdle(*tween);
    EXPECT_EQ(frames, 48); // 47 to reach time value 1, one more to pass it
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // A run ends on the step that goes beyond 1, not on the one that reaches it, so the stored
    // time value is left slightly past the end while the property stays at the finish.
    EXPECT_GT(tween->Value(), 1.0f);
}

TEST_F(TweenFixture, ReversedRunGoesBackOnlyThePartItCame) {
    UICanvasAlphaTween* tween = AlphaTween(1.0f, 0.0f);
    tween->Play(true, nullptr);
    harness.RunFrames(15); // alpha 0.75, time value 0.25
    tween->Play(false, nullptr);
    // The backward run starts from 0.25, not from 1, and its first step is again made inside Play.
    // From there 15 frames reach 0 and one more passes it.
    EXPECT_FLOAT_EQ(tween->Value(), 0.25f - Frame);
    const int frames = FramesUntilIdle(*tween);
    EXPECT_EQ(frames, 16); // 0.25 s back, plus the step that passes 0
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_LT(tween->Value(), 0.0f);
}

TEST_F(TweenFixture, PlayAtTheFinishEndsInsideTheCall) {
    UICanvasAlphaTween* tween = AlphaTween(1.0f, 0.0f);
    // Alpha at the finish value maps to time value 1, so the very first step passes the end and
    // the run is over before Play returns.
    group->SetAlpha(0.0f);
    tween->Play(true, nullptr);
    EXPECT_FALSE(tween->Active());
    EXPECT_FLOAT_EQ(tween->Value(), 1.0f + Frame);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

// With equal start and finish the property cannot tell how far the tween has come, as any time
// value would give 0.5. The tween then assumes it is at the end: forward finishes at once, while
// backward has the full way to go.
TEST_F(TweenFixture, StartEqualToFinishTakesTheDurationAsTimeValue) {
    UICanvasAlphaTween* tween = AlphaTween(0.5f, 0.5f);
    tween->Play(true, nullptr);
    EXPECT_FALSE(tween->Active());
    tween->Play(false, nullptr);
    EXPECT_TRUE(tween->Active());
    // Play(false) makes the first step to 63/64, then 63 frames reach 0 and one more passes it.
    EXPECT_EQ(FramesUntilIdle(*tween), 64); // one second back from time value 1, writing 0.5 each step
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
}

TEST_F(TweenFixture, DelayAboveOneMillisecondWaits) {
    struct Case {
        float delay;
        bool waits;
    };
    // The two middle cases pin the threshold: 0.001 still counts as no delay, 0.0011 does not.
    // Even a delay shorter than a frame keeps the first step out of Play.
    for (const Case c : {Case{0.0f, false}, Case{0.001f, false}, Case{0.0011f, true}, Case{0.25f, true}}) {
        UICanvasAlphaTween* tween = AlphaTween(1.0f, 0.0f);
        tween->SetDelay(c.delay);
        tween->Play(true, nullptr);
        // Alpha has dropped on return from Play exactly when the first step ran inside the call.
        EXPECT_EQ(group->alpha() < 1.0f, !c.waits) << c.delay;
        if (c.delay == 0.25f) {
            // A delay of 0.25 s is 16 frames of 1/64 s, so nothing may have moved after 15 and the
            // first step lands on the 16th.
            harness.RunFrames(15);
            EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
            harness.RunFrames(1);
            EXPECT_FLOAT_EQ(group->alpha(), 1.0f - Frame);
        }
        // Ends the unfinished run together with its object, so each case starts with a fresh tween
        // and canvas group.
        engine::Object::DestroyImmediate(tween->GetGameObject());
    }
}

TEST_F(TweenFixture, LoopWrapsAndWaitsAFrameAfterEachWrap) {
    GameObject* object = Holder("Spinner");
    RectTransform* rect = Rect(object);
    auto* spinner = object->AddComponent<UIRectTransformTweenScale>();
    spinner->SetTarget(rect);
    spinner->SetSpeedCurve(LinearCurve());
    spinner->SetDuration(0.25f); // 16 frames a run
    spinner->SetLoop(true);
    spinner->SetConfiguredFinishValue({200.0f, 100.0f});
    object->SetActive(true);

    std::vector<float> values;
    spinner->Play(true, nullptr);
    values.push_back(spinner->Value());
    for (int i = 0; i < 40; ++i) {
        harness.RunFrames(1);
        values.push_back(spinner->Value());
    }
    EXPECT_TRUE(spinner->Active());
    // Time value gained per step: (1/64) / 0.25 = 1/16. Values[0] is the step made in Play, so
    // values[15] is the 16th step and equals 1 exactly.
    const float d = Frame / 0.25f;
    // Step 17 passes 1 and wraps to d; after one frame's wait the next step adds d.
    EXPECT_FLOAT_EQ(values[15], 16 * d);
    EXPECT_FLOAT_EQ(values[16], d);
    EXPECT_FLOAT_EQ(values[17], 2 * d);
    // The 100 at the front is the width the rect had on activation, which became the start value;
    // the finish adds another 100.
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 100.0f + 100.0f * values.back());

    spinner->Stop(false);
    EXPECT_FALSE(spinner->Active());
    harness.RunFrames(3);
    // Frames run after Stop must leave the time value where the last step put it.
    EXPECT_FLOAT_EQ(spinner->Value(), values.back());
}

TEST_F(TweenFixture, LoopBackwardWrapsToTheFarEndAfterTheDelay) {
    GameObject* object = Holder();
    group = object->AddComponent<engine::CanvasGroup>();
    auto* tween = object->AddComponent<UICanvasAlphaTween>();
    tween->SetTarget(group);
    tween->SetSpeedCurve(LinearCurve());
    tween->SetDuration(0.125f); // 8 frames a run
    tween->SetLoop(true);
    tween->SetDelay(Frame * 2);
    tween->SetConfiguredFinishValue(0.0f);
    object->SetActive(true);
    // Set after activation, so the start value remains the group's earlier alpha and this only
    // moves the present position to the far end.
    group->SetAlpha(0.0f); // at the finish: time value 1

    tween->Play(false, nullptr);
    EXPECT_FLOAT_EQ(tween->Value(), 1.0f); // the delay comes first
    harness.RunFrames(2);
    // A step is (1/64) / 0.125 = 0.125 here. The two frames cover the delay, and the first step
    // follows within the second one.
    EXPECT_FLOAT_EQ(tween->Value(), 1.0f - 0.125f);
    // Seven of these steps go from 0.875 down to 0, and the eighth would give -0.125, which wraps
    // to 0.875.
    harness.RunFrames(8); // the ninth step passes 0 and wraps to 1 - d
    EXPECT_FLOAT_EQ(tween->Value(), 1.0f - 0.125f);
    harness.RunFrames(2); // the delay, then the wait of one more frame begins
    // The value holds still because the delay applies again after each wrap, not only at the
    // beginning of the run.
    EXPECT_FLOAT_EQ(tween->Value(), 1.0f - 0.125f);
    harness.RunFrames(1);
    EXPECT_FLOAT_EQ(tween->Value(), 1.0f - 0.25f);
    EXPECT_TRUE(tween->Active());
}

// The finish value names all three angles, but only z is switched on. Were x and y tweened as
// well, they would read 45 and 55 at the half-way point.
TEST_F(TweenFixture, RotationMovesOnlyTheAxesThatAreOn) {
    GameObject* object = Holder();
    RectTransform* rect = Rect(object);
    rect->SetEulerAngles({10.0f, 20.0f, 30.0f});
    // Read back rather than reusing the literals, so the comparison holds whatever form the
    // transform returns the angles in.
    const Vector3 start = rect->eulerAngles();
    auto* tween = object->AddComponent<UIRectTransformTweenRotate>();
    tween->SetTarget(rect);
    tween->SetSpeedCurve(LinearCurve());
    tween->SetAxes(false, false, true);
    tween->SetConfiguredFinishValue({80.0f, 90.0f, 90.0f});
    object->SetActive(true);

    tween->OnTween(0.5f);
    EXPECT_NEAR(rect->eulerAngles().x, start.x, 1e-3f);
    EXPECT_NEAR(rect->eulerAngles().y, start.y, 1e-3f);
    // Half way from 30 to 90.
    EXPECT_NEAR(rect->eulerAngles().z, 60.0f, 1e-3f);
}

// Puts both kinds of tween on one object with the same overshooting curve: the size tween may
// leave the range between start and finish, while the alpha stays within it.
TEST_F(TweenFixture, OvershootOnlyWhereUnclamped) {
    GameObject* object = Holder();
    RectTransform* rect = Rect(object);
    rect->SetSizeDelta({100.0f, 100.0f});
    auto* size = object->AddComponent<UIRectTransformTweenScale>();
    size->SetTarget(rect);
    size->SetSpeedCurve(OvershootCurve());
    size->SetUnclamped(true);
    size->SetConfiguredFinishValue({200.0f, 300.0f});
    group = object->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    auto* alpha = object->AddComponent<UICanvasAlphaTween>();
    alpha->SetTarget(group);
    alpha->SetSpeedCurve(OvershootCurve());
    alpha->SetConfiguredFinishValue(1.0f);
    object->SetActive(true);

    size->OnTween(0.5f);
    alpha->OnTween(0.5f);
    // At the peak the fraction is 1.2: width 100 + 1.2 * 100 = 220 and height 100 + 1.2 * 200 =
    // 340.
    EXPECT_NEAR(rect->sizeDelta().x, 220.0f, 1e-3f); // 20 % of the way past the finish
    EXPECT_NEAR(rect->sizeDelta().y, 340.0f, 1e-3f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    // The same curve without the flag stops at the finish size.
    size->SetUnclamped(false);
    size->OnTween(0.5f);
    EXPECT_NEAR(rect->sizeDelta().x, 200.0f, 1e-3f);

    size->SetUnclamped(true);
    // The size must be back at the start, otherwise Play would derive its time value from the
    // present size and might skip the peak.
    size->Reset();
    size->Play(true, nullptr);
    float largest = 0.0f;
    while (size->Active()) {
        harness.RunFrames(1);
        largest = std::fmax(largest, rect->sizeDelta().x);
    }
    // Checked against 215 instead of the peak of 220, so the test does not depend on a frame
    // landing exactly on the middle key.
    EXPECT_GT(largest, 215.0f);
    EXPECT_NEAR(rect->sizeDelta().x, 200.0f, 1e-3f); // settles on the curve's end
}

// Deactivating a parent must reach the tween too. The run is carried by the separate runner, which
// stays active, so it is the tween's own disabling that has to end the run and restore the start
// value.
TEST_F(TweenFixture, DisablingMidRunPutsThePropertyBack) {
    GameObject* parent = GameObject::Create("Screen");
    UICanvasAlphaTween* tween = AlphaTween(1.0f, 0.0f);
    tween->GetTransform()->SetParent(parent->GetTransform());
    tween->Play(true, Runner());
    harness.RunFrames(10);
    ASSERT_LT(group->alpha(), 1.0f);
    parent->SetActive(false);
    EXPECT_FALSE(tween->Active());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(tween->Value(), 0.0f);
}

// Covers who carries the run: the tween's own object when null is passed, otherwise the given
// runner. The steps build on each other, so their order matters.
TEST_F(TweenFixture, RunnerChoice) {
    // Without a runner an inactive tween starts nothing and leaves the property alone.
    UICanvasAlphaTween* tween = AlphaTween(1.0f, 0.0f);
    group->SetAlpha(0.5f);
    // An inactive object cannot carry a run itself, which is what separates the next two calls to
    // Play.
    tween->GetGameObject()->SetActive(false);
    tween->Play(true, nullptr);
    EXPECT_FALSE(tween->Active());
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(tween->Value(), 0.5f); // the time value is still taken

    // A runner carries it while its element is inactive.
    tween->Play(true, Runner());
    EXPECT_TRUE(tween->Active());
    harness.RunFrames(5);
    EXPECT_LT(group->alpha(), 0.5f);

    // A later Play without a runner drops the earlier runner.
    tween->GetGameObject()->SetActive(true);
    tween->Play(false, nullptr);
    EXPECT_TRUE(tween->Active());
    // Destroying the earlier runner would end the run if the tween were still on it. That it stays
    // active shows the tween carries the run itself.
    engine::Object::DestroyImmediate(runner->GetGameObject());
    harness.RunFrames(1);
    EXPECT_TRUE(tween->Active());
}

// Disabling first removes the other route by which a run is stopped, leaving only the tween's
// destruction to end it on a runner that lives on.
TEST_F(TweenFixture, DestroyedTweenStopsItsRunOnASharedRunner) {
    UICanvasAlphaTween* tween = AlphaTween(1.0f, 0.0f);
    tween->SetEnabled(false); // no disable hook will run at destruction
    tween->Play(true, Runner());
    ASSERT_TRUE(tween->Active());
    const float alpha = group->alpha();
    // Only the component is destroyed, not its object, so the canvas group can still be read
    // below.
    engine::Object::DestroyImmediate(tween);
    harness.RunFrames(3); // a run left going would write through a freed tween
    EXPECT_FLOAT_EQ(group->alpha(), alpha);
}

// A step is normally the frame time divided by the duration, which has no finite result at zero.
// Such a tween must jump to the end inside Play, in either direction.
TEST_F(TweenFixture, ZeroDurationLandsOnTheFinish) {
    UICanvasAlphaTween* tween = AlphaTween(1.0f, 0.0f);
    tween->SetDuration(0.0f);
    tween->Play(true, nullptr);
    EXPECT_FALSE(tween->Active());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // Exactly 1 here, unlike an ordinary run, which stops one step beyond it.
    EXPECT_FLOAT_EQ(tween->Value(), 1.0f);
    tween->Play(false, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(std::isfinite(tween->Value()));
}

// Changing the finish in mid-run ends the run and makes the present position the new start, so
// nothing jumps and Reset no longer leads back to the original position.
TEST_F(TweenFixture, SetFinishValueTakesThePresentValueAsTheNewStart) {
    GameObject* object = Holder();
    RectTransform* rect = Rect(object);
    rect->SetAnchoredPosition({0.0f, 0.0f});
    auto* tween = object->AddComponent<UIRectTransformTweenPositition>();
    tween->SetTarget(rect);
    tween->SetSpeedCurve(LinearCurve());
    tween->SetConfiguredFinishValue({100.0f, 0.0f});
    object->SetActive(true);

    tween->Play(true, nullptr);
    harness.RunFrames(31); // time value 0.5
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 50.0f);
    tween->SetFinishValue({50.0f, 100.0f});
    EXPECT_FALSE(tween->Active());
    EXPECT_FLOAT_EQ(tween->startValue().x, 50.0f);
    tween->OnTween(0.5f);
    // The path now runs from (50, 0) to (50, 100): half way x is unchanged and y is 50.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 50.0f);
    tween->Reset();
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0.0f);
}

// With control switched on, both flags go off at 0.1 and below and on at 0.9 and above. In between
// they keep whatever state they had.
TEST_F(TweenFixture, AlphaControlsRaycastsOnlyOutsideTheMiddleBand) {
    struct Case {
        float time;
        bool startState;
        bool expected;
    };
    UICanvasAlphaTween* tween = AlphaTween(0.0f, 1.0f);
    tween->SetControlRaycasts(true);
    // The outer cases start from the opposite of the expected state, so a pass proves a write. The
    // middle value is tried from both states to prove there is none.
    for (const Case c : {Case{0.05f, true, false}, Case{0.1f, true, false}, Case{0.5f, true, true},
                         Case{0.5f, false, false}, Case{0.9f, false, true}, Case{0.95f, false, true}}) {
        group->SetInteractable(c.startState);
        group->SetBlocksRaycasts(c.startState);
        tween->OnTween(c.time);
        EXPECT_EQ(group->interactable(), c.expected) << c.time;
        EXPECT_EQ(group->blocksRaycasts(), c.expected) << c.time;
    }
    tween->Reset(); // alpha 0 after a reset also switches them off
    EXPECT_FALSE(group->blocksRaycasts());
}

// Both tweens share one image but write different properties, so they can be checked side by side.
// The colour moves per channel: half way to (1, 0.5, 0, 1) from zero is (0.5, 0.25, 0, 0.5).
TEST_F(TweenFixture, ColourAndFillFollowTheCurve) {
    GameObject* object = Holder();
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    // The fill amount belongs to the filled image type.
    image->SetType(engine::Image::Type::Filled);
    image->SetFillAmount(0.0f);
    auto* colour = object->AddComponent<UIImageColorTween>();
    colour->SetTarget(image);
    colour->SetSpeedCurve(LinearCurve());
    colour->SetConfiguredFinishValue({1.0f, 0.5f, 0.0f, 1.0f});
    auto* fill = object->AddComponent<UIImageFillAmountTween>();
    fill->SetTarget(image);
    fill->SetSpeedCurve(LinearCurve());
    fill->SetConfiguredFinishValue(1.0f);
    object->SetActive(true);

    colour->OnTween(0.5f);
    EXPECT_FLOAT_EQ(image->color().r, 0.5f);
    EXPECT_FLOAT_EQ(image->color().g, 0.25f);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    colour->OnTween(1.5f); // clamped
    EXPECT_FLOAT_EQ(image->color().r, 1.0f);

    fill->Play(true, nullptr);
    harness.RunFrames(31);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    // Half way, so a run back from here takes half the time.
    fill->Play(false, nullptr);
    // Play steps back to 31/64, 31 frames reach 0 and one more passes it.
    EXPECT_EQ(FramesUntilIdle(*fill), 32);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
}

// A tween that wakes without a target switches itself off, and every later call has to cope with
// the null target.
TEST_F(TweenFixture, TargetlessTweenDisablesItselfAndWritesNothing) {
    GameObject* object = Holder();
    auto* tween = object->AddComponent<UICanvasAlphaTween>();
    object->SetActive(true);
    EXPECT_FALSE(tween->enabled());
    tween->OnTween(0.5f);
    tween->Reset();
    // Given a runner, so that being disabled is not by itself what keeps a run from starting.
    tween->Play(true, Runner());
    harness.RunFrames(2);
    EXPECT_EQ(tween->target(), nullptr);
}

// Activation alone does not start the run; it begins during the next frame, which already makes a
// step.
TEST_F(TweenFixture, StartOnAwakePlaysForwardBeforeTheFirstFrame) {
    GameObject* object = Holder();
    group = object->AddComponent<engine::CanvasGroup>();
    auto* tween = object->AddComponent<UICanvasAlphaTween>();
    tween->SetTarget(group);
    tween->SetSpeedCurve(LinearCurve());
    tween->SetConfiguredFinishValue(0.0f);
    tween->SetStartOnAwake(true);
    object->SetActive(true);
    EXPECT_FALSE(tween->Active());
    harness.RunFrames(1);
    EXPECT_TRUE(tween->Active());
    EXPECT_LT(group->alpha(), 1.0f);
}

} // namespace
