/*
 * Sends window events through the SDL input mapping into the camera rig and checks the gestures
 * that come out: pan, tap, wheel zoom and the pinch made from ctrl + wheel or a right-button drag.
 * Events are queued with Send and take effect in the next Frame, so the grouping of events between
 * frames is part of each test. The overlay's activation count shows whether a pinch is still
 * holding it.
 */
#include "CameraRig.h"
#include "engine/backend/sdl/SdlInput.h"
#include "tests/engine/backend/sdl/SdlTestEvents.h"

#include <gtest/gtest.h>

using camtest::CameraRig;
using camtest::RigOptions;
using engine::TouchPhase;
using engine::Vector3;
using namespace sdltest;

namespace {

// A desktop window the size of the screen (window units = pixels, y down), its events turned into
// input by the window backend's own mapping, one frame per batch of events.
struct DesktopWindow {
    // Declared before the input, so the engine harness and the screen size exist when the input is
    // built and are destroyed after it.
    CameraRig rig;
    engine::SdlInput input;
    double now = 0.0;

    DesktopWindow() : rig(Options()) { input.SetWindowSize(1080, 1920); }

    static RigOptions Options() {
        RigOptions options;
        options.touchDevice = false;
        options.configure = [](GameConfig& config) {
            // Wide limits keep the pan from being stopped at an edge, which would hide the
            // movement under test.
            config.CameraTranslateMinMaxValue = {-100, -100, 100, 100};
        };
        return options;
    }

    void Send(const SDL_Event& event) { input.Handle(event, now); }
    void Frame() {
        // The engine frame reads the events sent so far; only then does the clock advance and the
        // input close its frame. Events sent next carry the new time.
        rig.Frame();
        now += 1.0 / 60.0;
        input.EndFrame(now);
    }
};

} // namespace

TEST(DesktopGestures, LeftButtonPansAndAStillClickStaysATap) {
    DesktopWindow w;
    w.Send(MouseButton(SDL_BUTTON_LEFT, true, 540, 960));
    w.Frame();
    w.Send(MouseButton(SDL_BUTTON_LEFT, false, 540, 960));
    w.Frame();
    EXPECT_EQ(w.rig.pinch->TouchPhase(), TouchPhase::Began) << "a click without movement is a tap";
    w.Frame();

    const Vector3 start = w.rig.CameraPosition();
    w.Send(MouseButton(SDL_BUTTON_LEFT, true, 540, 960));
    w.Frame();
    // Ten moves of 20 pixels take the pointer from 540 to 340, where the button is released.
    for (int i = 1; i <= 10; ++i) {
        w.Send(MouseMotion(540 - 20 * i, 960)); // left on screen
        w.Frame();
    }
    w.Send(MouseButton(SDL_BUTTON_LEFT, false, 340, 960));
    w.Frame();
    EXPECT_EQ(w.rig.pinch->TouchPhase(), TouchPhase::Ended);
    EXPECT_GT(w.rig.CameraPosition().x, start.x) << "the picture follows the pointer to the left";
    EXPECT_FLOAT_EQ(w.rig.CameraPosition().y, start.y);
    EXPECT_EQ(w.rig.blur->countActivatesOnlyRaw(), 0) << "mouse pans hold nothing";
}

TEST(DesktopGestures, WheelZoomsAndCtrlWheelOrRightDragPinch) {
    DesktopWindow w;
    w.Send(MouseMotion(540, 960));
    w.Send(Wheel(3));
    w.Frame();
    const float afterWheel = w.rig.pinch->ZoomCoef();
    EXPECT_LT(afterWheel, 1.0f);
    w.Send(Wheel(-3));
    w.Frame();
    EXPECT_FLOAT_EQ(w.rig.pinch->ZoomCoef(), 1.0f);

    // ctrl + wheel: two fingers spreading around the pointer while ctrl is held.
    w.Send(Key(SDLK_LCTRL, true));
    for (int i = 0; i < 5; ++i) {
        w.Send(Wheel(1));
        w.Frame();
    }
    EXPECT_LT(w.rig.pinch->ZoomCoef(), afterWheel) << "five pinch steps zoom further than three wheel steps";
    EXPECT_EQ(w.rig.blur->countActivatesOnlyRaw(), 1);
    w.Send(Key(SDLK_LCTRL, false));
    w.Frame();
    // The release of the simulated fingers is given two frames before the overlay must be free
    // again.
    w.Frame();
    EXPECT_EQ(w.rig.blur->countActivatesOnlyRaw(), 0);
    EXPECT_EQ(w.rig.pinch->TouchPhase(), TouchPhase::Canceled);

    // Right-button drag to the left brings the fingers together: zoom out again.
    const float zoomedIn = w.rig.pinch->ZoomCoef();
    w.Send(MouseButton(SDL_BUTTON_RIGHT, true, 540, 960));
    w.Frame();
    for (int i = 1; i <= 5; ++i) {
        w.Send(MouseMotion(540 - 8 * i, 960));
        w.Frame();
    }
    EXPECT_GT(w.rig.pinch->ZoomCoef(), zoomedIn);
    w.Send(MouseButton(SDL_BUTTON_RIGHT, false, 500, 960));
    w.Frame();
    w.Frame();
    EXPECT_EQ(w.rig.blur->countActivatesOnlyRaw(), 0);
}

TEST(DesktopGestures, RightPressDuringALeftPressPinchesWithoutTheCanceledFinger) {
    DesktopWindow w;
    w.Send(MouseButton(SDL_BUTTON_LEFT, true, 540, 960));
    w.Frame();
    w.Send(MouseButton(SDL_BUTTON_RIGHT, true, 540, 960));
    w.Frame();
    // Moving right spreads the fingers, the reverse of the drag to the left above, so the
    // coefficient falls below 1.
    for (int i = 1; i <= 5; ++i) {
        w.Send(MouseMotion(540 + 10 * i, 960));
        w.Frame();
    }
    EXPECT_LT(w.rig.pinch->ZoomCoef(), 1.0f);
    // Both buttons go up within one batch, and the overlay must still be released exactly once for
    // its count to return to 0.
    w.Send(MouseButton(SDL_BUTTON_RIGHT, false, 590, 960));
    w.Send(MouseButton(SDL_BUTTON_LEFT, false, 590, 960));
    w.Frame();
    w.Frame();
    EXPECT_EQ(w.rig.blur->countActivatesOnlyRaw(), 0);
}
