#pragma once

#include <string_view>

namespace engine {

enum class DeviceType { Unknown, Handheld, Console, Desktop };

// "Unknown", "Handheld", "Console", "Desktop": the names the support mail and logs show.
std::string_view DeviceTypeName(DeviceType type);

} // namespace engine
