#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The text formats of remote configuration values, as pure functions. Numbers are read in the
// invariant culture ("." decimal point, "," group separator) and never throw; a text that does not
// fit the format gives nullopt.
namespace RemoteValueFormats {

// Surrounding white space, an optional sign, decimal digits.
std::optional<int> ParseInteger(std::string_view text);

// The platform's integer converter: like ParseInteger, and also hexadecimal after "#", "0x" or "&h"
// (up to 8 digits, two's complement).
std::optional<int> ParseConverterInteger(std::string_view text);

// Surrounding white space, an optional leading sign, digits with an optional "." fraction and an
// optional exponent. No group separators: "1,5" is rejected. Only finite values are accepted.
std::optional<float> ParseDecimal(std::string_view text);

// Every number style: as ParseDecimal, and also "," group separators in the integer part ("1,5" reads
// 15), a trailing sign or parentheses for a negative number. Only finite values are accepted.
std::optional<float> ParseAnyNumber(std::string_view text);

// One "item-count" pair found in a list text: the two digit runs, still as text so that callers can
// range-check them against their own types.
struct ItemPair {
    std::string_view item;
    std::string_view count;
};

// Every match of (\d+)-(\d+) in the text, left to right, not overlapping (ASCII digits).
std::vector<ItemPair> FindItemPairs(std::string_view text);

// The first match of (\d{1,2}):(\d{1,2}) as H * 60 + MM minutes; no range check (7:90 is 510).
std::optional<int> FindTimeOfDay(std::string_view text);

// One "H:MM-weight" entry: minutes = H * 60 + MM, the weight still as text.
struct TimedWeight {
    int minutes = 0;
    std::string_view weight;
};

// Every match of (\d{1,2}):(\d{1,2})-(\d+), left to right, not overlapping.
std::vector<TimedWeight> FindTimedWeights(std::string_view text);

} // namespace RemoteValueFormats
