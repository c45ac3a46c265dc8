/*
 * Checks the figures DisplayInfo derives from the screen's pixels and dpi: the diagonal in inches,
 * the tablet decision, the aspect test and the density. The first three follow each change of the
 * screen, whereas the density is kept after the first request until ResetDensity is called.
 */
#include "core/device/DisplayInfo.h"

#include "DeviceFixture.h"
#include "engine/platform/Screen.h"
#include "engine/services/NativeBridge.h"

using DisplayInfoTest = DeviceFixture;
using engine::NativeBridge;

TEST_F(DisplayInfoTest, ScreenSizeAndTabletTest) {
    struct Case {
        int width;
        int height;
        float dpi;
        float inches;
        bool tablet;
    };
    // The size is the pixel diagonal divided by the dpi: 1080x1920 has a diagonal of about 2202.9,
    // so 420 dpi gives 5.245 inches and the substitute 96 gives 22.948.
    const Case cases[] = {
        {1080, 1920, 420.0f, 5.2450f, false},
        {1600, 2560, 320.0f, 9.4340f, true},
        {1080, 1920, 0.0f, 22.9476f, true},     // no dpi reported: measured at 96
        {1080, 1920, -0.0005f, 22.9476f, true}, // still "about 0"
        {1080, 1920, -420.0f, -5.2450f, false}, // only about 0 is replaced
        {0, 0, 420.0f, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.dpi);
        engine::Screen::SetSize(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        EXPECT_NEAR(DisplayInfo::GetScreenSize(), c.inches, 1e-3f);
        EXPECT_EQ(DisplayInfo::IsTablet(), c.tablet);
    }
}

TEST_F(DisplayInfoTest, Check34Screen) {
    struct Case {
        int width;
        int height;
        bool expected;
    };
    // The test compares width with height, and the limit itself counts: 1000/1500 passes, while
    // 999/1500 = 0.666 falls just short.
    const Case cases[] = {
        {1536, 2048, true},                      // 3:4
        {1080, 1920, false},                     // 9:16
        {1000, 1500, true},                      // exactly 2:3
        {999, 1500, false},  {2048, 1536, true}, // landscape is wider still
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_EQ(DisplayInfo::Check34Screen(), c.expected);
    }
}

TEST_F(DisplayInfoTest, DensityIsAskedOnceAndKept) {
    int asked = 0;
    NativeBridge::SetStaticMethod(NativeBridge::ScreenToolsClass, NativeBridge::GetScreenDensityMethod, [&] {
        ++asked;
        return engine::NativeValue(2.75f);
    });
    EXPECT_EQ(DisplayInfo::Density(), 2.75f);
    EXPECT_EQ(DisplayInfo::Density(), 2.75f);
    EXPECT_EQ(asked, 1);
}

TEST_F(DisplayInfoTest, MissingPluginFallsBackToTheDpi) {
    NativeBridge::RemoveStaticMethod(NativeBridge::ScreenToolsClass, NativeBridge::GetScreenDensityMethod);
    engine::Screen::SetDpi(480.0f);
    // Without the plugin the density is dpi / 160, so 480 gives 3.
    EXPECT_FLOAT_EQ(DisplayInfo::Density(), 3.0f);
    engine::Screen::SetDpi(160.0f);
    EXPECT_FLOAT_EQ(DisplayInfo::Density(), 3.0f); // kept, not asked again

    // Needed for the new dpi to have any effect. A dpi of 0 is again taken as 96, and 96 / 160 is
    // 0.6.
    DisplayInfo::ResetDensity();
    engine::Screen::SetDpi(0.0f);
    EXPECT_FLOAT_EQ(DisplayInfo::Density(), 0.6f);
}
