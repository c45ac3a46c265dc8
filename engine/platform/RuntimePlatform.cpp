/*
 * Maps each platform value to its fixed name; the returned views point to string literals and stay
 * valid for the whole run.
 */
#include "engine/platform/RuntimePlatform.h"

namespace engine {

std::string_view RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::Unknown:
        return "Unknown";
    case RuntimePlatform::LinuxPlayer:
        return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer:
        return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer:
        return "OSXPlayer";
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::IPhonePlayer:
        return "IPhonePlayer";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

} // namespace engine
