/*
 * Checks the zoom buttons panel and the element that grows while it is pressed. The panel steps
 * the camera's zoom along the key times of a configured curve: a button looks up the neighbouring
 * key and a speed, then hands both to the camera manager, whose animation the tests follow frame
 * by frame. Signals slide the panel in and out and switch it between active and inactive. The pure
 * step rules are tested first on their own, then through the buttons.
 */
#include "CameraRig.h"
#include "colouring/camera/UIDraggingScaling.h"
#include "colouring/camera/UIZoomingPanel.h"
#include "colouring/camera/ZoomingPanelBuilder.h"
#include "engine/base/AnimationCurve.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/tweens/UIRectTransformTweenPositition.h"
#include "ui_toolkit/tweens/UIRectTransformTweenScale.h"

#include <array>
#include <gtest/gtest.h>

using camtest::CameraRig;
using camtest::RigOptions;
using engine::Vector2;

namespace {

// Steps at a quarter, a half and the full view.
engine::AnimationCurve StepCurve() {
    // The zoom rules read the key times, so the key values can all stay 0.
    return engine::AnimationCurve({{0.25f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}});
}

struct PanelRig {
    // Must stay declared before the rig: the installer runs inside the rig's constructor and
    // writes this pointer. Declared after it, the initialiser would run later and set the pointer
    // back to null.
    UIZoomingPanel* panel = nullptr;
    CameraRig rig;

    PanelRig() : rig(Options(this)) {}

    // Static because it runs while the rig member is still being initialised; the installer it
    // returns reaches the panel through the pointer passed in.
    static RigOptions Options(PanelRig* self) {
        RigOptions options;
        options.configure = [](GameConfig& config) {
            config.CameraOrthoZoomStepCurve = StepCurve();
        };
        options.install = [self](engine::Container& c) {
            engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
            canvas->AddComponent<engine::Canvas>();
            self->panel = BuildZoomingPanel(dynamic_cast<engine::RectTransform*>(canvas->GetTransform()));
            c.Bind<UIZoomingPanel>().FromInstance(self->panel);
        };
        return options;
    }

    int ZoomFrames() {
        int frames = 0;
        // The limit of 600 frames turns a zoom that does not end into a wrong count instead of an
        // endless loop.
        while (rig.cameraManager->IsZooming() && frames < 600) {
            rig.Frame();
            ++frames;
        }
        return frames;
    }
    Vector2 PanelPosition() const {
        return dynamic_cast<engine::RectTransform*>(panel->GetTransform())->anchoredPosition();
    }
};

} // namespace

TEST(UIZoomingPanel, StepRulesTakeTheNeighbouringKeyTimes) {
    struct ValueCase {
        float time;
        bool zoomout;
        float expected;
    };
    // Zooming in takes the largest key below the time and zooming out the smallest key above it,
    // both strictly, so 0.5 moves on to 0.25 or 1. A time outside the range of keys comes back
    // unchanged, even where a key exists on the wanted side: 1.2 does not step in to 1.
    const std::array<ValueCase, 9> values = {{
        {0.99f, false, 0.5f},
        {0.49f, false, 0.25f},
        {0.5f, false, 0.25f},
        {0.24f, false, 0.24f}, // no smaller key
        {1.2f, false, 1.2f},   // above the largest key
        {0.26f, true, 0.5f},
        {0.5f, true, 1.0f},
        {1.01f, true, 1.01f}, // no larger key
        {0.2f, true, 0.2f},   // below the smallest key
    }};
    const engine::AnimationCurve curve = StepCurve();
    for (const ValueCase& c : values) {
        SCOPED_TRACE(::testing::Message() << c.time << (c.zoomout ? " out" : " in"));
        EXPECT_FLOAT_EQ(UIZoomingPanel::GetZoomValue(curve, c.time, c.zoomout), c.expected);
    }

    struct SpeedCase {
        std::vector<engine::Keyframe> keys;
        float time;
        float expected;
    };
    // The speed is the time of the next key, limited to the range 0.1 to 1: 0.3 finds 0.5, while
    // 0.05 is raised to 0.1 and 2 is lowered to 1. Past the last key the time is returned as it
    // is, without the limit, which gives 1.5.
    const std::array<SpeedCase, 5> speeds = {{
        {{{0.25f, 0}, {0.5f, 0}, {1.0f, 0}}, 0.99f, 1.0f},
        {{{0.25f, 0}, {0.5f, 0}, {1.0f, 0}}, 0.3f, 0.5f},
        {{{0.25f, 0}, {0.5f, 0}, {1.0f, 0}}, 1.5f, 1.5f}, // none: the time itself, unclamped
        {{{0.05f, 0}, {1.0f, 0}}, 0.01f, 0.1f},           // clamped up
        {{{0.5f, 0}, {2.0f, 0}}, 1.5f, 1.0f},             // clamped down
    }};
    for (const SpeedCase& c : speeds) {
        SCOPED_TRACE(c.time);
        EXPECT_FLOAT_EQ(UIZoomingPanel::GetZoomSpeed(engine::AnimationCurve(c.keys), c.time), c.expected);
    }
}

TEST(UIZoomingPanel, ButtonsStepTheZoomAlongTheKeysAndLogTheirUse) {
    PanelRig p;
    engine::testing::LogCapture log;
    p.panel->zoomInButton()->onClick().Invoke();
    EXPECT_NEAR(p.ZoomFrames(), 30, 1) << "1 -> 0.5 at the speed of key 1";
    EXPECT_FLOAT_EQ(p.rig.pinch->ZoomCoef(), 0.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Log event: zooming_use"));

    // A key equal to the present coefficient counts for the speed: 0.25 units at 0.5 per second
    // take half a second, the same 30 frames as the longer first step at speed 1.
    p.panel->zoomInButton()->onClick().Invoke();
    EXPECT_NEAR(p.ZoomFrames(), 30, 1) << "0.5 -> 0.25 at the speed of key 0.5";
    EXPECT_FLOAT_EQ(p.rig.pinch->ZoomCoef(), 0.25f);

    p.panel->zoomOutButton()->onClick().Invoke();
    p.ZoomFrames();
    EXPECT_FLOAT_EQ(p.rig.pinch->ZoomCoef(), 0.5f);
    p.panel->zoomOutButton()->onClick().Invoke();
    p.ZoomFrames();
    EXPECT_FLOAT_EQ(p.rig.pinch->ZoomCoef(), 1.0f);
}

TEST(UIZoomingPanel, ButtonsDoNothingAtTheirEndOfTheRangeOrWhileInactive) {
    PanelRig p;
    engine::testing::LogCapture log;
    p.panel->zoomOutButton()->onClick().Invoke(); // already fully out
    EXPECT_FALSE(p.rig.cameraManager->IsZooming());
    p.rig.pinch->SetZoomCoef(p.rig.pinch->MinZoomCoef());
    p.panel->zoomInButton()->onClick().Invoke(); // already fully in
    EXPECT_FALSE(p.rig.cameraManager->IsZooming());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "zooming_use"));

    // The coefficient is still at its minimum, so zooming out would have room. Only the inactive
    // state can be what stops the button here.
    p.rig.bus->Fire(ColoringReplayPlaySignal{});
    EXPECT_FALSE(p.panel->active());
    p.panel->zoomOutButton()->onClick().Invoke();
    EXPECT_FALSE(p.rig.cameraManager->IsZooming());
}

TEST(UIZoomingPanel, SlidesInWithTheFullIntroAndOutForTheReplayOnlyWithOneHandControl) {
    PanelRig p;
    const Vector2 parked = p.PanelPosition();
    const Vector2 shown = p.panel->tweener()->GetFinishValue();
    // If the two positions were equal, the comparisons below would pass without the panel moving.
    ASSERT_NE(parked, shown);

    p.rig.bus->Fire(PlayViewerTweenSignal{false});
    p.rig.Frame(30);
    EXPECT_EQ(p.PanelPosition(), parked);
    p.rig.bus->Fire(PlayViewerTweenSignal{true});
    p.rig.Frame(30);
    EXPECT_EQ(p.PanelPosition(), shown);

    p.rig.bus->Fire(ColoringReplayPlaySignal{});
    p.rig.Frame(30);
    EXPECT_EQ(p.PanelPosition(), parked);
    EXPECT_FALSE(p.panel->active());

    SettingsModel& settings = RuntimeGameConfig::Instance().Settings();
    // The settings are shared through the configuration instance, so the old value is put back at
    // the end. The checks in between do not leave the test on failure, so that line is reached.
    const bool saved = settings.OneHandControl;
    settings.OneHandControl = false;
    p.rig.bus->Fire(OnSharingZoomoutSignal{});
    p.rig.Frame(30);
    EXPECT_FALSE(p.panel->active());
    EXPECT_EQ(p.PanelPosition(), parked);
    settings.OneHandControl = true;
    p.rig.bus->Fire(OnSharingZoomoutSignal{});
    p.rig.Frame(30);
    EXPECT_TRUE(p.panel->active());
    EXPECT_EQ(p.PanelPosition(), shown);
    settings.OneHandControl = saved;
}

TEST(UIDraggingScaling, PressGrowsTheElementAndOnlyTheEndOfADragShrinksItAfterADrag) {
    engine::testing::EngineHarness harness;
    engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>("Item");
    // Kept inactive until the tween has its target, duration, curve and finish size, so that
    // nothing wakes half configured.
    object->SetActive(false);
    auto* rect = dynamic_cast<engine::RectTransform*>(object->GetTransform());
    rect->SetSizeDelta({100, 100});
    auto* tween = object->AddComponent<UIRectTransformTweenScale>();
    tween->SetTarget(rect);
    tween->SetDuration(0.1f);
    tween->SetSpeedCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
    tween->SetConfiguredFinishValue({120, 120});
    auto* scaling = object->AddComponent<UIDraggingScaling>();
    scaling->SetTweener(tween);
    object->SetActive(true);
    engine::PointerEventData data;

    scaling->OnPointerDown(data);
    // The tween lasts 0.1 s, six frames at 60 per second, so ten frames see it finish.
    harness.RunFrames(10);
    EXPECT_EQ(rect->sizeDelta(), Vector2(120, 120));
    scaling->OnBeginDrag(data);
    // The pointer goes up while the drag is still open, which must not start shrinking; the
    // element waits for OnEndDrag.
    scaling->OnPointerUp(data);
    harness.RunFrames(10);
    EXPECT_EQ(rect->sizeDelta(), Vector2(120, 120)) << "the drag keeps it grown";
    scaling->OnEndDrag(data);
    harness.RunFrames(10);
    EXPECT_EQ(rect->sizeDelta(), Vector2(100, 100));

    scaling->OnPointerDown(data);
    // The flag from the finished drag must be cleared by now, otherwise this plain press would
    // ignore its own release and stay grown.
    EXPECT_FALSE(scaling->dragging());
    harness.RunFrames(10);
    scaling->OnPointerUp(data);
    harness.RunFrames(10);
    EXPECT_EQ(rect->sizeDelta(), Vector2(100, 100));
    scaling->OnEndDrag(data); // no drag: nothing to undo
    harness.RunFrames(10);
    EXPECT_EQ(rect->sizeDelta(), Vector2(100, 100));
}
