/*
 * Parses the text strictly from left to right with a small cursor, then turns the collected parts
 * into ticks. The date is required, and the time and the zone are each optional. Leftover
 * characters or a part out of range give nullopt. An offset decides at the end whether the
 * wall-clock time is kept or converted to this machine's zone.
 */
#include "engine/platform/nrbf/IsoDateTime.h"

#include "engine/base/Clock.h"
#include "engine/base/TimeSpan.h"

namespace engine::nrbf {
namespace {

class Cursor {
public:
    explicit Cursor(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _position == _text.size(); }
    // The '\0' at the end matches no digit or separator, so the other methods need no end check of
    // their own.
    char Peek() const { return AtEnd() ? '\0' : _text[_position]; }
    bool Take(char expected) {
        if (Peek() != expected) {
            return false;
        }
        ++_position;
        return true;
    }
    // Needs exactly count digits. On failure the digits already read stay consumed, so the caller
    // has to give up and not try another form.
    bool Digits(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = Peek();
            if (c < '0' || c > '9') {
                return false;
            }
            value = value * 10 + (c - '0');
            ++_position;
        }
        return true;
    }
    bool IsDigit() const { return Peek() >= '0' && Peek() <= '9'; }

private:
    std::string_view _text;
    size_t _position = 0;
};

} // namespace

std::optional<engine::DateTime> ParseIsoDateTime(std::string_view text) {
    Cursor in(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!in.Digits(4, year) || !in.Take('-') || !in.Digits(2, month) || !in.Take('-') || !in.Digits(2, day)) {
        return std::nullopt;
    }
    int64_t fractionTicks = 0;
    if (in.Take('T') || in.Take(' ')) {
        if (!in.Digits(2, hour) || !in.Take(':') || !in.Digits(2, minute)) {
            return std::nullopt;
        }
        if (in.Take(':')) {
            if (!in.Digits(2, second)) {
                return std::nullopt;
            }
            if (in.Take('.')) {
                if (!in.IsDigit()) {
                    return std::nullopt;
                }
                // Each digit is worth a tenth of the one before: with 10,000,000 ticks per second,
                // ".25" adds 2,000,000 and 500,000. After seven digits scale is 0, so further
                // digits are consumed but add nothing.
                int64_t scale = TimeSpan::TicksPerSecond;
                while (in.IsDigit()) {
                    int digit = 0;
                    in.Digits(1, digit);
                    scale /= 10;
                    fractionTicks += digit * scale;
                }
            }
        }
    }
    auto kind = DateTimeKind::Unspecified;
    int64_t offsetTicks = 0;
    bool hasOffset = false;
    if (in.Take('Z')) {
        kind = DateTimeKind::Utc;
    } else if (in.Peek() == '+' || in.Peek() == '-') {
        const bool negative = in.Peek() == '-';
        // Steps over the sign, whichever of the two it is.
        in.Take(in.Peek());
        int offsetHours = 0, offsetMinutes = 0;
        if (!in.Digits(2, offsetHours)) {
            return std::nullopt;
        }
        if (in.Take(':')) {
            if (!in.Digits(2, offsetMinutes)) {
                return std::nullopt;
            }
        } else if (in.IsDigit() && !in.Digits(2, offsetMinutes)) {
            return std::nullopt;
        }
        // Both parts are unsigned here, so the upper limits are enough; the sign is applied below.
        if (offsetHours > 14 || offsetMinutes > 59) {
            return std::nullopt;
        }
        offsetTicks = (offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute) *
                      (negative ? -1 : 1);
        hasOffset = true;
    }
    if (!in.AtEnd()) {
        return std::nullopt;
    }
    // The fraction is left out of this call because it is finer than milliseconds; it is added as
    // ticks afterwards. With an offset the kind is provisionally Utc, ready for the conversion at
    // the end.
    const std::optional<DateTime> date =
        DateTime::TryCreate(year, month, day, hour, minute, second, 0, hasOffset ? DateTimeKind::Utc : kind);
    if (!date) {
        return std::nullopt;
    }
    const int64_t wallTicks = date->Ticks() + fractionTicks;
    // The offset this machine's zone has at that wall-clock time: the text is how a local time is written
    // (DateTime::ToIsoString), and the wall-clock is taken as it stands. Converting it through UTC would
    // move a time inside a daylight-saving gap or overlap by an hour.
    if (hasOffset && Clock::LocalOffsetAtLocal(wallTicks).Ticks() == offsetTicks) {
        return DateTime(wallTicks, DateTimeKind::Local);
    }
    // 12:00+02:00 becomes 10:00 UTC. Without an offset nothing is subtracted.
    const int64_t ticks = wallTicks - offsetTicks;
    // Near either end of the calendar the offset can push a valid date out of range, so this is
    // tested before a DateTime is built.
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) {
        return std::nullopt;
    }
    const DateTime value(ticks, date->Kind());
    return hasOffset ? value.ToLocalTime() : value;
}

} // namespace engine::nrbf
