/*
 * Answers questions about the machine from two sources: facts read once from the system, and
 * optional overrides that win over them. Each getter locks the overrides and falls back to the
 * facts where no override is set; the device type has no probe and falls back to Desktop.
 * ResetToDefaults drops the overrides only, so the facts are not read a second time.
 */
#include "engine/platform/SystemInfo.h"

#include "engine/platform/Files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

struct MachineFacts {
    std::string deviceModel;
    std::string operatingSystem;
    int systemMemorySize = 0;
    int processorCount = 1;
};

struct Overrides {
    std::optional<std::string> deviceModel;
    std::optional<DeviceType> deviceType;
    std::optional<std::string> operatingSystem;
    std::optional<int> systemMemorySize;
    std::optional<int> processorCount;
};

// Drops control characters first and then trims the ends, so "\tAB 12 \n" becomes "AB 12" with the
// inner space kept.
std::string Trimmed(std::string_view text) {
    std::string result;
    for (char c : text) {
        // DMI strings end in a newline; nothing unprintable belongs in a model name.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
            result.push_back(c);
        }
    }
    // Takes unsigned char because isspace is undefined for negative values, which bytes above 0x7f
    // would be where char is signed.
    const auto notSpace = [](unsigned char c) {
        return !std::isspace(c);
    };
    result.erase(result.begin(), std::find_if(result.begin(), result.end(), notSpace));
    // base() of the reverse iterator points just past the last non-space character, which is where
    // the erase has to start.
    result.erase(std::find_if(result.rbegin(), result.rend(), notSpace).base(), result.end());
    return result;
}

int ReadMemoryMiB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        // Multiplied as long long so that the byte count fits where long has 32 bits: 4194304
        // pages of 4096 bytes give 16384 MiB.
        return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024LL * 1024LL));
    }
    if (auto text = Files::ReadAllText("/proc/meminfo")) {
        // 0 stands for an unknown size, here and below.
        return SystemInfo::ParseMemTotalMiB(*text).value_or(0);
    }
    return 0;
}

MachineFacts ReadMachine() {
    MachineFacts facts;
    if (auto model = Files::ReadAllText("/sys/devices/virtual/dmi/id/product_name")) {
        facts.deviceModel = Trimmed(*model);
    }
    // Covers both a file that could not be read and one holding only blanks.
    if (facts.deviceModel.empty()) {
        facts.deviceModel = "PC";
    }
    utsname names{};
    if (uname(&names) == 0) {
        facts.operatingSystem =
            std::string(names.sysname) + " " + std::string(names.release) + " " + std::string(names.machine);
    } else {
        facts.operatingSystem = "Unknown";
    }
    facts.systemMemorySize = ReadMemoryMiB();
    // hardware_concurrency() may return 0 when the count is unknown; callers get at least 1.
    facts.processorCount = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return facts;
}

const MachineFacts& Machine() {
    // Initialised on the first call, once even with several threads calling.
    static const MachineFacts facts = ReadMachine();
    return facts;
}

std::mutex& OverridesMutex() {
    static std::mutex mutex;
    return mutex;
}

Overrides& Current() {
    static Overrides overrides;
    return overrides;
}

} // namespace

std::string SystemInfo::deviceModel() {
    std::lock_guard lock(OverridesMutex());
    // value_or evaluates its argument either way, so the first call reads the machine even when an
    // override is set.
    return Current().deviceModel.value_or(Machine().deviceModel);
}

DeviceType SystemInfo::deviceType() {
    std::lock_guard lock(OverridesMutex());
    return Current().deviceType.value_or(DeviceType::Desktop);
}

std::string SystemInfo::operatingSystem() {
    std::lock_guard lock(OverridesMutex());
    return Current().operatingSystem.value_or(Machine().operatingSystem);
}

int SystemInfo::systemMemorySize() {
    std::lock_guard lock(OverridesMutex());
    return Current().systemMemorySize.value_or(Machine().systemMemorySize);
}

int SystemInfo::processorCount() {
    std::lock_guard lock(OverridesMutex());
    return Current().processorCount.value_or(Machine().processorCount);
}

void SystemInfo::SetDeviceModel(std::string model) {
    std::lock_guard lock(OverridesMutex());
    Current().deviceModel = std::move(model);
}

void SystemInfo::SetDeviceType(DeviceType type) {
    std::lock_guard lock(OverridesMutex());
    Current().deviceType = type;
}

void SystemInfo::SetOperatingSystem(std::string description) {
    std::lock_guard lock(OverridesMutex());
    Current().operatingSystem = std::move(description);
}

void SystemInfo::SetSystemMemorySize(int mebibytes) {
    std::lock_guard lock(OverridesMutex());
    Current().systemMemorySize = mebibytes;
}

void SystemInfo::SetProcessorCount(int count) {
    std::lock_guard lock(OverridesMutex());
    Current().processorCount = count;
}

void SystemInfo::ResetToDefaults() {
    std::lock_guard lock(OverridesMutex());
    Current() = Overrides{};
}

// Finds the line that starts with the label and converts its kibibytes to whole MiB, rounded down:
// "MemTotal: 16384000 kB" gives 16000. The unit text itself is not checked.
std::optional<int> SystemInfo::ParseMemTotalMiB(std::string_view meminfo) {
    constexpr std::string_view Label = "MemTotal:";
    std::size_t lineStart = 0;
    while (lineStart < meminfo.size()) {
        std::size_t lineEnd = meminfo.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = meminfo.size();
        }
        std::string_view line = meminfo.substr(lineStart, lineEnd - lineStart);
        if (line.substr(0, Label.size()) == Label) {
            std::string_view rest = line.substr(Label.size());
            const std::size_t digits = rest.find_first_not_of(" \t");
            if (digits == std::string_view::npos) {
                return std::nullopt;
            }
            // from_chars does not skip leading blanks, so they are cut off first. It stops at the
            // first non-digit, which leaves " kB" unread.
            rest = rest.substr(digits);
            long long kibibytes = 0;
            const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kibibytes);
            if (error != std::errc{} || kibibytes < 0) {
                return std::nullopt;
            }
            return static_cast<int>(kibibytes / 1024);
        }
        // After a last line without a newline this passes the end of the text and ends the loop.
        lineStart = lineEnd + 1;
    }
    return std::nullopt;
}

} // namespace engine
