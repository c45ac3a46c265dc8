/*
 * Turns the text of remote values into numbers, item lists and times. The whole-value parsers hand
 * the text to engine::Invariant, adding hex prefixes for integers and a finiteness check for
 * floats, and answer nullopt when it does not convert. The Find functions instead scan for matches
 * anywhere in the text and step over whatever lies between. Item numbers, counts and weights come
 * back as views into the input, so the text must outlive them and range checks are left to the
 * caller.
 */
#include "core/config/RemoteValueFormats.h"

#include "engine/base/Invariant.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace RemoteValueFormats {
namespace {

bool IsDigit(char c) {
    return engine::Invariant::IsDigit(c);
}

std::string_view Trim(std::string_view text) {
    return engine::Invariant::TrimWhiteSpace(text);
}

// Length of the digits starting at from. A start at the end of the text gives 0, which lets
// callers pass the position after a separator without checking it first.
std::size_t DigitRun(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end - from;
}

// Eight digits fill exactly 32 bits, and the upper half of that range wraps to negative numbers:
// "FFFFFFFF" gives -1. The prefix must already be removed, as from_chars does not accept one.
std::optional<int> ParseHex(std::string_view digits) {
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (ec != std::errc{} || ptr != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Keeps infinity and NaN from passing as parsed numbers, so the getters use their defaults
// instead.
std::optional<float> Finite(std::optional<float> value) {
    if (value && !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> ParseInteger(std::string_view text) {
    return engine::Invariant::ParseInt(text);
}

// Accepts "#FF", "0xFF" and "&HFF" as 255 and leaves everything else to ParseInteger. A prefix
// with nothing after it gives nullopt through ParseHex.
std::optional<int> ParseConverterInteger(std::string_view text) {
    std::string_view trimmed = Trim(text);
    if (!trimmed.empty() && trimmed.front() == '#') {
        return ParseHex(trimmed.substr(1));
    }
    if (trimmed.size() >= 2 && ((trimmed[0] == '0' && (trimmed[1] == 'x' || trimmed[1] == 'X')) ||
                                (trimmed[0] == '&' && (trimmed[1] == 'h' || trimmed[1] == 'H')))) {
        return ParseHex(trimmed.substr(2));
    }
    return ParseInteger(trimmed);
}

std::optional<float> ParseDecimal(std::string_view text) {
    return Finite(engine::Invariant::ParseFloat(text, engine::NumberStyle::Float));
}

std::optional<float> ParseAnyNumber(std::string_view text) {
    return Finite(engine::Invariant::ParseFloat(text, engine::NumberStyle::Any));
}

// Finds each digits-dash-digits group from left to right without overlap. In "1-2-3" the pair 1-2
// uses up the 2, so the 3 is left without a partner.
std::vector<ItemPair> FindItemPairs(std::string_view text) {
    std::vector<ItemPair> pairs;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t first = DigitRun(text, i);
        if (first == 0) {
            ++i;
            continue;
        }
        const std::size_t dash = i + first;
        const std::size_t second = dash < text.size() && text[dash] == '-' ? DigitRun(text, dash + 1) : 0;
        if (second == 0) {
            // No match can start inside this digit run either: the run is followed by the same non-dash.
            i = dash;
            continue;
        }
        pairs.push_back({text.substr(i, first), text.substr(dash + 1, second)});
        i = dash + 1 + second;
    }
    return pairs;
}

namespace {

// A match of (\d{1,2}):(\d{1,2}) starting at i: the hours, minutes and the position after the match.
struct TimeMatch {
    int hours = 0;
    int minutes = 0;
    std::size_t end = 0;
};

// Matches only at i itself; the callers move i along. In "123:45" nothing matches at 0, but 23:45
// matches at 1. Hours and minutes are not held to a clock's range, so a duration of "36:00" is
// accepted too.
std::optional<TimeMatch> TimeAt(std::string_view text, std::size_t i) {
    const std::size_t run = DigitRun(text, i);
    if (run == 0) {
        return std::nullopt;
    }
    // Greedy two-digit hours first, then one digit (only one of them can be followed by the colon).
    std::size_t hoursLength = 0;
    if (run >= 2 && i + 2 < text.size() && text[i + 2] == ':') {
        hoursLength = 2;
    } else if (i + 1 < text.size() && text[i + 1] == ':') {
        hoursLength = 1;
    } else {
        return std::nullopt;
    }
    const std::size_t minutesStart = i + hoursLength + 1;
    const std::size_t minutesRun = DigitRun(text, minutesStart);
    if (minutesRun == 0) {
        return std::nullopt;
    }
    // Takes two digits at most: in "1:305" the minutes are 30 and end points at the 5.
    const std::size_t minutesLength = minutesRun >= 2 ? 2 : 1;
    TimeMatch match;
    for (std::size_t k = 0; k < hoursLength; ++k) {
        match.hours = match.hours * 10 + (text[i + k] - '0');
    }
    for (std::size_t k = 0; k < minutesLength; ++k) {
        match.minutes = match.minutes * 10 + (text[minutesStart + k] - '0');
    }
    match.end = minutesStart + minutesLength;
    return match;
}

} // namespace

// The first time in the text wins: "from 9:30 to 18:00" gives 570.
std::optional<int> FindTimeOfDay(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (auto match = TimeAt(text, i)) {
            return match->hours * 60 + match->minutes;
        }
    }
    return std::nullopt;
}

std::vector<TimedWeight> FindTimedWeights(std::string_view text) {
    std::vector<TimedWeight> entries;
    std::size_t i = 0;
    while (i < text.size()) {
        auto match = TimeAt(text, i);
        // The dash must follow the minutes directly, and end is checked against the size before
        // that character is read.
        if (!match || match->end >= text.size() || text[match->end] != '-') {
            // Moves on by one character, not by the whole digit run, because a match can begin
            // inside it: "123:45-6" yields 23:45, or 1425 minutes, with weight "6".
            ++i;
            continue;
        }
        const std::size_t weightRun = DigitRun(text, match->end + 1);
        if (weightRun == 0) {
            ++i;
            continue;
        }
        entries.push_back({match->hours * 60 + match->minutes, text.substr(match->end + 1, weightRun)});
        i = match->end + 1 + weightRun;
    }
    return entries;
}

} // namespace RemoteValueFormats
