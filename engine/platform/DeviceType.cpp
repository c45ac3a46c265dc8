/*
 * Maps each device type to a fixed name; the views point to literals and stay valid for the whole
 * run.
 */
#include "engine/platform/DeviceType.h"

namespace engine {

std::string_view DeviceTypeName(DeviceType type) {
    switch (type) {
    case DeviceType::Unknown:
        return "Unknown";
    case DeviceType::Handheld:
        return "Handheld";
    case DeviceType::Console:
        return "Console";
    case DeviceType::Desktop:
        return "Desktop";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return "Unknown";
}

} // namespace engine
