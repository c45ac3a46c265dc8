/*
 * Converts between a count of 100 ns ticks and calendar fields, text, Unix seconds and a 64-bit
 * binary form. Calendar input is validated and turned into ticks through a day number, and GetDate
 * reverses that for the accessors, month arithmetic and formatting. Results are built through the
 * tick constructor, which clamps them into range. Clock supplies the current time and the local
 * offsets, so Local conversions depend on the machine's zone.
 */
#include "engine/base/DateTime.h"

#include "engine/base/Clock.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr int DaysPerYear = 365;
// The cycle lengths come to 1461, 36524 and 146097 days: a leap day every 4 years, dropped every
// 100 and restored every 400.
constexpr int DaysPer4Years = DaysPerYear * 4 + 1;
constexpr int DaysPer100Years = DaysPer4Years * 25 - 1;
constexpr int DaysPer400Years = DaysPer100Years * 4 + 1;

// Days of the year before each month. The 13th entry holds the whole year, so the length of month
// m is entry m minus entry m - 1, December included.
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Kind bits of the binary form.
constexpr uint64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr uint64_t KindUtcBits = 0x4000'0000'0000'0000ull;
constexpr uint64_t LocalMask = 0x8000'0000'0000'0000ull;
// This is 2^62, one past the largest value TicksMask can hold. MaxTicks is below it, so valid
// ticks never touch the kind bits.
constexpr int64_t TicksCeiling = 0x4000'0000'0000'0000ll;

bool ValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month);
}

// Counts the whole years before this one, adds their leap days, then the days before the month.
// For 1970-01-01, y is 1969 and n is 718685 + 492 - 19 + 4 = 719162 days, which gives
// UnixEpochTicks. The month must already be valid because it indexes the table.
int64_t DateToTicks(int year, int month, int day) {
    const int* days = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    const int64_t y = year - 1;
    const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TicksPerDay;
}

int64_t ClampTicks(int64_t ticks) {
    return std::clamp(ticks, DateTime::MinTicks, DateTime::MaxTicks);
}

} // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(ClampTicks(ticks)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
    if (const auto value = TryCreate(year, month, day, hour, minute, second, millisecond, kind)) {
        *this = *value;
    } else {
        // _ticks keeps its default of 0 here, so only the requested kind has to be set.
        _kind = kind;
    }
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    // The checks run before DateToTicks, which indexes a table by month. A second of 60 is
    // refused, so leap seconds cannot be expressed.
    if (!ValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999) {
        return std::nullopt;
    }
    const int64_t time = hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                         second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime(DateToTicks(year, month, day) + time, kind);
}

DateTime DateTime::UtcNow() {
    return DateTime(Clock::UtcTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        return 0;
    }
    const int* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return days[month] - days[month - 1];
}

int64_t DateTime::ToBinary() const {
    if (_kind == DateTimeKind::Local) {
        // Stored as UTC ticks so the value means the same instant when read in another zone.
        int64_t stored = _ticks - Clock::LocalOffsetAtLocal(_ticks).Ticks();
        if (stored < 0) {
            // A negative UTC tick count wraps into the top of the 62-bit range.
            stored += TicksCeiling;
        }
        return static_cast<int64_t>(static_cast<uint64_t>(stored) | LocalMask);
    }
    const uint64_t kindBits = _kind == DateTimeKind::Utc ? KindUtcBits : 0;
    return static_cast<int64_t>(static_cast<uint64_t>(_ticks) | kindBits);
}

std::optional<DateTime> DateTime::TryFromBinary(int64_t data) {
    const uint64_t bits = static_cast<uint64_t>(data);
    int64_t ticks = static_cast<int64_t>(bits & TicksMask);
    // The top bit alone decides Local, so the kind pattern 11 is read as Local as well as 10.
    if ((bits & LocalMask) != 0) {
        // Ticks within the last day below 2^62 are negative UTC counts that ToBinary wrapped.
        // Local 01:00 on the first day at offset +2h is stored as 2^62 minus one hour, becomes -1h
        // here, and returns to 01:00 once the offset is added.
        if (ticks > TicksCeiling - TicksPerDay) {
            ticks -= TicksCeiling;
        }
        // Only the offset lookup uses the clamped value; ticks itself may still be negative.
        const int64_t utc = ClampTicks(ticks);
        ticks += Clock::LocalOffsetAtUtc(utc).Ticks();
        // Small negative results wrap into the first day, as .NET does for times of day.
        if (ticks < 0) {
            ticks += TicksPerDay;
        }
        if (ticks < MinTicks || ticks > MaxTicks) {
            return std::nullopt;
        }
        return DateTime(ticks, DateTimeKind::Local);
    }
    if (ticks > MaxTicks) {
        return std::nullopt;
    }
    return DateTime(ticks, (bits & KindUtcBits) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

DateTime DateTime::FromBinary(int64_t data) {
    return TryFromBinary(data).value_or(MinValue());
}

// Peels off 400, 100, 4 and 1 year cycles from the day number, then finds the month in the
// cumulative table.
void DateTime::GetDate(int& year, int& month, int& day) const {
    int n = static_cast<int>(_ticks / TicksPerDay);
    const int y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    int y100 = n / DaysPer100Years;
    // The last day of a 400-year cycle is day 146096, and 146096 / 36524 is 4, one past the final
    // century. Day 1460 of a 4-year cycle overshoots in the same way below.
    if (y100 == 4) {
        y100 = 3; // Dec 31 of a 400th year
    }
    n -= y100 * DaysPer100Years;
    const int y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    int y1 = n / DaysPerYear;
    if (y1 == 4) {
        y1 = 3; // Dec 31 of a leap year
    }
    year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    n -= y1 * DaysPerYear;
    // The fourth year of a block is leap, except in block 24, which ends a century; that one is
    // leap only in the fourth century.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? DaysToMonth366 : DaysToMonth365;
    // No month exceeds 31 days, so dividing by 32 never overshoots and the loop only has to move
    // forward. Day 59 of a common year starts at m = 2, moves to 3 and gives March 1.
    int m = (n >> 5) + 1;
    while (n >= days[m]) {
        ++m;
    }
    month = m;
    day = n - days[m - 1] + 1;
}

int DateTime::Year() const {
    int year = 0, month = 0, day = 0;
    GetDate(year, month, day);
    return year;
}

int DateTime::Month() const {
    int year = 0, month = 0, day = 0;
    GetDate(year, month, day);
    return month;
}

int DateTime::Day() const {
    int year = 0, month = 0, day = 0;
    GetDate(year, month, day);
    return day;
}

int DateTime::DayOfYear() const {
    // Subtracts the start of the same year and cuts to whole days; the + 1 makes January 1 day 1.
    return static_cast<int>((_ticks - DateTime(Year(), 1, 1).Ticks()) / TicksPerDay) + 1;
}

engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((_ticks / TicksPerDay + 1) % 7);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) {
        return *this;
    }
    return DateTime(_ticks - Clock::LocalOffsetAtLocal(_ticks).Ticks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) {
        return *this;
    }
    return DateTime(_ticks + Clock::LocalOffsetAtUtc(_ticks).Ticks(), DateTimeKind::Local);
}

int64_t DateTime::ToUnixTimeSeconds() const {
    const int64_t delta = _ticks - UnixEpochTicks;
    // Floor division, so instants before 1970 round towards the past.
    int64_t seconds = delta / TimeSpan::TicksPerSecond;
    // Division truncates towards zero, so one tick before 1970 gives 0 with remainder -1, and this
    // step makes it -1.
    if (delta % TimeSpan::TicksPerSecond < 0) {
        --seconds;
    }
    return seconds;
}

DateTime DateTime::Add(TimeSpan value) const {
    int64_t ticks = 0;
    // Plain signed overflow would be undefined. A sum that fits in 64 bits but leaves the date
    // range is clamped by the constructor instead.
    if (__builtin_add_overflow(_ticks, value.Ticks(), &ticks)) {
        ticks = value.Ticks() > 0 ? MaxTicks : MinTicks;
    }
    return DateTime(ticks, _kind);
}

DateTime DateTime::AddMonths(int months) const {
    int year = 0, month = 0, day = 0;
    GetDate(year, month, day);
    // Counts months from year 0, so January of year 1 is 12, the smallest valid index. The 64-bit
    // sum cannot overflow for any int months. For 2023-01-31 plus 1 the index is 24277, giving
    // year 2023, month 2, and the day drops from 31 to 28.
    const int64_t index = int64_t{year} * 12 + (month - 1) + months;
    if (index < 12) {
        return DateTime(MinTicks, _kind);
    }
    if (index >= 10000 * 12) {
        return DateTime(MaxTicks, _kind);
    }
    const int newYear = static_cast<int>(index / 12);
    const int newMonth = static_cast<int>(index % 12) + 1;
    const int newDay = std::min(day, DaysInMonth(newYear, newMonth));
    // The remainder carries the time of day over unchanged.
    return DateTime(DateToTicks(newYear, newMonth, newDay) + _ticks % TicksPerDay, _kind);
}

std::string DateTime::ToString() const {
    int year = 0, month = 0, day = 0;
    GetDate(year, month, day);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, Hour(), Minute(),
                  Second());
    return buffer;
}

std::string DateTime::ToIsoString() const {
    int year = 0, month = 0, day = 0;
    GetDate(year, month, day);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", year, month, day, Hour(),
                  Minute(), Second(), static_cast<int>(_ticks % TimeSpan::TicksPerSecond));
    // The text is copied out here because buffer is reused for the offset.
    std::string text = buffer;
    if (_kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (_kind == DateTimeKind::Local) {
        const int64_t offsetMinutes = Clock::LocalOffsetAtLocal(_ticks).Ticks() / TimeSpan::TicksPerMinute;
        // The sign is split off so that both parts print as positive numbers: -90 minutes becomes
        // "-01:30".
        const int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+',
                      static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
        text += buffer;
    }
    return text;
}

} // namespace engine
