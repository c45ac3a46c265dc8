/*
 * Exercises a dimming overlay that callers share through two counters: full activations, which
 * fade and block touches, and raw-only holds, which just show the graphic. The fixture wires the
 * overlay by hand and runs frames of 1/64 s, so a test can stop a fade at a chosen step. A test
 * that wants fades must call InjectRunner before the first Activate; without it the overlay
 * switches at once.
 */
#include "core/wiring/CoroutineManager.h"
#include "engine/base/AnimationCurve.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::GameObject;

// A power of two is exact in binary floating point, so adding up frames gives exact times and the
// frame counts below do not drift.
constexpr float Frame = 1.0f / 64.0f;
constexpr float DimAlpha = 0.5f;
// The fade's first step runs inside the call; the end state follows 65 frames later (elapsed > 1 s).
constexpr int FadeFrames = 65;

// The overlay object stays inactive until its components have their references, so nothing starts
// half wired. The harness is the first member: it is built before the constructor body creates
// objects and destroyed after the container.
struct OverlayFixture : ::testing::Test {
    OverlayFixture() {
        runner = GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
        // Binding only registers the runner; the overlay receives it in InjectRunner, which lets
        // one test go without.
        container.Bind<CoroutineManager>().FromInstance(runner);

        GameObject* object = GameObject::Create<engine::RectTransform>("Blackout");
        object->SetActive(false);
        image = object->AddComponent<engine::Image>();
        image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        image->SetEnabled(false);
        image->SetRaycastTarget(false);
        colour = object->AddComponent<UIImageColorTween>();
        colour->SetTarget(image);
        colour->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
        colour->SetConfiguredFinishValue({0.0f, 0.0f, 0.0f, DimAlpha});
        overlay = object->AddComponent<UIBlackoutImage>();
        overlay->SetRawImage(image);
        overlay->SetRawImageTweener(colour);
        object->SetActive(true);
        harness.RunFrames(1); // Start: the multi-touch setting is taken
    }

    void InjectRunner() { container.Inject(overlay); }
    float alpha() const { return image->color().a; }
    bool shown() const { return image->enabled(); }

    engine::testing::EngineHarness harness{Frame};
    engine::Container container;
    CoroutineManager* runner = nullptr;
    engine::Image* image = nullptr;
    UIImageColorTween* colour = nullptr;
    UIBlackoutImage* overlay = nullptr;
};

TEST_F(OverlayFixture, TwoWindowsShareTheOverlayUntilTheLastCloses) {
    InjectRunner();
    ASSERT_TRUE(engine::Input::multiTouchEnabled());
    overlay->Activate();
    overlay->Activate();
    EXPECT_EQ(overlay->countActivates(), 2);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(image->raycastTarget());
    EXPECT_TRUE(overlay->fading());
    harness.RunFrames(FadeFrames);
    EXPECT_FALSE(overlay->fading());
    EXPECT_FLOAT_EQ(alpha(), DimAlpha);
    EXPECT_FALSE(engine::Input::multiTouchEnabled());

    overlay->Deactivate(); // the first window closes: nothing visible changes
    EXPECT_FALSE(overlay->fading());
    EXPECT_TRUE(overlay->overlayEnabled());
    EXPECT_FLOAT_EQ(alpha(), DimAlpha);

    overlay->Deactivate();
    EXPECT_EQ(overlay->countActivates(), 0);
    EXPECT_FALSE(image->raycastTarget()); // stops blocking at once
    // Deactivate ran the first step itself. After 64 more frames alpha is already 0, yet the end
    // state needs the 65th.
    harness.RunFrames(FadeFrames - 1);
    EXPECT_TRUE(overlay->fading());
    EXPECT_TRUE(overlay->overlayEnabled()); // still on while fading out
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    harness.RunFrames(1);
    EXPECT_FALSE(overlay->overlayEnabled());
    EXPECT_FALSE(shown());
    EXPECT_TRUE(engine::Input::multiTouchEnabled());

    // A surplus Deactivate must not take the count to -1, or the next Activate would only bring it
    // back to 0.
    overlay->Deactivate(); // nothing outstanding
    EXPECT_EQ(overlay->countActivates(), 0);
}

TEST_F(OverlayFixture, ActivateDuringFadeOutFadesInFromTheStart) {
    InjectRunner();
    overlay->Activate();
    harness.RunFrames(FadeFrames);
    overlay->Deactivate();
    harness.RunFrames(16);
    ASSERT_LT(alpha(), DimAlpha);
    ASSERT_GT(alpha(), 0.0f);
    overlay->Activate();
    // One step of the new fade has run: 0.5 / 64 = 0.0078, far below the partly faded value shown
    // just before.
    EXPECT_NEAR(alpha(), DimAlpha * Frame, 1e-6f); // from time value 0, whatever it showed
    harness.RunFrames(FadeFrames);
    EXPECT_TRUE(overlay->overlayEnabled());
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(alpha(), DimAlpha);
}

TEST_F(OverlayFixture, HoldDuringAFullActivationLeavesItDimmed) {
    InjectRunner();
    overlay->Activate();
    harness.RunFrames(FadeFrames);
    // The raw count goes to 1 and back to 0, but the full activation still needs the graphic, so
    // releasing the hold must not hide it.
    overlay->ActivateOnlyRaw();
    overlay->DeactivateOnlyRaw(false);
    EXPECT_EQ(overlay->countActivatesOnlyRaw(), 0);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(image->raycastTarget());
    EXPECT_FLOAT_EQ(alpha(), DimAlpha);
}

TEST_F(OverlayFixture, FadeOutKeepsTheGraphicAHoldStillNeeds) {
    InjectRunner();
    overlay->Activate();
    harness.RunFrames(FadeFrames);
    overlay->Deactivate();
    harness.RunFrames(10);
    overlay->ActivateOnlyRaw(); // taken while the fade-out runs
    // 65 frames go well past the 55 the fade-out had left. Its end switches the overlay off but
    // has to respect the hold before hiding the graphic.
    harness.RunFrames(FadeFrames);
    EXPECT_FALSE(overlay->overlayEnabled());
    EXPECT_TRUE(shown());
    EXPECT_FALSE(image->raycastTarget());
    overlay->DeactivateOnlyRaw(false);
    EXPECT_FALSE(shown());

    // A hold on its own: shown at once, no fade, no touch blocking.
    overlay->ActivateOnlyRaw();
    EXPECT_TRUE(shown());
    EXPECT_FALSE(overlay->fading());
    EXPECT_FALSE(image->raycastTarget());
    overlay->DeactivateOnlyRaw(false);
    overlay->DeactivateOnlyRaw(false); // none outstanding
    EXPECT_EQ(overlay->countActivatesOnlyRaw(), 0);
    EXPECT_FALSE(shown());
}

TEST_F(OverlayFixture, ShortColourTimeStillEndsAfterOneSecond) {
    InjectRunner();
    overlay->SetTime(0.5f);
    overlay->Activate();
    harness.RunFrames(31);
    EXPECT_FLOAT_EQ(alpha(), DimAlpha); // 32 steps of 1/64 s
    EXPECT_TRUE(overlay->fading());
    // 31 + 33 = 64 frames since the call still leave the fade running and the 65th ends it, as in
    // the other tests: SetTime shortens the colour change, not the fade.
    harness.RunFrames(FadeFrames - 32);
    EXPECT_TRUE(overlay->fading());
    harness.RunFrames(1);
    EXPECT_FALSE(overlay->fading());
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
}

TEST_F(OverlayFixture, ZeroColourTimeShowsTheEndAtOnce) {
    InjectRunner();
    overlay->SetTime(0.0f);
    overlay->Activate();
    EXPECT_FLOAT_EQ(alpha(), DimAlpha);
    EXPECT_TRUE(std::isfinite(image->color().r));
}

TEST_F(OverlayFixture, WithoutARunnerItSwitchesAtOnce) {
    overlay->Activate();
    EXPECT_FALSE(overlay->fading());
    EXPECT_TRUE(overlay->overlayEnabled());
    EXPECT_TRUE(shown());
    EXPECT_TRUE(image->raycastTarget());
    EXPECT_FLOAT_EQ(alpha(), DimAlpha);
    EXPECT_TRUE(engine::Input::multiTouchEnabled()); // untouched without a fade

    // The hold is taken before the full activation ends, so Deactivate clears the dimming while
    // the graphic stays enabled until the hold is released as well.
    overlay->ActivateOnlyRaw();
    overlay->Deactivate();
    EXPECT_FALSE(overlay->overlayEnabled());
    EXPECT_TRUE(shown()); // the hold keeps it
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    overlay->DeactivateOnlyRaw(true);
    EXPECT_FALSE(shown());
}

TEST_F(OverlayFixture, MultiTouchStaysOffWhenItWasOffBeforeTheFirstFrame) {
    // Set after the fixture's overlay took its own value and before the second overlay's first
    // frame, so the second one records false as the state to return to.
    engine::Input::SetMultiTouchEnabled(false);
    GameObject* object = GameObject::Create<engine::RectTransform>("Second");
    auto* second = object->AddComponent<UIBlackoutImage>();
    second->SetRawImage(object->AddComponent<engine::Image>());
    container.Inject(second);
    harness.RunFrames(1);
    second->Activate();
    harness.RunFrames(FadeFrames);
    second->Deactivate();
    harness.RunFrames(FadeFrames);
    EXPECT_FALSE(second->overlayEnabled());
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
}

TEST_F(OverlayFixture, DestroyedOverlayStopsItsFade) {
    InjectRunner();
    overlay->Activate();
    engine::Object::DestroyImmediate(overlay->GetGameObject());
    // 65 frames reach the point where the fade would have ended with multi-touch off; that it is
    // still on shows the fade did not get there.
    harness.RunFrames(FadeFrames); // the fade would resume on the runner into a freed overlay
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
}

} // namespace
