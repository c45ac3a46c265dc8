/*
 * Answers time and zone queries from an override when one is set, otherwise from the system. Both
 * overrides live in one ClockState behind a mutex, which is held only to read or change them, not
 * while a time source or the system's zone lookup runs.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

struct ClockState {
    std::mutex mutex;
    Clock::Source source;
    std::optional<TimeSpan> localOffset;
};

// Created on first use, so the clock also works during the start-up of other static objects.
ClockState& State() {
    static ClockState state;
    return state;
}

int64_t SystemUtcTicks() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 ns, hence the division; the epoch constant moves the count from 1970 to
    // DateTime's origin.
    const int64_t hundredNs = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return DateTime::UnixEpochTicks + hundredNs;
}

TimeSpan SystemOffsetAtUtc(int64_t utcTicks) {
    int64_t seconds = (utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Division truncates towards zero, so instants before 1970 with a part second are moved down:
    // one tick before the epoch is second -1, not 0.
    if (utcTicks < DateTime::UnixEpochTicks &&
        (utcTicks - DateTime::UnixEpochTicks) % TimeSpan::TicksPerSecond != 0) {
        --seconds;
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // A time the system cannot convert is treated as UTC.
    if (localtime_r(&time, &local) == nullptr) {
        return TimeSpan::Zero();
    }
    return TimeSpan::FromTicks(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

} // namespace

int64_t Clock::UtcTicks() {
    // The source is copied under the lock and called after it is released. The mutex is not
    // recursive, so a source that itself used Clock would otherwise deadlock.
    Source source;
    {
        std::lock_guard lock(State().mutex);
        source = State().source;
    }
    return source ? source() : SystemUtcTicks();
}

Clock::Source Clock::SetOverride(Source source) {
    std::lock_guard lock(State().mutex);
    Source previous = std::move(State().source);
    State().source = std::move(source);
    return previous;
}

void Clock::SetOverride(DateTime utcNow) {
    const int64_t ticks = utcNow.Ticks();
    SetOverride(Source([ticks] { return ticks; }));
}

TimeSpan Clock::LocalOffsetAtUtc(int64_t utcTicks) {
    {
        std::lock_guard lock(State().mutex);
        if (State().localOffset) {
            return *State().localOffset;
        }
    }
    return SystemOffsetAtUtc(utcTicks);
}

TimeSpan Clock::LocalOffsetAtLocal(int64_t localTicks) {
    // Read the wall-clock time as UTC for a first guess, then take the offset in force at the instant
    // that guess points to.
    const TimeSpan guess = LocalOffsetAtUtc(localTicks);
    // With a fixed offset of +2 h, local 12:00 gives a guess of 2 h, and the offset is then looked
    // up at 10:00 UTC.
    return LocalOffsetAtUtc(localTicks - guess.Ticks());
}

void Clock::SetLocalOffsetOverride(std::optional<TimeSpan> offset) {
    std::lock_guard lock(State().mutex);
    State().localOffset = offset;
}

// One lock covers both, so no other thread sees only one of them cleared.
void Clock::Reset() {
    std::lock_guard lock(State().mutex);
    State().source = Source{};
    State().localOffset.reset();
}

} // namespace engine
