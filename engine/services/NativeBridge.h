#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// What a native static method or field answers; monostate is a void method's answer.
using NativeValue = std::variant<std::monostate, bool, int, float, std::string>;

// One call that went through the bridge, as recorded.
struct NativeCall {
    std::string className;
    std::string member;
    bool isField = false;
    bool succeeded = false;
    NativeValue result;
};

// Stand-in for the calls into the phone OS's runtime by class and member name. The desktop answers the
// members the game uses (see the constants); tests replace or remove members to script a device. A call
// to a member that is not there, or of the wrong type, fails: nullopt (false for a void call) and an
// error in the log, as a missing plug-in would. Every call is recorded (in memory and in
// persistentDataPath()/services/native_bridge.jsonl).
class NativeBridge {
public:
    using Method = std::function<NativeValue()>;

    // Desktop answers: density = Screen::dpi() / 160; write permission granted (a request grants it);
    // SDK_INT = DesktopSdkLevel; version code = DesktopVersionCode.
    static constexpr std::string_view ScreenToolsClass = "com.screen_tools.ScreenTools";
    static constexpr std::string_view GetScreenDensityMethod = "getScreenDensity";
    static constexpr std::string_view PermissionsClass = "com.my.PermissionsController";
    static constexpr std::string_view CheckWritePermissionMethod = "CheckWritePermission";
    static constexpr std::string_view RequestWritePermissionMethod = "RequestWritePermission";
    static constexpr std::string_view BuildVersionClass = "android.os.Build$VERSION";
    static constexpr std::string_view SdkIntField = "SDK_INT";
    // The running package's info (the activity's package manager answer), flattened to static fields.
    static constexpr std::string_view PackageInfoClass = "android.content.pm.PackageInfo";
    static constexpr std::string_view VersionCodeField = "versionCode";
    static constexpr int DesktopSdkLevel = 33;
    static constexpr int DesktopVersionCode = 1;

    static std::optional<bool> CallStaticBool(std::string_view className, std::string_view method);
    static std::optional<int> CallStaticInt(std::string_view className, std::string_view method);
    static std::optional<float> CallStaticFloat(std::string_view className, std::string_view method);
    static std::optional<std::string> CallStaticString(std::string_view className, std::string_view method);
    // A void call (any answer is accepted); false when the member is missing or threw.
    static bool CallStatic(std::string_view className, std::string_view method);

    static std::optional<int> GetStaticInt(std::string_view className, std::string_view field);
    static std::optional<std::string> GetStaticString(std::string_view className, std::string_view field);

    // Scripting: replace or add a member, or remove one to simulate a missing plug-in.
    static void SetStaticMethod(std::string_view className, std::string_view method, Method implementation);
    static void SetStaticField(std::string_view className, std::string_view field, NativeValue value);
    static void RemoveStaticMethod(std::string_view className, std::string_view method);
    static void RemoveStaticField(std::string_view className, std::string_view field);

    static std::vector<NativeCall> Calls();
    static void ClearCalls();

    // Desktop answers back, calls forgotten.
    static void ResetToDefaults();
};

} // namespace engine
