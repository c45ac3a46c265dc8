/*
 * Drives the camera manager held by CameraRig with scripted touches, mouse moves, wheel turns and
 * signals, then checks the resulting position, orthographic size, gesture phase and overlay hold
 * count. The tests build their own rig and feed input in frames: InputFeed::AddTouch queues a
 * finger without running a frame, so a following rig.Finger puts both fingers into the same one.
 * The phase goes from Canceled (idle) through Began and Moved to Ended, and one more frame brings
 * it back to Canceled. A pan or pinch in progress also holds the blur overlay, counted by
 * countActivatesOnlyRaw, and has to give that hold back exactly once.
 */
#include "CameraRig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

using camtest::CameraRig;
using camtest::RigOptions;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

// 1080 x 1920 portrait: scale 1920 / 0.5625 / 200 = 17.0667, so the default limits (0.1, 3) become
// (1.70667, 51.2) and a pixel is 0.05333 world units when fully zoomed out.
constexpr float ScreenScale = 1920.0f / (1080.0f / 1920.0f) / 200.0f;

// Widens the translate rectangle to 100 units each way so that clamping cannot hide or shorten a
// movement. With the rig's default options the camera stops at 2 units, which a drag of about 40
// px beyond the threshold already reaches (40 x 0.05333 = 2.13).
RigOptions WideBounds(bool touch = true) {
    RigOptions options;
    options.touchDevice = touch;
    options.configure = [](GameConfig& config) {
        config.CameraTranslateMinMaxValue = {-100, -100, 100, 100};
    };
    return options;
}

// Compares axis by axis, so a failure names the coordinate that is off. The failure is reported at
// these lines, which is why looping tests add a SCOPED_TRACE.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST(ViewerCameraManager, InitializeScalesTheLimitsToTheScreenAndZoomsFullyOut) {
    CameraRig rig;
    EXPECT_NEAR(rig.pinch->CameraMinMaxOrthoZoom().x, 0.1f * ScreenScale, 1e-3f);
    EXPECT_NEAR(rig.pinch->CameraMinMaxOrthoZoom().y, 3.0f * ScreenScale, 1e-3f);
    EXPECT_NEAR(rig.camera->orthographicSize(), 3.0f * ScreenScale, 1e-3f);
    // The coefficient is the current size divided by the largest size, so the screen scale cancels
    // out: 1 means fully zoomed out and the smallest value is 0.1 / 3 = 0.0333 on this screen.
    EXPECT_FLOAT_EQ(rig.pinch->ZoomCoef(), 1.0f);
    EXPECT_NEAR(rig.pinch->MinZoomCoef(), 0.1f / 3.0f, 1e-6f);
    EXPECT_EQ(rig.pinch->camera(), rig.camera);
    EXPECT_EQ(rig.pinch->TouchPhase(), TouchPhase::Canceled);
}

// The viewer takes a release as a tap only while the phase is Began (or Canceled).
TEST(ViewerCameraManager, TouchBecomesADragOnlyPastFiftyPixelsWhileTheMouseDoesAtOnce) {
    // The last field is the phase in the frame of the release. Began there means a tap, Ended
    // means a finished drag, and Canceled means the press was not accepted at all.
    struct Case {
        const char* name;
        bool touch;
        Vector2 press;
        float moved;
        TouchPhase atRelease;
    };
    // The touch limit is exclusive: exactly 50 px is still a tap and 60 px is a drag. A mouse has
    // no such allowance, so 1 px is enough. The last press has x = -5, left of the screen, and
    // starts no gesture even though the pointer then moves.
    const std::array<Case, 6> cases = {{
        {"touch moved 40 px", true, {540, 960}, 40, TouchPhase::Began},
        {"touch moved 50 px", true, {540, 960}, 50, TouchPhase::Began},
        {"touch moved 60 px", true, {540, 960}, 60, TouchPhase::Ended},
        {"mouse moved 1 px", false, {540, 960}, 1, TouchPhase::Ended},
        {"mouse not moved", false, {540, 960}, 0, TouchPhase::Began},
        {"mouse outside the screen", false, {-5, 960}, 1, TouchPhase::Canceled},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig(WideBounds(c.touch));
        const Vector3 start = rig.CameraPosition();
        if (c.touch) {
            // Four equal steps add up to the wanted distance, for example 4 x 15 px for the 60 px
            // case. Drag returns the last position, and the finger is lifted there so that the
            // lift itself adds no travel.
            const Vector2 at = rig.Drag(c.press, {c.moved / 4.0f, 0.0f}, 4);
            rig.Finger(0, at, TouchPhase::Ended);
        } else {
            // As the window backend does: the left button also comes as a finger, which the mouse
            // step must not see.
            engine::InputFeed::AddTouch(0, c.press, TouchPhase::Began);
            rig.MouseDown(c.press);
            if (c.moved > 0.0f) {
                engine::InputFeed::AddTouch(0, c.press + Vector2(c.moved, 0), TouchPhase::Moved);
                rig.MouseMove(c.press + Vector2(c.moved, 0));
            }
            engine::InputFeed::AddTouch(0, c.press + Vector2(c.moved, 0), TouchPhase::Ended);
            rig.MouseUp();
        }
        EXPECT_EQ(rig.pinch->TouchPhase(), c.atRelease);
        // This also covers the mouse case of 1 px: the phase already says drag, yet the camera
        // stays put, because the first 50 px are withheld from the camera for both kinds of input.
        if (c.moved <= 50.0f) {
            EXPECT_EQ(rig.CameraPosition(), start);
        }
        // Ended and Began last only through the release frame. One frame without input must return
        // the manager to Canceled, or the next press would start from a stale phase.
        rig.Frame();
        EXPECT_EQ(rig.pinch->TouchPhase(), TouchPhase::Canceled);
    }
}

TEST(ViewerCameraManager, FirstFiftyPixelsOfADragDoNotMoveTheCameraThenItFollowsFromTheCrossing) {
    for (const bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        CameraRig rig(WideBounds(touch));
        const Vector3 start = rig.CameraPosition();
        const float unit = rig.UnitsPerPixel();
        const Vector2 press{540, 600};
        // Runs the same path through either input source, so the expectations below hold for both.
        // It captures by reference and is used only within this pass of the loop.
        auto moveTo = [&](Vector2 at) {
            if (touch) {
                rig.Finger(0, at, TouchPhase::Moved);
            } else {
                rig.MouseMove(at);
            }
        };
        if (touch) {
            rig.Finger(0, press, TouchPhase::Began);
        } else {
            rig.MouseDown(press);
        }
        // Moves up in steps of 10 px to exactly 50 px, the last distance that must leave the
        // camera alone.
        for (int step = 1; step <= 5; ++step) {
            moveTo(press + Vector2(0, 10.0f * static_cast<float>(step)));
        }
        EXPECT_EQ(rig.CameraPosition(), start) << "50 px";
        EXPECT_FALSE(rig.pinch->cameraMove());
        // At 60 px the gesture turns into a pan, but this frame only sets the point from which
        // movement is measured. Without that the picture would jump by the whole 60 px at once.
        moveTo(press + Vector2(0, 60));
        EXPECT_TRUE(rig.pinch->cameraMove());
        EXPECT_EQ(rig.CameraPosition(), start) << "the crossing frame";
        moveTo(press + Vector2(0, 80));
        moveTo(press + Vector2(0, 100));
        // The picture follows the finger: the camera moves the other way by what the pointer did after
        // the crossing.
        ExpectNear(rig.CameraPosition(), start - Vector3(0, 40.0f * unit, 0), 1e-4f);
        // The pan speed is world units per pixel at the current zoom, about 0.05333 here, so 40 px
        // after the crossing move the camera by about 2.13 units.
        EXPECT_NEAR(rig.pinch->speedMooving(), unit, 1e-6f);
    }
}

TEST(ViewerCameraManager, CameraStaysInsideTheTranslateRectangleAlsoWhenZoomingAroundAnEdge) {
    for (const bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        RigOptions options;
        options.touchDevice = touch;
        CameraRig rig(options);
        // The argument acts as an offset and only x and y are limited. The second call takes x
        // from 2 to 2 - 50 = -48, which is cut to -2, while z goes from -3 to -10 without any
        // limit.
        rig.pinch->PanCameraToPos({50, -50, 7});
        ExpectNear(rig.CameraPosition(), {2, -2, -3}, 1e-6f);
        rig.pinch->PanCameraToPos({-50, 50, -7});
        ExpectNear(rig.CameraPosition(), {-2, 2, -10}, 1e-6f);

        // A drag far to the lower left pushes the camera into the upper right corner.
        if (touch) {
            // Twenty steps of 40 px make 800 px on each axis, roughly 40 world units, far more
            // than the 2 units available. The camera must therefore end exactly in the corner of
            // the rectangle.
            const Vector2 at = rig.Drag({900, 1700}, {-40, -40}, 20);
            rig.Finger(0, at, TouchPhase::Ended);
        } else {
            // Steps under 50 px: a mouse step that long restarts the pan from where it lands.
            rig.MouseDown({900, 1700});
            for (int i = 1; i <= 40; ++i) {
                // A step of 20 px on both axes is about 28.3 px long, below the 50 px limit.
                // Positions are computed from the press point, so forty steps cover the same 800
                // px as the touch branch.
                rig.MouseMove(Vector2(900, 1700) - Vector2(20, 20) * static_cast<float>(i));
            }
            rig.MouseUp();
        }
        ExpectNear(rig.CameraPosition(), {2, 2, -10}, 1e-6f);
        rig.Frame();

        // Zooming in around the upper right corner of the screen would carry the camera further out.
        const Vector2 corner{1070, 1900};
        if (touch) {
            // Finger 0 rests at the corner as the anchor while finger 1 moves away from it. The
            // growing spread zooms in, and keeping the anchor in place would pull the camera up
            // and to the right, past the limit it already touches.
            engine::InputFeed::AddTouch(0, corner, TouchPhase::Began);
            rig.Finger(1, {700, 1500}, TouchPhase::Began);
            for (int i = 1; i <= 6; ++i) {
                rig.Finger(1, Vector2(700, 1500) - Vector2(60, 60) * static_cast<float>(i),
                           TouchPhase::Moved);
                const Vector3 p = rig.CameraPosition();
                // Checked after each step, because a camera that left the rectangle for a frame
                // and came back later would pass the final comparison.
                EXPECT_LE(p.x, 2.0f);
                EXPECT_LE(p.y, 2.0f);
            }
        } else {
            for (int i = 0; i < 6; ++i) {
                rig.Wheel(corner, 10);
                const Vector3 p = rig.CameraPosition();
                EXPECT_LE(p.x, 2.0f);
                EXPECT_LE(p.y, 2.0f);
            }
        }
        // Without this check the test would also pass if the zoom input were ignored, since the
        // camera already stood in the corner.
        EXPECT_LT(rig.pinch->ZoomCoef(), 1.0f) << "the zoom itself happened";
        ExpectNear(rig.CameraPosition(), {2, 2, -10}, 1e-6f);
    }
}

TEST(ViewerCameraManager, PinchKeepsTheWorldPointUnderThePointerAndStaysWithinTheLimits) {
    CameraRig rig(WideBounds());
    std::vector<float> heard;
    // The handler refers to heard, which is declared before the subscription and so is destroyed
    // after it. Keep that order when adding locals.
    auto subscription = rig.pinch->onZooming.Subscribe([&](float coef) { heard.push_back(coef); });
    const Vector2 anchor{400, 900};
    const Vector3 under = rig.WorldUnder(anchor);
    // Finger 0 stays down at the anchor for the whole test without being fed again, so each later
    // change of spread comes from finger 1 alone.
    engine::InputFeed::AddTouch(0, anchor, TouchPhase::Began);
    rig.Finger(1, {600, 900}, TouchPhase::Began);
    EXPECT_EQ(rig.pinch->TouchPhase(), TouchPhase::Moved);
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize(), 3.0f * ScreenScale) << "the first frame only measures";

    for (float x : {650.0f, 700.0f, 760.0f}) {
        rig.Finger(1, {x, 900}, TouchPhase::Moved);
        ExpectNear(rig.WorldUnder(anchor), under, 2e-3f);
    }
    // 160 px of spread at speed 0.1 x coefficient: the picture zooms in, by less than 16 units because
    // the speed falls with the coefficient.
    const float size = rig.camera->orthographicSize();
    // The spread grows from 200 to 360 px. At the full speed of 0.1 that would be 16 units, giving
    // 35.2, so the size must land between 35.2 and 43.2.
    EXPECT_LT(size, 3.0f * ScreenScale - 8.0f);
    EXPECT_GT(size, 3.0f * ScreenScale - 16.0f);
    ASSERT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard.back(), rig.pinch->ZoomCoef());

    for (int i = 0; i < 40; ++i) { // far apart, over and over
        rig.Finger(1, {i % 2 == 0 ? 1079.0f : 500.0f, 900}, TouchPhase::Moved);
    }
    for (int i = 0; i < 40; ++i) {
        // With x = 401 the fingers are one pixel apart, and the swing to 1079 changes the spread
        // by 678 px. At coefficient 1 that asks for up to 67.8 units, more than the whole range of
        // about 49.5, so only clamping keeps the coefficient within its limits.
        rig.Finger(1, {i % 2 == 0 ? 1079.0f : 401.0f, 900}, TouchPhase::Moved);
        EXPECT_GE(rig.pinch->ZoomCoef(), rig.pinch->MinZoomCoef() - 1e-6f);
        EXPECT_LE(rig.pinch->ZoomCoef(), 1.0f + 1e-6f);
    }
    for (float coef : heard) {
        EXPECT_GE(coef, rig.pinch->MinZoomCoef() - 1e-6f);
        EXPECT_LE(coef, 1.0f + 1e-6f);
    }
    // Fingers spread wide once more reach the smallest size exactly.
    for (int i = 0; i < 60; ++i) {
        rig.Finger(1, {401, 900}, TouchPhase::Moved);
        // Each pass ends with the fingers wide apart, so the last movement is a zoom in and the
        // size stops at the lower limit, 1.70667.
        rig.Finger(1, {1079, 900}, TouchPhase::Moved);
    }
    EXPECT_NEAR(rig.camera->orthographicSize(), 0.1f * ScreenScale, 1e-4f);
    EXPECT_NEAR(rig.pinch->ZoomCoef(), rig.pinch->MinZoomCoef(), 1e-6f);
}

TEST(ViewerCameraManager, TwoFingersMovingTogetherPanOncePastEightPixels) {
    CameraRig rig(WideBounds());
    engine::InputFeed::AddTouch(0, {400, 900}, TouchPhase::Began);
    rig.Finger(1, {600, 900}, TouchPhase::Began);
    const Vector3 start = rig.CameraPosition();
    const float unit = rig.UnitsPerPixel();
    // Both fingers move by the same amount, so the spread stays 200 px and no zoom mixes into the
    // result. 6 px is below the 8 px limit for this kind of pan.
    engine::InputFeed::AddTouch(0, {400, 906}, TouchPhase::Moved);
    rig.Finger(1, {600, 906}, TouchPhase::Moved);
    EXPECT_EQ(rig.CameraPosition(), start) << "6 px";
    engine::InputFeed::AddTouch(0, {400, 920}, TouchPhase::Moved);
    rig.Finger(1, {600, 920}, TouchPhase::Moved);
    // The movement counts from where the fingers came down: all 20 px, about 1.07 units, are
    // applied. This differs from a one-finger drag, where the travel up to the crossing is
    // dropped.
    ExpectNear(rig.CameraPosition(), start - Vector3(0, 20.0f * unit, 0), 1e-4f);
}

TEST(ViewerCameraManager, WritingTheZoomCoefClampsTheSizeButReportsTheWrittenValue) {
    struct Case {
        float written;
        float size;
    };
    // 2.0 and -1.0 lie outside the valid range and 0.0 is below the smallest coefficient, so their
    // sizes are cut to 51.2 or 1.70667. Only 0.5 passes unchanged, as 25.6.
    const std::array<Case, 4> cases = {{
        {2.0f, 3.0f * ScreenScale},
        {0.5f, 1.5f * ScreenScale},
        {0.0f, 0.1f * ScreenScale},
        {-1.0f, 0.1f * ScreenScale},
    }};
    CameraRig rig;
    std::vector<float> heard;
    auto subscription = rig.pinch->onZooming.Subscribe([&](float coef) { heard.push_back(coef); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        heard.clear();
        rig.pinch->SetZoomCoef(c.written);
        EXPECT_NEAR(rig.camera->orthographicSize(), c.size, 1e-4f);
        // Comparing the whole vector demands exactly one event per write, even when the size does
        // not change, as when -1.0 follows 0.0. Listeners receive the raw number, so they may see
        // values outside the zoom limits.
        EXPECT_EQ(heard, std::vector<float>{c.written});
    }
}

TEST(ViewerCameraManager, ZoomCameraIgnoresTinyOffsetsAndAPositiveOffsetZoomsIn) {
    CameraRig rig;
    int heard = 0;
    auto subscription = rig.pinch->onZooming.Subscribe([&](float) { ++heard; });
    // The threshold applies to the offset before the speed is multiplied in: 0.0009 x 1000 would
    // be a clear change of 0.9 units, yet nothing happens and no event is sent.
    rig.pinch->ZoomCamera(0.0009f, 1000.0f);
    rig.pinch->ZoomCamera(-0.0009f, 1000.0f);
    EXPECT_EQ(heard, 0);
    EXPECT_FLOAT_EQ(rig.pinch->ZoomCoef(), 1.0f);
    rig.pinch->ZoomCamera(10.0f, 1.0f);
    EXPECT_NEAR(rig.camera->orthographicSize(), 3.0f * ScreenScale - 10.0f, 1e-4f);
    // From 41.2 this asks for 141.2 and is cut to 51.2. Together with the call before it that
    // makes two events, one for each accepted offset.
    rig.pinch->ZoomCamera(-100.0f, 1.0f);
    EXPECT_NEAR(rig.camera->orthographicSize(), 3.0f * ScreenScale, 1e-4f);
    EXPECT_EQ(heard, 2);
}

TEST(ViewerCameraManager, LiftingPinchFingersOneByOneEndsOnceAndGivesTheOverlayHoldBack) {
    for (const int firstLifted : {0, 1}) {
        SCOPED_TRACE(firstLifted);
        CameraRig rig(WideBounds());
        // With this foreign hold the count starts at 1. A manager that reset the count, or
        // released twice, would show up as 0 at the end.
        rig.blur->ActivateOnlyRaw(); // someone else's hold
        const std::array<Vector2, 2> fingers = {Vector2(400, 900), Vector2(600, 900)};
        engine::InputFeed::AddTouch(0, fingers[0], TouchPhase::Began);
        rig.Finger(1, fingers[1], TouchPhase::Began);
        EXPECT_EQ(rig.blur->countActivatesOnlyRaw(), 2);
        rig.Finger(1, {650, 900}, TouchPhase::Moved);

        std::vector<TouchPhase> phases;
        // The finger is lifted at its last position, so the lift adds no pinch movement. The order
        // of lifting must not matter, hence the loop over both fingers.
        rig.Finger(firstLifted, firstLifted == 0 ? fingers[0] : Vector2(650, 900), TouchPhase::Ended);
        phases.push_back(rig.pinch->TouchPhase());
        EXPECT_EQ(rig.blur->countActivatesOnlyRaw(), 2) << "one finger is still down";
        rig.Frame();
        phases.push_back(rig.pinch->TouchPhase());
        const int other = 1 - firstLifted;
        rig.Finger(other, other == 0 ? fingers[0] : Vector2(650, 900), TouchPhase::Ended);
        phases.push_back(rig.pinch->TouchPhase());
        rig.Frame();
        phases.push_back(rig.pinch->TouchPhase());
        // The gesture stays Moved while one finger remains, and Ended appears once, with the last
        // lift. An earlier Ended would report the end of the gesture while it is still held.
        EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended,
                                                   TouchPhase::Canceled}));
        EXPECT_EQ(rig.blur->countActivatesOnlyRaw(), 1);
    }
}

TEST(ViewerCameraManager, LiftingBothPinchFingersTogetherEndsAndReleasesTheHold) {
    CameraRig rig(WideBounds());
    engine::InputFeed::AddTouch(0, {400, 900}, TouchPhase::Began);
    rig.Finger(1, {600, 900}, TouchPhase::Began);
    // Both lifts arrive in one frame, so the manager never sees a single remaining finger and has
    // to end the gesture and return its hold directly.
    engine::InputFeed::AddTouch(0, {400, 900}, TouchPhase::Ended);
    rig.Finger(1, {600, 900}, TouchPhase::Ended);
    EXPECT_EQ(rig.pinch->TouchPhase(), TouchPhase::Ended);
    EXPECT_EQ(rig.blur->countActivatesOnlyRaw(), 0);
}

TEST(ViewerCameraManager, SecondFingerJoiningAPanZoomsUnderThePansHold) {
    CameraRig rig(WideBounds());
    rig.Drag({540, 600}, {0, 20}, 4); // a pan under way holds the overlay
    ASSERT_EQ(rig.pinch->TouchPhase(), TouchPhase::Moved);
    EXPECT_EQ(rig.blur->countActivatesOnlyRaw(), 1);
    rig.Finger(1, {800, 600}, TouchPhase::Began);
    // Finger 0 rests at y = 680 after the drag, so the spread grows from about 272 to 369 px and
    // the picture zooms in. The pinch takes over the hold of the pan, and one release at the end
    // is therefore enough.
    rig.Finger(1, {900, 600}, TouchPhase::Moved);
    EXPECT_LT(rig.pinch->ZoomCoef(), 1.0f);
    EXPECT_EQ(rig.blur->countActivatesOnlyRaw(), 1) << "no second hold";
    engine::InputFeed::AddTouch(0, {540, 680}, TouchPhase::Ended);
    rig.Finger(1, {900, 600}, TouchPhase::Ended);
    rig.Frame();
    EXPECT_EQ(rig.blur->countActivatesOnlyRaw(), 0);
}

TEST(ViewerCameraManager, ShowingTheSharingMenuEndsAPanAndReleasesItsHoldOnce) {
    CameraRig rig(WideBounds());
    rig.blur->ActivateOnlyRaw();
    const Vector2 at = rig.Drag({540, 600}, {0, 20}, 4);
    ASSERT_EQ(rig.pinch->TouchPhase(), TouchPhase::Moved);
    EXPECT_EQ(rig.blur->countActivatesOnlyRaw(), 2);
    // The signal ends the pan at once, without waiting for a frame or for the finger to lift. The
    // later lift must find the hold already returned and leave the foreign one alone.
    rig.bus->Fire(ShowSharingMenuSignal{SharingMenuStatus::FinishColoring});
    EXPECT_EQ(rig.pinch->TouchPhase(), TouchPhase::Ended);
    EXPECT_EQ(rig.blur->countActivatesOnlyRaw(), 1);
    rig.Finger(0, at, TouchPhase::Ended);
    EXPECT_EQ(rig.pinch->TouchPhase(), TouchPhase::Ended);
    EXPECT_EQ(rig.blur->countActivatesOnlyRaw(), 1) << "the lift releases nothing more";

    // With no gesture the signal changes nothing.
    rig.Frame();
    rig.bus->Fire(ShowSharingMenuSignal{});
    EXPECT_EQ(rig.pinch->TouchPhase(), TouchPhase::Canceled);
    EXPECT_EQ(rig.blur->countActivatesOnlyRaw(), 1);
}

TEST(ViewerCameraManager, GesturesStopWhileTheSharingPreviewOrTheReplayHoldsTheCamera) {
    // Pairs the signal that takes the camera away with the one that returns it, so both owners go
    // through the same steps.
    struct Case {
        const char* name;
        std::function<void(engine::SignalBus&)> off;
        std::function<void(engine::SignalBus&)> on;
    };
    const std::array<Case, 2> cases = {{
        {"sharing preview", [](engine::SignalBus& bus) { bus.Fire(OnSharingZoominSignal{}); },
         [](engine::SignalBus& bus) {
             bus.Fire(OnSharingZoomoutFinishedSignal{});
         }},
        {"replay", [](engine::SignalBus& bus) { bus.Fire(ColoringReplayPlaySignal{}); },
         [](engine::SignalBus& bus) {
             bus.Fire(ColoringReplayFinishSignal{});
         }},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig(WideBounds());
        c.off(*rig.bus);
        rig.Frame(90); // the sharing preview's own framing moves the camera first
        // Read only after the 90 frames, because the preview moves the camera by itself and an
        // earlier value would make the comparison fail.
        const Vector3 start = rig.CameraPosition();
        Vector2 at = rig.Drag({540, 600}, {0, 30}, 5);
        EXPECT_EQ(rig.CameraPosition(), start);
        EXPECT_EQ(rig.pinch->TouchPhase(), TouchPhase::Canceled);
        // The ignored finger has to be lifted before control returns, so that the next drag begins
        // with a fresh press.
        rig.Finger(0, at, TouchPhase::Ended);
        rig.Frame();
        c.on(*rig.bus);
        at = rig.Drag({540, 600}, {0, 30}, 5);
        EXPECT_NE(rig.CameraPosition(), start);
        EXPECT_EQ(rig.pinch->TouchPhase(), TouchPhase::Moved);
    }
}

TEST(ViewerCameraManager, DuringTheTutorialPansDoNothingAndPinchesAskTheTutorial) {
    CameraRig rig(WideBounds());
    // Set after the rig is built, so the manager has to look at the mode while handling gestures
    // and not only at start.
    RuntimeGameConfig::ViewMode = GameEnums::ImageListMode::Tutorial;
    const Vector3 start = rig.CameraPosition();
    Vector2 at = rig.Drag({540, 600}, {0, 30}, 5);
    // The phase still becomes Moved although the camera stays, so a release after such a drag is
    // not taken as a tap.
    EXPECT_EQ(rig.pinch->TouchPhase(), TouchPhase::Moved);
    EXPECT_EQ(rig.CameraPosition(), start);
    rig.Finger(0, at, TouchPhase::Ended);
    rig.Frame();

    engine::InputFeed::AddTouch(0, {400, 900}, TouchPhase::Began);
    rig.Finger(1, {600, 900}, TouchPhase::Began);
    // The spread goes from 200 to 300 and back to 250 px, which asks for one zoom in and then one
    // zoom out. The net growth of 50 px leaves the coefficient below 1.
    rig.Finger(1, {700, 900}, TouchPhase::Moved);
    rig.Finger(1, {650, 900}, TouchPhase::Moved);
    EXPECT_LT(rig.pinch->ZoomCoef(), 1.0f);
    EXPECT_EQ(rig.tutorial->askedActions(),
              (std::vector<GameEnums::TutorialAction>{GameEnums::TutorialAction::ZoomIn,
                                                      GameEnums::TutorialAction::ZoomOut}));
}

namespace {

// An interface strip over the bottom 300 pixels of a 1080-wide screen, as the palette lies.
void MakePaletteStrip() {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::GameObject* strip =
        engine::GameObject::Create<engine::RectTransform>("Palette", canvasObject->GetTransform());
    auto* rect = dynamic_cast<engine::RectTransform*>(strip->GetTransform());
    // With both anchors and the pivot at the lower left corner, the size delta is the actual size:
    // the strip covers x from 0 to 1080 and y from 0 to 300.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({1080, 300});
    strip->AddComponent<engine::Image>();
}

} // namespace

TEST(ViewerCameraManager, APressThatStartsOverTheInterfaceNeverBecomesACameraGesture) {
    CameraRig rig(WideBounds());
    MakePaletteStrip();
    rig.Frame();

    const Vector3 start = rig.CameraPosition();
    // The finger goes from y = 150 to 350, past the top of the strip at 300. The decision is made
    // at the press and kept until the lift, so leaving the strip does not start a pan.
    Vector2 at = rig.Drag({540, 150}, {0, 40}, 5); // starts on the strip, leaves it
    EXPECT_EQ(rig.pinch->TouchPhase(), TouchPhase::Canceled);
    EXPECT_EQ(rig.CameraPosition(), start);
    EXPECT_FALSE(rig.pinch->IsPointerOverUIObject()) << "the finger is above the strip now";
    rig.Finger(0, at, TouchPhase::Ended);
    rig.Frame();

    // The same movement from y = 600 pans, which shows that the refusal ended with the previous
    // lift.
    at = rig.Drag({540, 600}, {0, 40}, 5);
    EXPECT_EQ(rig.pinch->TouchPhase(), TouchPhase::Moved);
    EXPECT_NE(rig.CameraPosition(), start);
}

TEST(ViewerCameraManager, AMousePressOverTheInterfaceDraggedOntoThePictureDoesNotPan) {
    RigOptions options = WideBounds();
    options.touchDevice = false;
    CameraRig rig(options);
    MakePaletteStrip();
    rig.Frame();

    const Vector3 start = rig.CameraPosition();
    rig.MouseDown({540, 150});
    // The pointer stops at y = 690, after 390 px over the open picture. That is far beyond the 50
    // px threshold, so only the place of the press keeps the camera still.
    for (float y = 170; y <= 700; y += 20) {
        rig.MouseMove({540, y});
    }
    EXPECT_EQ(rig.CameraPosition(), start);
    rig.MouseUp();

    rig.MouseDown({540, 600});
    for (float y = 620; y <= 800; y += 20) {
        rig.MouseMove({540, y});
    }
    EXPECT_NE(rig.CameraPosition(), start) << "a press on the picture still pans";
}

TEST(ViewerCameraManager, DesktopZoomsWithTheWheelAroundThePointerAndPinchesWithEmulatedFingers) {
    CameraRig rig(WideBounds(false));
    const Vector2 pointer{800, 1400};
    const Vector3 under = rig.WorldUnder(pointer);
    rig.Wheel(pointer, 10);
    // The wheel changes the size by 0.4 units per step, so 10 gives 51.2 - 4 = 47.2. Scrolling
    // back restores the full 51.2, which a step shrunk by the coefficient would not: 4 x 47.2 /
    // 51.2 is only about 3.69.
    EXPECT_NEAR(rig.camera->orthographicSize(), 3.0f * ScreenScale - 10.0f * 0.4f, 1e-4f);
    ExpectNear(rig.WorldUnder(pointer), under, 2e-3f);
    rig.Wheel(pointer, -10);
    EXPECT_NEAR(rig.camera->orthographicSize(), 3.0f * ScreenScale, 1e-4f);

    // A right-button drag or ctrl + wheel of the window backend: two fingers while the mouse rests.
    engine::InputFeed::SetMouse({500, 900});
    engine::InputFeed::AddTouch(0, {440, 900}, TouchPhase::Began);
    rig.Finger(1, {560, 900}, TouchPhase::Began);
    // The hold is taken as soon as two fingers are down, before they move, so even a pinch that
    // never zooms has one to return.
    EXPECT_EQ(rig.blur->countActivatesOnlyRaw(), 1);
    engine::InputFeed::AddTouch(0, {400, 900}, TouchPhase::Moved);
    rig.Finger(1, {600, 900}, TouchPhase::Moved);
    EXPECT_LT(rig.pinch->ZoomCoef(), 1.0f);
    engine::InputFeed::AddTouch(0, {400, 900}, TouchPhase::Ended);
    rig.Finger(1, {600, 900}, TouchPhase::Ended);
    EXPECT_EQ(rig.pinch->TouchPhase(), TouchPhase::Ended);
    EXPECT_EQ(rig.blur->countActivatesOnlyRaw(), 0);
    rig.Frame();
    EXPECT_EQ(rig.pinch->TouchPhase(), TouchPhase::Canceled);
}
