#pragma once

#include <string_view>

namespace engine {

// The platform the game believes it runs on. The desktop build is LinuxPlayer; tests set Android or
// IPhonePlayer to reach the code paths of the phone builds.
enum class RuntimePlatform {
    Unknown = 0,
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    Android,
    IPhonePlayer,
};

std::string_view RuntimePlatformName(RuntimePlatform platform);

} // namespace engine
