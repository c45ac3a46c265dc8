/*
 * Checks screen values, system information and the process locale. Screen and SystemInfo hold
 * static overrides over defaults or detected values, and the fixture resets these around its
 * tests. The memory parser is tested on fixed text, so its results do not depend on the machine.
 */
#include "engine/platform/Culture.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "tests/engine/platform/TestSupport.h"

#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>

using engine::Rect;
using engine::Screen;
using engine::SystemInfo;

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetPlatformState(); }
    void TearDown() override { engine::ResetPlatformState(); }
};

TEST_F(DeviceTest, SafeAreaFollowsTheScreenUntilSet) {
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));
    Screen::SetSize(1536, 2048);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1536, 2048));
    Screen::SetSafeArea(Rect(0, 90, 1536, 1900));
    // Once set, the safe area no longer follows the size, until ClearSafeArea links the two again.
    Screen::SetSize(1600, 2560);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 90, 1536, 1900)) << "a set area is the backend's word";
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1600, 2560));
    Screen::SetSize(-5, 10);
    // A negative width is clamped to zero.
    EXPECT_EQ(Screen::width(), 0);

    engine::ResetPlatformState();
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::dpi(), 420.0f);
}

TEST_F(DeviceTest, SystemInfoReadsTheMachineAndTakesOverrides) {
    // Kept for the end of the test, where a reset must bring back this detected value.
    const std::string model = SystemInfo::deviceModel();
    EXPECT_FALSE(model.empty());
    // Text read from system files often ends in a line break, which must not reach the model name.
    EXPECT_EQ(model.find('\n'), std::string::npos);
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    EXPECT_GE(SystemInfo::processorCount(), 1);
    EXPECT_EQ(SystemInfo::deviceType(), engine::DeviceType::Desktop);
    EXPECT_FALSE(SystemInfo::operatingSystem().empty());

    SystemInfo::SetDeviceModel("Pixel 7");
    SystemInfo::SetDeviceType(engine::DeviceType::Handheld);
    SystemInfo::SetSystemMemorySize(2048);
    SystemInfo::SetOperatingSystem("Android OS 14 / API-34");
    EXPECT_EQ(SystemInfo::deviceModel(), "Pixel 7");
    EXPECT_EQ(engine::DeviceTypeName(SystemInfo::deviceType()), "Handheld");
    EXPECT_EQ(SystemInfo::systemMemorySize(), 2048);
    EXPECT_EQ(SystemInfo::operatingSystem(), "Android OS 14 / API-34");

    engine::ResetPlatformState();
    EXPECT_EQ(SystemInfo::deviceModel(), model);
}

TEST(SystemInfoParse, MemTotal) {
    // Converts from KiB and rounds down: 16318416 / 1024 is about 15935.95, giving 15935.
    EXPECT_EQ(SystemInfo::ParseMemTotalMiB("MemTotal:       16318416 kB\nMemFree: 1 kB\n"), 15935);
    // The entry need not come first, nor end with a line break.
    EXPECT_EQ(SystemInfo::ParseMemTotalMiB("MemFree: 1 kB\nMemTotal: 2048 kB"), 2);
    // A missing or unreadable entry gives nullopt, so it cannot be mistaken for zero memory.
    EXPECT_EQ(SystemInfo::ParseMemTotalMiB("MemFree: 1 kB\n"), std::nullopt);
    EXPECT_EQ(SystemInfo::ParseMemTotalMiB("MemTotal: lots"), std::nullopt);
    EXPECT_EQ(SystemInfo::ParseMemTotalMiB(""), std::nullopt);
}

TEST(Culture, SetInvariantPutsTheProcessToC) {
    // Any named locale other than "C" that this machine has; C.UTF-8 is always there on Debian.
    if (std::setlocale(LC_ALL, "C.UTF-8") != nullptr) {
        // Checked when the locale could be set; otherwise there is no change for SetInvariant to
        // undo.
        EXPECT_FALSE(engine::Culture::IsInvariant());
    }
    engine::Culture::SetInvariant();
    EXPECT_TRUE(engine::Culture::IsInvariant());
    char text[16];
    // The decimal sign of printf follows the process locale, and some locales would print "1,50".
    std::snprintf(text, sizeof(text), "%.2f", 1.5);
    EXPECT_STREQ(text, "1.50");
}
