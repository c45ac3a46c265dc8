/*
 * Checks the screen geometry that ScreenManager computes from the current size and safe area, and
 * its orientation calls, of which only the callback is observed. The geometry comes from static
 * functions, so each case sets the screen first and then asks.
 */
#include "core/device/ScreenManager.h"

#include "DeviceFixture.h"
#include "engine/platform/Screen.h"

using ScreenManagerTest = DeviceFixture;

TEST_F(ScreenManagerTest, AspectAndScaleCoefficient) {
    EXPECT_EQ(ScreenManager::ScaleCoef, 3413.299072265625f);
    engine::Screen::SetSize(1080, 1920);
    EXPECT_FLOAT_EQ(ScreenManager::GetScreenAspect(), 0.5625f);
    // The coefficient is 1920 / aspect / ScaleCoef: 1920 / 0.5625 is 3413.333, which divided by
    // 3413.299 gives 1.00001.
    EXPECT_NEAR(ScreenManager::GetScaleCoef(), 1.00001f, 1e-5f);
    engine::Screen::SetSize(1536, 2048);
    EXPECT_FLOAT_EQ(ScreenManager::GetScreenAspect(), 0.75f);
    EXPECT_NEAR(ScreenManager::GetScaleCoef(), 1920.0f / 0.75f / 3413.299f, 1e-6f);
}

TEST_F(ScreenManagerTest, SafeAreaReachesTheEdgesTheFlagsDoNotKeep) {
    engine::Screen::SetSize(1080, 2400);
    // y counts from the bottom edge: the area ends at 100 + 2150 = 2250, leaving 150 of the 2400
    // above it.
    engine::Screen::SetSafeArea(engine::Rect(0.0f, 100.0f, 1080.0f, 2150.0f)); // 100 below, 150 above
    struct Case {
        bool top;
        bool bottom;
        engine::Rect expected;
    };
    // Giving up the bottom moves y to 0 and adds its 100 to the height, 2250 in all; giving up the
    // top adds 150, which makes 2300.
    const Case cases[] = {
        {true, true, {0.0f, 100.0f, 1080.0f, 2150.0f}},
        {false, true, {0.0f, 0.0f, 1080.0f, 2250.0f}},   // down to the bottom edge
        {true, false, {0.0f, 100.0f, 1080.0f, 2300.0f}}, // up to the top edge
        {false, false, {0.0f, 100.0f, 1080.0f, 2300.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "top " << c.top << " bottom " << c.bottom);
        const engine::Rect area = ScreenManager::GetSafeArea(c.top, c.bottom);
        EXPECT_EQ(area.x, c.expected.x);
        EXPECT_EQ(area.y, c.expected.y);
        EXPECT_EQ(area.width, c.expected.width);
        EXPECT_EQ(area.height, c.expected.height);
    }
}

TEST_F(ScreenManagerTest, OrientationCallsOnlyRunTheirCallback) {
    ScreenManager manager;
    int calls = 0;
    manager.SupportAllOrientation([&] { ++calls; });
    manager.ResetAutorotate([&] { ++calls; });
    // Without a callback the calls must simply return, and the count stays at 2.
    manager.SupportAllOrientation(nullptr);
    manager.ResetAutorotate({});
    EXPECT_EQ(calls, 2);
}
