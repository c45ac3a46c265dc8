#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

// The wall clock behind DateTime::UtcNow/Now and the local time zone behind the UTC <-> local
// conversions. Both are replaceable so tests and the headless backend are deterministic. Thread-safe.
class Clock {
public:
    // Returns the current UTC time in ticks.
    using Source = std::function<int64_t()>;

    static int64_t UtcTicks();
    // An empty source restores the system clock. Returns the previous override (empty when none).
    static Source SetOverride(Source source);
    // A clock frozen at the given instant (read as UTC whatever its kind).
    static void SetOverride(DateTime utcNow);
    static void ClearOverride() { SetOverride(Source{}); }

    // Offset of local time from UTC at the given UTC instant: the machine's time zone, or the override.
    static TimeSpan LocalOffsetAtUtc(int64_t utcTicks);
    // Offset to subtract from a local wall-clock time to get UTC. In a daylight-saving gap or overlap it is
    // one of the two offsets around that time.
    static TimeSpan LocalOffsetAtLocal(int64_t localTicks);
    // A fixed local offset (no daylight saving); nullopt restores the machine's zone.
    static void SetLocalOffsetOverride(std::optional<TimeSpan> offset);

    // Both overrides off.
    static void Reset();
};

} // namespace engine
