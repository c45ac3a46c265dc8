/*
 * Tests the desktop replacement for calls into Android classes. NativeBridge looks up a class and
 * member by name, runs the registered handler or reads the field, and returns the value in an
 * optional, which is empty when the call fails. The calls are also recorded. The tests cover the
 * built-in desktop answers, failed lookups and type mismatches, and a test replacing or removing
 * members to imitate a certain device.
 */
#include "engine/platform/Screen.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/ServicesReset.h"
#include "tests/engine/platform/TestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>

using engine::NativeBridge;

class NativeBridgeTest : public ::testing::Test {
protected:
    // Scripted members and the call record are static, so without the resets they would carry over
    // into the next test.
    void SetUp() override { engine::ResetServicesState(); }
    void TearDown() override { engine::ResetServicesState(); }

    engine::testsupport::PlatformSandbox sandbox;
};

TEST_F(NativeBridgeTest, DesktopAnswersTheGamesNativeCalls) {
    // Android's density is relative to 160 dpi, so 320 gives 2.0.
    engine::Screen::SetDpi(320.0f);
    EXPECT_EQ(NativeBridge::CallStaticFloat("com.screen_tools.ScreenTools", "getScreenDensity"), 2.0f);
    // Compares an optional with true, so a failed call would not pass as an answer of false or
    // true.
    EXPECT_EQ(NativeBridge::CallStaticBool("com.my.PermissionsController", "CheckWritePermission"), true);
    EXPECT_TRUE(NativeBridge::CallStatic("com.my.PermissionsController", "RequestWritePermission"));
    EXPECT_EQ(NativeBridge::GetStaticInt("android.os.Build$VERSION", "SDK_INT"),
              NativeBridge::DesktopSdkLevel);
    EXPECT_EQ(NativeBridge::GetStaticInt(NativeBridge::PackageInfoClass, NativeBridge::VersionCodeField),
              NativeBridge::DesktopVersionCode);
    // Three method calls and two field reads: both kinds are recorded.
    EXPECT_EQ(NativeBridge::Calls().size(), 5u);
}

TEST_F(NativeBridgeTest, UnknownOrMistypedMembersFailAndLog) {
    engine::testsupport::LogCapture log;
    EXPECT_EQ(NativeBridge::CallStaticBool("com.missing.Plugin", "Anything"), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no static method com.missing.Plugin.Anything"));
    EXPECT_FALSE(NativeBridge::CallStatic("com.missing.Plugin", "Anything"));
    // The class is known here and only the field is missing, which fails in the same way as an
    // unknown class.
    EXPECT_EQ(NativeBridge::GetStaticInt("android.os.Build$VERSION", "RELEASE"), std::nullopt);
    // getScreenDensity answers a float: asking for an int is a failed call, not a conversion.
    EXPECT_EQ(NativeBridge::CallStaticInt("com.screen_tools.ScreenTools", "getScreenDensity"), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "answers float, not int"));
    // A method is not a field.
    EXPECT_EQ(NativeBridge::GetStaticInt("com.my.PermissionsController", "CheckWritePermission"),
              std::nullopt);

    // Failed calls are recorded as well, marked as not succeeded.
    for (const engine::NativeCall& call : NativeBridge::Calls()) {
        EXPECT_FALSE(call.succeeded) << call.className << "." << call.member;
    }
}

TEST_F(NativeBridgeTest, TestsScriptADevice) {
    bool requested = false;
    // Replaces the desktop answer, which is true, with one that follows the local flag. The
    // handlers hold that flag by reference, so they must be gone before it is; the reset further
    // down removes them.
    NativeBridge::SetStaticMethod(NativeBridge::PermissionsClass, NativeBridge::CheckWritePermissionMethod,
                                  [&] { return engine::NativeValue(requested); });
    NativeBridge::SetStaticMethod(NativeBridge::PermissionsClass, NativeBridge::RequestWritePermissionMethod,
                                  [&] {
                                      requested = true;
                                      // An empty value, which suits a method that is called
                                      // without expecting an answer.
                                      return engine::NativeValue();
                                  });
    NativeBridge::SetStaticField(NativeBridge::BuildVersionClass, NativeBridge::SdkIntField, 22);
    // The return type has to be spelled out, because a lambda that only throws would be deduced to
    // return void.
    NativeBridge::SetStaticMethod("com.share_tool.ShareTool", "share",
                                  []() -> engine::NativeValue { throw std::runtime_error("no activity"); });

    // Here false is a real answer: a failed call would give an empty optional, which does not
    // equal false.
    EXPECT_EQ(NativeBridge::CallStaticBool(NativeBridge::PermissionsClass, "CheckWritePermission"), false);
    EXPECT_TRUE(NativeBridge::CallStatic(NativeBridge::PermissionsClass, "RequestWritePermission"));
    EXPECT_EQ(NativeBridge::CallStaticBool(NativeBridge::PermissionsClass, "CheckWritePermission"), true);
    EXPECT_EQ(NativeBridge::GetStaticInt(NativeBridge::BuildVersionClass, NativeBridge::SdkIntField), 22);
    EXPECT_FALSE(NativeBridge::CallStatic("com.share_tool.ShareTool", "share")) << "a throw is a failed call";

    // Built-in members can be removed too, which imitates a device whose plugin lacks the method.
    NativeBridge::RemoveStaticMethod(NativeBridge::ScreenToolsClass, NativeBridge::GetScreenDensityMethod);
    EXPECT_EQ(NativeBridge::CallStaticFloat(NativeBridge::ScreenToolsClass, "getScreenDensity"),
              std::nullopt);

    // Brings back the built-in members and empties the call record, so the count at the end covers
    // only the two calls that follow.
    engine::ResetServicesState();
    EXPECT_EQ(NativeBridge::GetStaticInt(NativeBridge::BuildVersionClass, NativeBridge::SdkIntField),
              NativeBridge::DesktopSdkLevel);
    EXPECT_TRUE(
        NativeBridge::CallStaticFloat(NativeBridge::ScreenToolsClass, "getScreenDensity").has_value());
    EXPECT_EQ(NativeBridge::Calls().size(), 2u);
}
