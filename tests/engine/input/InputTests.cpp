/*
 * Checks how raw events queued through InputFeed become the per-frame state read from Input.
 * Queued events take effect when a frame runs, so each test feeds events, runs frames on the
 * harness and then reads the result. Touches go through one phase per frame, key and button edges,
 * wheel and text last a single frame, and held keys stay down until released.
 */
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::InputFeed;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

class InputTest : public ::testing::Test {
protected:
    engine::testing::EngineHarness harness;
};

TEST_F(InputTest, TouchWalksThroughItsPhasesWithDeltas) {
    InputFeed::AddTouch(3, {10, 20}, TouchPhase::Began);
    EXPECT_EQ(Input::touchCount(), 0) << "queued input waits for the Input phase";
    harness.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    // No new event arrived for the finger, so it is reported as held still.
    harness.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    InputFeed::AddTouch(3, {15, 20}, TouchPhase::Moved);
    // Moves within one frame are merged. The delta runs from the last reported position, (10, 20),
    // to the newest, (18, 24), which gives (8, 4) and not the (3, 4) between the two moves.
    InputFeed::AddTouch(3, {18, 24}, TouchPhase::Moved);
    harness.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 4));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(18, 24));

    InputFeed::AddTouch(3, {18, 24}, TouchPhase::Ended);
    harness.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays readable for exactly one frame, so code that polls once per frame can
    // see the end.
    harness.RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapBetweenTwoFramesKeepsBothPhases) {
    InputFeed::AddTouch(1, {5, 5}, TouchPhase::Began);
    // Both events fall before the same frame, but a touch shows one phase at a time. Began is
    // reported first and Ended is held over to the next frame; merging them would hide the tap
    // from code that waits for Began.
    InputFeed::AddTouch(1, {6, 5}, TouchPhase::Ended);
    harness.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    harness.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(6, 5));
    harness.RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MovesOfAFingerThatIsNotDownAreIgnored) {
    // Finger 7 has had no Began, so neither event may create a touch. Two frames are run so that
    // an event held over would show up too.
    InputFeed::AddTouch(7, {5, 5}, TouchPhase::Moved);
    InputFeed::AddTouch(7, {5, 5}, TouchPhase::Ended);
    harness.RunFrames(2);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SingleTouchReportsOnlyTheFirstFingerForItsWholeLife) {
    Input::SetMultiTouchEnabled(false);
    InputFeed::AddTouch(1, {0, 0}, TouchPhase::Began);
    InputFeed::AddTouch(2, {9, 9}, TouchPhase::Began);
    harness.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

    InputFeed::AddTouch(1, {0, 0}, TouchPhase::Ended);
    // The first frame reports the end of finger 1; the second would reveal finger 2 if it were
    // promoted to first finger.
    harness.RunFrames(2);
    EXPECT_EQ(Input::touchCount(), 0) << "the second finger went down while the first was held";

    Input::SetMultiTouchEnabled(true);
    InputFeed::AddTouch(4, {1, 1}, TouchPhase::Began);
    harness.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1) << "finger 2 stays unreported until it lifts";
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
}

TEST_F(InputTest, OutOfRangeTouchIsDefaultAndLogged) {
    engine::testing::LogCapture log;
    // No finger is down, so index 0 is already out of range. The default touch also has finger id
    // 0, so the logged error is what tells it from a real finger 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "out of range"));
}

TEST_F(InputTest, KeysButtonsWheelAndTextLastOneFrame) {
    // A tap goes down and up within one frame: both edges are reported, yet GetKey is false
    // because the key is no longer held.
    InputFeed::TapKey(KeyCode::Escape);
    InputFeed::PressKey(KeyCode::LeftShift);
    InputFeed::SetMouse({100, 200});
    InputFeed::SetMouseButton(0, true);
    InputFeed::AddScroll({0, 1});
    // Wheel steps of one frame add up: 1 + 2 = 3.
    InputFeed::AddScroll({0, 2});
    InputFeed::AddText("hé");
    harness.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(5));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    EXPECT_EQ(Input::mousePosition().y, 200.0f);
    EXPECT_EQ(Input::inputString(), "hé");
    EXPECT_TRUE(Input::anyKeyDown());

    InputFeed::SetMouseButton(0, false);
    harness.RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // Shift was pressed and not released, so it is still held while its down edge is gone.
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    EXPECT_TRUE(Input::inputString().empty());
}

TEST_F(InputTest, ScrollWheelAxisIsTheFramesVerticalWheelAndUnknownAxesReadZero) {
    InputFeed::AddScroll({4, 1});
    // Only the vertical parts count: 1 - 3 = -2, and the horizontal 4 is left out.
    InputFeed::AddScroll({0, -3});
    harness.RunFrames(1);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), -2.0f);
    // Created here so that it captures just the lookup of the unknown axis.
    engine::testing::LogCapture log;
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no axis named Mouse X"));
    harness.RunFrames(1);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST(InputResetTest, EngineResetClearsInputAndMultiTouchSwitch) {
    {
        engine::testing::EngineHarness harness;
        Input::SetMultiTouchEnabled(false);
        InputFeed::PressKey(KeyCode::Space);
        harness.RunFrames(1);
        EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    }
    // Input is read through static functions, so the state set under the first harness would carry
    // over into this one if it were not reset in between.
    engine::testing::EngineHarness harness;
    EXPECT_TRUE(Input::multiTouchEnabled());
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    InputFeed::TapKey(KeyCode::Escape);
    harness.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the phase hook comes back after a reset";
}

} // namespace
