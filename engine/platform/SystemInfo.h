#pragma once

#include "engine/platform/DeviceType.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Facts about the machine, read from it once per process; each can be overridden for tests.
class SystemInfo {
public:
    // DMI product name, or "PC" when the machine does not tell.
    static std::string deviceModel();
    static DeviceType deviceType();
    // "<sysname> <release> <machine>" from uname, e.g. "Linux 6.1.0-18-amd64 x86_64".
    static std::string operatingSystem();
    // Physical memory in MiB.
    static int systemMemorySize();
    static int processorCount();

    static void SetDeviceModel(std::string model);
    static void SetDeviceType(DeviceType type);
    static void SetOperatingSystem(std::string description);
    static void SetSystemMemorySize(int mebibytes);
    static void SetProcessorCount(int count);

    // Drops every override.
    static void ResetToDefaults();

    // The MemTotal line of /proc/meminfo text, in MiB; nullopt when it is absent or unreadable.
    static std::optional<int> ParseMemTotalMiB(std::string_view meminfo);
};

} // namespace engine
