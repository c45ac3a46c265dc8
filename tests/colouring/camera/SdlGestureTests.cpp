#include "CameraRig.h"
#include "engine/backend/sdl/SdlInput.h"

#include <gtest/gtest.h>

using camtest::CameraRig;
using camtest::RigOptions;
using engine::TouchPhase;
using engine::Vector3;

namespace {

// A desktop window the size of the screen (window units = pixels, y down), its events turned into
// input by the window backend's own mapping, one frame per batch of events.
struct DesktopWindow {
    CameraRig rig;
    engine::SdlInput input;
    double now = 0.0;

    DesktopWindow() : rig(Options()) { input.SetWindowSize(1080, 1920); }

    static RigOptions Options() {
        RigOptions options;
        options.touchDevice = false;
        options.configure = [](GameConfig& config) {
            config.CameraTranslateMinMaxValue = {-100, -100, 100, 100};
        };
        return options;
    }

    void Send(const SDL_Event& event) { input.Handle(event, now); }
    void Frame() {
        rig.Frame();
        now += 1.0 / 60.0;
        input.EndFrame(now);
    }

    static SDL_Event Button(Uint8 button, bool down, int x, int y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event Motion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    static SDL_Event Wheel(float y) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.preciseY = y;
        event.wheel.y = static_cast<Sint32>(y);
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        return event;
    }
    static SDL_Event Ctrl(bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = SDLK_LCTRL;
        return event;
    }
};

} // namespace

TEST(DesktopGestures, LeftButtonPansAndAStillClickStaysATap) {
    DesktopWindow w;
    w.Send(DesktopWindow::Button(SDL_BUTTON_LEFT, true, 540, 960));
    w.Frame();
    w.Send(DesktopWindow::Button(SDL_BUTTON_LEFT, false, 540, 960));
    w.Frame();
    EXPECT_EQ(w.rig.pinch->TouchPhase(), TouchPhase::Began) << "a click without movement is a tap";
    w.Frame();

    const Vector3 start = w.rig.CameraPosition();
    w.Send(DesktopWindow::Button(SDL_BUTTON_LEFT, true, 540, 960));
    w.Frame();
    for (int i = 1; i <= 10; ++i) {
        w.Send(DesktopWindow::Motion(540 - 20 * i, 960)); // left on screen
        w.Frame();
    }
    w.Send(DesktopWindow::Button(SDL_BUTTON_LEFT, false, 340, 960));
    w.Frame();
    EXPECT_EQ(w.rig.pinch->TouchPhase(), TouchPhase::Ended);
    EXPECT_GT(w.rig.CameraPosition().x, start.x) << "the picture follows the pointer to the left";
    EXPECT_FLOAT_EQ(w.rig.CameraPosition().y, start.y);
    EXPECT_EQ(w.rig.blur->countActivatesOnlyRaw(), 0) << "mouse pans hold nothing";
}

TEST(DesktopGestures, WheelZoomsAndCtrlWheelOrRightDragPinch) {
    DesktopWindow w;
    w.Send(DesktopWindow::Motion(540, 960));
    w.Send(DesktopWindow::Wheel(3));
    w.Frame();
    const float afterWheel = w.rig.pinch->ZoomCoef();
    EXPECT_LT(afterWheel, 1.0f);
    w.Send(DesktopWindow::Wheel(-3));
    w.Frame();
    EXPECT_FLOAT_EQ(w.rig.pinch->ZoomCoef(), 1.0f);

    // ctrl + wheel: two fingers spreading around the pointer while ctrl is held.
    w.Send(DesktopWindow::Ctrl(true));
    for (int i = 0; i < 5; ++i) {
        w.Send(DesktopWindow::Wheel(1));
        w.Frame();
    }
    EXPECT_LT(w.rig.pinch->ZoomCoef(), afterWheel) << "five pinch steps zoom further than three wheel steps";
    EXPECT_EQ(w.rig.blur->countActivatesOnlyRaw(), 1);
    w.Send(DesktopWindow::Ctrl(false));
    w.Frame();
    w.Frame();
    EXPECT_EQ(w.rig.blur->countActivatesOnlyRaw(), 0);
    EXPECT_EQ(w.rig.pinch->TouchPhase(), TouchPhase::Canceled);

    // Right-button drag to the left brings the fingers together: zoom out again.
    const float zoomedIn = w.rig.pinch->ZoomCoef();
    w.Send(DesktopWindow::Button(SDL_BUTTON_RIGHT, true, 540, 960));
    w.Frame();
    for (int i = 1; i <= 5; ++i) {
        w.Send(DesktopWindow::Motion(540 - 8 * i, 960));
        w.Frame();
    }
    EXPECT_GT(w.rig.pinch->ZoomCoef(), zoomedIn);
    w.Send(DesktopWindow::Button(SDL_BUTTON_RIGHT, false, 500, 960));
    w.Frame();
    w.Frame();
    EXPECT_EQ(w.rig.blur->countActivatesOnlyRaw(), 0);
}

TEST(DesktopGestures, RightPressDuringALeftPressPinchesWithoutTheCanceledFinger) {
    DesktopWindow w;
    w.Send(DesktopWindow::Button(SDL_BUTTON_LEFT, true, 540, 960));
    w.Frame();
    w.Send(DesktopWindow::Button(SDL_BUTTON_RIGHT, true, 540, 960));
    w.Frame();
    for (int i = 1; i <= 5; ++i) {
        w.Send(DesktopWindow::Motion(540 + 10 * i, 960));
        w.Frame();
    }
    EXPECT_LT(w.rig.pinch->ZoomCoef(), 1.0f);
    w.Send(DesktopWindow::Button(SDL_BUTTON_RIGHT, false, 590, 960));
    w.Send(DesktopWindow::Button(SDL_BUTTON_LEFT, false, 590, 960));
    w.Frame();
    w.Frame();
    EXPECT_EQ(w.rig.blur->countActivatesOnlyRaw(), 0);
}
