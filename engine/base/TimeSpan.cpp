/*
 * Builds, combines, prints and parses durations held as one signed 64-bit tick count. Factories
 * and arithmetic clamp an overflow to the nearest limit, while TryParse rejects text that does not
 * fit. ToString and TryParse mirror each other, so a value survives the round trip to the tick.
 * MinValue has no positive counterpart in int64, which is why negating, printing and parsing each
 * give it special care.
 */
#include "engine/base/TimeSpan.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result)) {
        // A sum overflows only when both operands have the same sign, so the sign of b tells the
        // direction.
        return b > 0 ? INT64_MAX : INT64_MIN;
    }
    return result;
}

int64_t SaturatingMul(int64_t a, int64_t b) {
    int64_t result = 0;
    if (__builtin_mul_overflow(a, b, &result)) {
        return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
    }
    return result;
}

// NaN is handled first because it fails both comparisons below. The limits come before the cast
// because converting an out-of-range double to int64 is undefined. 1.5 seconds becomes 15,000,000
// ticks.
TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
    if (std::isnan(value)) {
        return TimeSpan::Zero();
    }
    const double ticks = value * static_cast<double>(ticksPerUnit);
    // 2^63 as a double; anything at or beyond it saturates.
    if (ticks >= 9223372036854775808.0) {
        return TimeSpan::MaxValue();
    }
    if (ticks <= -9223372036854775808.0) {
        return TimeSpan::MinValue();
    }
    return TimeSpan(static_cast<int64_t>(ticks));
}

bool IsWhite(char c) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Reads at least one digit into value (at most maxDigits); false on none or on overflow of int64.
bool ReadNumber(std::string_view text, size_t& pos, int64_t& value, size_t maxDigits = 19) {
    const size_t start = pos;
    value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < maxDigits) {
        // Nineteen digits can still exceed int64, so the digit limit alone is not enough.
        if (__builtin_mul_overflow(value, int64_t{10}, &value) ||
            __builtin_add_overflow(value, int64_t{text[pos] - '0'}, &value)) {
            return false;
        }
        ++pos;
    }
    // A digit left over after maxDigits is an error, not the start of the next field: "123" with a
    // limit of 2 fails.
    return pos > start && (pos >= text.size() || text[pos] < '0' || text[pos] > '9');
}

} // namespace

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Clamping happens at each step, not on the true total: too many days give MaxValue, and hours
    // of -1 then take one hour off that.
    int64_t ticks = SaturatingMul(days, TicksPerDay);
    ticks = SaturatingAdd(ticks, SaturatingMul(hours, TicksPerHour));
    ticks = SaturatingAdd(ticks, SaturatingMul(minutes, TicksPerMinute));
    ticks = SaturatingAdd(ticks, SaturatingMul(seconds, TicksPerSecond));
    _ticks = SaturatingAdd(ticks, SaturatingMul(milliseconds, TicksPerMillisecond));
}

TimeSpan TimeSpan::FromDays(double value) {
    return FromUnits(value, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double value) {
    return FromUnits(value, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return FromUnits(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return FromUnits(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return FromUnits(value, TicksPerMillisecond);
}

TimeSpan TimeSpan::Duration() const {
    return _ticks < 0 ? Negate() : *this;
}

TimeSpan TimeSpan::Negate() const {
    // Negating INT64_MIN would overflow, so it gives MaxValue, one tick short of the true
    // magnitude. Duration inherits this.
    return TimeSpan(_ticks == INT64_MIN ? INT64_MAX : -_ticks);
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    return TimeSpan(SaturatingAdd(a._ticks, b._ticks));
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    int64_t result = 0;
    // Subtracts directly instead of adding Negate(b), which would be one tick off for MinValue.
    // Overflow needs operands of opposite sign, so a negative b means the result was too large.
    if (__builtin_sub_overflow(a._ticks, b._ticks, &result)) {
        return b._ticks < 0 ? TimeSpan::MaxValue() : TimeSpan::MinValue();
    }
    return TimeSpan(result);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so MinValue formats too.
    const bool negative = _ticks < 0;
    // Unsigned subtraction wraps by definition, so INT64_MIN yields exactly 2^63.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(_ticks) : static_cast<uint64_t>(_ticks);
    const uint64_t days = magnitude / TicksPerDay;
    const uint64_t rest = magnitude % TicksPerDay;
    const unsigned hours = static_cast<unsigned>(rest / TicksPerHour);
    // rest / TicksPerMinute counts all minutes of the day, hence the remainder by 60. For 90,061.5
    // seconds the fields are 1 day, 1 hour, 1 minute, 1 second and 5,000,000 ticks, printed as
    // 1.01:01:01.5000000.
    const unsigned minutes = static_cast<unsigned>(rest / TicksPerMinute % 60);
    const unsigned seconds = static_cast<unsigned>(rest / TicksPerSecond % 60);
    const unsigned fraction = static_cast<unsigned>(rest % TicksPerSecond);
    char buffer[64];
    int length = 0;
    if (days > 0) {
        length = std::snprintf(buffer, sizeof buffer, "%s%llu.%02u:%02u:%02u", negative ? "-" : "",
                               static_cast<unsigned long long>(days), hours, minutes, seconds);
    } else {
        length = std::snprintf(buffer, sizeof buffer, "%s%02u:%02u:%02u", negative ? "-" : "", hours, minutes,
                               seconds);
    }
    std::string text(buffer, static_cast<size_t>(length));
    if (fraction != 0) {
        // The zero padding carries the place value: 5 ticks must print as .0000005.
        std::snprintf(buffer, sizeof buffer, ".%07u", fraction);
        text += buffer;
    }
    return text;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && IsWhite(text[pos])) {
        ++pos;
    }
    size_t end = text.size();
    while (end > pos && IsWhite(text[end - 1])) {
        --end;
    }
    // Only the end is cut; pos already skips the leading blanks. Blank text leaves no digits, so
    // the first ReadNumber rejects it.
    text = text.substr(0, end);
    const bool negative = pos < text.size() && text[pos] == '-';
    if (negative) {
        ++pos;
    }
    int64_t first = 0;
    if (!ReadNumber(text, pos, first)) {
        return std::nullopt;
    }
    int64_t days = 0;
    int64_t hours = 0;
    int64_t minutes = 0;
    int64_t seconds = 0;
    int64_t fraction = 0;
    // What follows the first number decides its meaning: "5" is five days, "5:00" is five hours,
    // and in "5.01:00" the dot marks days. "1.5" is rejected, because hours after a dot need
    // minutes.
    if (pos == text.size()) {
        days = first;
    } else {
        if (text[pos] == '.') {
            days = first;
            ++pos;
            if (!ReadNumber(text, pos, hours, 2)) {
                return std::nullopt;
            }
        } else {
            hours = first;
        }
        if (pos >= text.size() || text[pos] != ':') {
            return std::nullopt;
        }
        ++pos;
        if (!ReadNumber(text, pos, minutes, 2)) {
            return std::nullopt;
        }
        if (pos < text.size()) {
            if (text[pos] != ':') {
                return std::nullopt;
            }
            ++pos;
            if (!ReadNumber(text, pos, seconds, 2)) {
                return std::nullopt;
            }
            if (pos < text.size()) {
                if (text[pos] != '.') {
                    return std::nullopt;
                }
                ++pos;
                const size_t fractionStart = pos;
                if (!ReadNumber(text, pos, fraction, 7)) {
                    return std::nullopt;
                }
                // Scales the digits read to ticks: ".5" reads 5 and is multiplied by ten six
                // times, to 5,000,000.
                for (size_t digits = pos - fractionStart; digits < 7; ++digits) {
                    fraction *= 10;
                }
            }
        }
        // This must precede the products below: hours may have come from the unlimited first
        // number, and the range check keeps them from overflowing.
        if (pos != text.size() || hours > 23 || minutes > 59 || seconds > 59) {
            return std::nullopt;
        }
    }
    // Accumulate as a negative number so "-10675199.02:48:05.4775808" (MinValue) fits.
    int64_t ticks = 0;
    const int64_t parts[] = {hours * TicksPerHour, minutes * TicksPerMinute, seconds * TicksPerSecond,
                             fraction};
    if (__builtin_mul_overflow(days, -TicksPerDay, &ticks)) {
        return std::nullopt;
    }
    for (const int64_t part : parts) {
        if (__builtin_sub_overflow(ticks, part, &ticks)) {
            return std::nullopt;
        }
    }
    if (!negative) {
        // The magnitude 2^63 exists only as a negative number, so without a minus sign the text is
        // out of range.
        if (ticks == INT64_MIN) {
            return std::nullopt;
        }
        ticks = -ticks;
    }
    return TimeSpan(ticks);
}

} // namespace engine
