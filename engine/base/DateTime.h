#pragma once

#include "engine/base/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A date and time as .NET keeps it: ticks of 100 ns since 0001-01-01 00:00 (0 .. 3155378975999999999,
// 9999-12-31 23:59:59.9999999) plus a kind. Equality and ordering compare ticks only, never the kind.
// Nothing throws: out-of-range results saturate at MinValue/MaxValue (keeping the kind), invalid
// calendar components give MinValue (use TryCreate to detect them).
class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks outside the range are clamped into it.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(MinTicks); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    // Current time from engine::Clock (replaceable in tests).
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static bool IsLeapYear(int year);
    // 0 for a month or year out of range.
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value._ticks, kind); }

    // .NET binary layout: ticks in the low 62 bits, kind in the top two (00 Unspecified, 01 Utc, 10 Local).
    // A Local value stores the UTC ticks (ticks minus the machine's current offset for that time).
    int64_t ToBinary() const;
    // Inverse of ToBinary; a Local value is converted back with the offset at that UTC instant.
    // Data whose ticks fall outside the range gives nullopt (TryFromBinary) or MinValue (FromBinary).
    static std::optional<DateTime> TryFromBinary(int64_t data);
    static DateTime FromBinary(int64_t data);

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    // Unspecified counts as local for ToUniversalTime and as UTC for ToLocalTime, as in .NET.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // Seconds since 1970-01-01 of this value read as UTC.
    int64_t ToUnixTimeSeconds() const;

    DateTime Add(TimeSpan value) const;
    DateTime AddTicks(int64_t value) const { return Add(TimeSpan(value)); }
    DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
    DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
    DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
    DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
    DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }
    // The day is clamped to the length of the target month (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }
    DateTime Subtract(TimeSpan value) const { return Add(-value); }

    // The invariant culture's default form, "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // ISO 8601 round-trip form "yyyy-MM-ddTHH:mm:ss.fffffff" plus "Z" for Utc or the offset for Local.
    std::string ToIsoString() const;

    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.Subtract(b); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a._ticks - b._ticks); }
    DateTime& operator+=(TimeSpan b) { return *this = Add(b); }
    DateTime& operator-=(TimeSpan b) { return *this = Subtract(b); }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a._ticks == b._ticks; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) {
        return a._ticks <=> b._ticks;
    }

private:
    void GetDate(int& year, int& month, int& day) const;

    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

} // namespace engine
