/*
 * Exercises the write-permission calls of SystemToolsWrapper against methods registered by class
 * and method name in NativeBridge, so the answers come from lambdas in the test. A check through
 * the wrapper returns what the registered method answers, and a request only triggers its call.
 * The last test reads and replaces the SDK level through the same bridge, without the wrapper.
 */
#include "core/device/SystemToolsWrapper.h"

#include "DeviceFixture.h"
#include "engine/services/NativeBridge.h"

using SystemToolsWrapperTest = DeviceFixture;
using engine::NativeBridge;

TEST_F(SystemToolsWrapperTest, PermissionGoesThroughThePlugin) {
    bool granted = false;
    int requests = 0;
    // Both lambdas capture by reference: the check reads `granted` at call time and the request
    // sets it. The first check therefore gives false and the second true, with no new
    // registration.
    NativeBridge::SetStaticMethod(NativeBridge::PermissionsClass, NativeBridge::CheckWritePermissionMethod,
                                  [&] { return engine::NativeValue(granted); });
    NativeBridge::SetStaticMethod(NativeBridge::PermissionsClass, NativeBridge::RequestWritePermissionMethod,
                                  [&] {
                                      ++requests;
                                      granted = true;
                                      return engine::NativeValue();
                                  });
    EXPECT_FALSE(SystemToolsWrapper::CheckWritePermission());
    SystemToolsWrapper::RequestWritePermission();
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(SystemToolsWrapper::CheckWritePermission());
}

TEST_F(SystemToolsWrapperTest, MissingPluginMeansNotGranted) {
    NativeBridge::RemoveStaticMethod(NativeBridge::PermissionsClass,
                                     NativeBridge::CheckWritePermissionMethod);
    NativeBridge::RemoveStaticMethod(NativeBridge::PermissionsClass,
                                     NativeBridge::RequestWritePermissionMethod);
    EXPECT_NO_THROW(SystemToolsWrapper::RequestWritePermission());
    EXPECT_FALSE(SystemToolsWrapper::CheckWritePermission());
    EXPECT_FALSE(logLines.empty()); // the failed native calls are reported
}

// The API level the configuration reads (video recording needs more than 22) comes through the bridge.
TEST_F(SystemToolsWrapperTest, SdkLevelIsReachableThroughTheBridge) {
    EXPECT_EQ(NativeBridge::GetStaticInt(NativeBridge::BuildVersionClass, NativeBridge::SdkIntField),
              NativeBridge::DesktopSdkLevel);
    // 22 is the highest level that still fails a test for more than 22.
    NativeBridge::SetStaticField(NativeBridge::BuildVersionClass, NativeBridge::SdkIntField, 22);
    EXPECT_EQ(NativeBridge::GetStaticInt(NativeBridge::BuildVersionClass, NativeBridge::SdkIntField), 22);
}
