/*
 * Feeds hand-made SDL events to SdlInput and reads the touches, keys and scrolling that come out
 * of the static Input. Handle takes an event, and RunFrames publishes what was gathered as the
 * state of one frame, so the phases Began, Moved and Ended are checked a frame apart. Right and
 * middle drags and the wheel with Ctrl become a pair of fingers, and EndFrame with a time lets a
 * resting wheel lift its pair.
 */
#include "engine/backend/sdl/SdlInput.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineHarness.h"
#include "tests/engine/backend/sdl/SdlTestEvents.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;
using namespace sdltest;

float Distance(const engine::Touch& a, const engine::Touch& b) {
    return (a.position - b.position).Magnitude();
}

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() {
        // A window of 270 x 480 units drawn at 540 x 960 pixels (a high-density display).
        engine::Screen::SetSize(540, 960);
        input.SetWindowSize(270, 480);
    }

    // The time, in seconds, matters for the wheel pinch, which ends after an idle time; the other
    // tests leave it at 0.
    void Send(const SDL_Event& event, double now = 0.0) { input.Handle(event, now); }

    engine::testing::EngineHarness harness;
    engine::SdlInput input;
};

TEST_F(SdlInputTest, LeftButtonIsAFingerInScreenPixelsWithYUp) {
    Send(MouseButton(SDL_BUTTON_LEFT, true, 10, 20));
    harness.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Units are doubled to pixels and y is flipped: (10, 20) becomes (20, 40) from the top, which
    // is 960 - 40 = 920 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(20, 960 - 40));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().y, 920);

    Send(MouseMotion(30, 20));
    harness.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(40, 0));

    Send(MouseButton(SDL_BUTTON_LEFT, false, 30, 20));
    harness.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Ended is shown for one frame; the finger is gone in the next.
    harness.RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(input.pointerPresses(), 1);

    Send(MouseMotion(50, 50));
    harness.RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0) << "a hovering mouse is no finger";
}

TEST_F(SdlInputTest, RightDragPinchesAroundThePressPoint) {
    Send(MouseButton(SDL_BUTTON_LEFT, true, 100, 100));
    Send(MouseButton(SDL_BUTTON_RIGHT, true, 100, 100));
    harness.RunFrames(1);
    harness.RunFrames(1);
    // Three touches: the canceled left finger and the new pair.
    ASSERT_EQ(Input::touchCount(), 3) << "the left finger is taken away as the pinch starts";
    Send(MouseMotion(120, 100));
    harness.RunFrames(1);
    auto touches = Input::touches();
    std::erase_if(touches, [](const engine::Touch& t) { return t.phase == TouchPhase::Canceled; });
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
    // The drag is 20 units or 40 pixels. Each finger moves out by that much, so the distance grows
    // by 80.
    EXPECT_FLOAT_EQ(Distance(touches[0], touches[1]), 2 * engine::SdlInput::GestureHalfSpread + 80);
    const Vector2 middle = (touches[0].position + touches[1].position) * 0.5f;
    EXPECT_EQ(middle, Vector2(200, 760)) << "the point between the fingers stays under the press";

    Send(MouseButton(SDL_BUTTON_RIGHT, false, 120, 100));
    harness.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    for (const auto& touch : Input::touches()) {
        EXPECT_EQ(touch.phase, TouchPhase::Ended);
        EXPECT_EQ(touch.deltaPosition, Vector2(0, 0)) << "lifted where they were";
    }
}

TEST_F(SdlInputTest, MiddleDragMovesTwoFingersTogether) {
    Send(MouseButton(SDL_BUTTON_MIDDLE, true, 100, 100));
    harness.RunFrames(1);
    Send(MouseMotion(100, 90));
    harness.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // Up by 10 units is +20 pixels, because SDL's y points down and the engine's points up.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 20));
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(0, 20));
    EXPECT_FLOAT_EQ(Distance(Input::GetTouch(0), Input::GetTouch(1)),
                    2 * engine::SdlInput::GestureHalfSpread);
}

TEST_F(SdlInputTest, CtrlWheelPinchesAndPlainWheelScrolls) {
    Send(Wheel(2.0f));
    harness.RunFrames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
    EXPECT_EQ(Input::touchCount(), 0);

    Send(MouseMotion(100, 100));
    Send(Key(SDLK_LCTRL, true));
    Send(Wheel(1.0f), 1.0);
    harness.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // One notch multiplies the spread by WheelPinchStep and the opposite notch undoes it, which is
    // why the distance below returns to 2 * GestureHalfSpread.
    const float spread = engine::SdlInput::GestureHalfSpread * engine::SdlInput::WheelPinchStep * 2;
    EXPECT_NEAR(Distance(Input::GetTouch(0), Input::GetTouch(1)), spread, 1e-3);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0)) << "a pinching wheel does not scroll";

    Send(Wheel(-1.0f), 1.1);
    // 0.1 s after the last notch the fingers are still down.
    input.EndFrame(1.2);
    harness.RunFrames(1);
    EXPECT_NEAR(Distance(Input::GetTouch(0), Input::GetTouch(1)), 2 * engine::SdlInput::GestureHalfSpread,
                1e-3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);

    // The idle time counts from the last notch at 1.1, not from the EndFrame at 1.2.
    input.EndFrame(1.1 + engine::SdlInput::WheelPinchIdleSeconds);
    harness.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "a resting wheel lifts the fingers";
    Send(Key(SDLK_LCTRL, false));
}

TEST_F(SdlInputTest, KeysTextAndTouches) {
    Send(Key(SDLK_ESCAPE, true));
    Send(Key(SDLK_ESCAPE, true, true));
    Send(Key(SDLK_a, true));
    harness.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "Escape is the back key";
    EXPECT_EQ(input.keyPresses(), 1) << "repeats and unmapped keys do not count";
    Send(Key(SDLK_ESCAPE, false));
    harness.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "é");
    Send(text);
    // Finger positions are fractions of the window with y down: 0.5 * 540 = 270 and 960 - 0.25 *
    // 960 = 720.
    Send(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 78, 0.0f, 1.0f));
    harness.RunFrames(1);
    EXPECT_EQ(Input::inputString(), "é");
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "system finger ids become small ones";
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(270, 720));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    // Finger 99 was never pressed, so its motion must not create a touch; the count of 2 further
    // down is made up of 78 and 79.
    Send(Finger(SDL_FINGERMOTION, 99, 0.5f, 0.5f));
    harness.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    input.EndFrame(0.0);
    Send(Finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f));
    harness.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // The list is not sorted by id: finger 78 keeps id 1 at index 0 and the new finger follows
    // with id 0.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "a lifted finger's id is reused";
}

} // namespace
