/*
 * Formats and parses numbers with to_chars and from_chars, so the result does not depend on the
 * process locale. The public functions are thin wrappers over templates shared by the two integer
 * and the two floating types, except FormatFixed, which rounds decimal text itself. Parsers trim
 * the text, take off the sign, and require the remaining characters to be consumed in full;
 * failure gives nullopt. Floating values out of range become infinity or zero, while integers out
 * of range fail.
 */
#include "engine/base/Invariant.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace engine {
namespace {

bool IsWhite(char c) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return Invariant::IsDigit(c);
}

std::string_view Trim(std::string_view text) {
    return Invariant::TrimWhiteSpace(text);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size test must come first, since std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
               };
               return lower(x) == lower(y);
           });
}

// Takes the shortest digits that read back as the same value and lays them out in plain or
// exponent form. The precision only helps decide when to switch form; it never cuts digits, so
// 16777216 as a float keeps all eight.
template <typename T>
std::string FormatShortest(T value, int precision) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0) {
        // Zero is handled apart so that its sign survives.
        return std::signbit(value) ? "-0" : "0";
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    // text is "[-]d[.ddd]e(+|-)xx".
    const bool negative = text.front() == '-';
    const size_t ePos = text.find('e');
    std::string digits;
    for (const char c : text.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0))) {
        if (c != '.') {
            digits += c;
        }
    }
    int exponent = 0;
    std::string_view exponentText = text.substr(ePos + 1);
    // from_chars does not accept a leading plus, so it is removed; a minus is understood.
    if (exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    const int count = static_cast<int>(digits.size());
    const int pointPos = exponent + 1; // digits before the decimal point
    const int maxDigits = std::max(count, precision);
    std::string out = negative ? "-" : "";
    // Exponent form is used when the integer part would be longer than both the digits and the
    // precision, or when more than three zeros would follow the point. With precision 7, 1e7 has
    // pointPos 8 and gives "1E+07", while 1234567 stays plain. 0.0001 has pointPos -3 and stays
    // plain; 0.00001 gives "1E-05".
    if (pointPos > maxDigits || pointPos < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        // Pads the exponent to at least two digits.
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
    } else if (pointPos <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-pointPos), '0');
        out += digits;
    } else if (pointPos >= count) {
        out += digits;
        // Fills up with zeros to the units place: digits "12" with pointPos 4 give "1200".
        out.append(static_cast<size_t>(pointPos - count), '0');
    } else {
        out.append(digits, 0, static_cast<size_t>(pointPos));
        out += '.';
        out.append(digits, static_cast<size_t>(pointPos));
    }
    return out;
}

template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Requiring a digit right after the sign refuses "+-5", "- 5" and a lone sign.
    if (text.empty() || !IsDigit(text.front())) {
        return std::nullopt;
    }
    // Parse the magnitude unsigned so the most negative value fits.
    uint64_t magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Both tests are needed: the first catches values beyond 64 bits, the second leftover
    // characters such as in "12x".
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    constexpr uint64_t maxPositive = static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (negative) {
        if (magnitude > maxPositive + 1) {
            return std::nullopt;
        }
        // Negates without ever forming a value T cannot hold. For int and magnitude 2147483648 it
        // computes 0 - 2147483647 - 1. For "-0" the subtraction wraps, the cast gives -1, and 0 +
        // 1 - 1 is 0.
        return static_cast<T>(0 - static_cast<T>(magnitude - 1) - 1);
    }
    if (magnitude > maxPositive) {
        return std::nullopt;
    }
    return static_cast<T>(magnitude);
}

// For text from_chars found out of range: true when the magnitude is too large, false when too small.
bool IsOverflow(std::string_view text) {
    // Estimates the power of ten from the position of the first non-zero digit plus the written
    // exponent. "1e400" gives 1 + 400, so too large; "0.001e-400" gives -2 - 400, so too small. A
    // rough estimate is enough because out-of-range values lie far from 1.
    int leadingExponent = 0;
    size_t pos = 0;
    bool seenNonZero = false;
    int integerDigits = 0;
    int fractionZeros = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        // Leading zeros do not count, but zeros after the first non-zero digit do.
        if (text[pos] != '0' || seenNonZero) {
            seenNonZero = true;
            ++integerDigits;
        }
    }
    if (pos < text.size() && text[pos] == '.') {
        for (++pos; pos < text.size() && IsDigit(text[pos]); ++pos) {
            if (!seenNonZero && text[pos] == '0') {
                ++fractionZeros;
            } else {
                seenNonZero = true;
            }
        }
    }
    leadingExponent = integerDigits > 0 ? integerDigits : -fractionZeros;
    int64_t exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negative = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negative = text[pos] == '-';
            ++pos;
        }
        for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
            // The cap keeps a very long exponent from overflowing the 64-bit sum.
            exponent = std::min<int64_t>(exponent * 10 + (text[pos] - '0'), int64_t{1} << 40);
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    return exponent + leadingExponent > 0;
}

// Removes what NumberStyle::Any allows beyond Float: parentheses, a trailing sign, thousands separators.
std::optional<std::string> NormaliseAny(std::string_view text) {
    // The sign is collected apart and put in front at the end: "(1,234.5)" becomes "-1234.5" and
    // "5-" becomes "-5".
    std::string sign;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text = text.substr(1, text.size() - 2);
        sign = "-";
    } else if (!text.empty() && (text.back() == '+' || text.back() == '-')) {
        sign = std::string(1, text.back());
        text.remove_suffix(1);
    }
    std::string out;
    bool inInteger = true;
    bool seenDigit = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Commas are dropped only after a digit and before the point or exponent. Group sizes are
        // not checked, so "1,2,3" reads as 123. A comma elsewhere stays in the text and makes the
        // later parse fail.
        if (c == ',' && inInteger && seenDigit) {
            continue;
        }
        if (c == '.' || c == 'e' || c == 'E') {
            inInteger = false;
        }
        if (IsDigit(c)) {
            seenDigit = true;
        }
        out += c;
    }
    if (!sign.empty()) {
        // A sign may not appear twice.
        if (!out.empty() && (out.front() == '+' || out.front() == '-')) {
            return std::nullopt;
        }
        out.insert(0, sign);
    }
    return out;
}

template <typename T>
std::optional<T> ParseFloating(std::string_view text, NumberStyle style) {
    text = Trim(text);
    // Declared at function level because text becomes a view into it and is used until the end.
    std::string normalised;
    if (style == NumberStyle::Any) {
        auto any = NormaliseAny(text);
        if (!any) {
            return std::nullopt;
        }
        normalised = std::move(*any);
        text = normalised;
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Runs after the sign is removed, so "-Infinity" works too. The sign of a NaN is ignored.
    if (style != NumberStyle::Integer) {
        if (EqualsIgnoreCase(text, "Infinity")) {
            return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        }
        if (EqualsIgnoreCase(text, "NaN")) {
            return std::numeric_limits<T>::quiet_NaN();
        }
    }
    // from_chars would also take "inf", "nan" and (with Integer style) a fraction; only plain digits may
    // start.
    if (!IsDigit(text.front()) && !(style != NumberStyle::Integer && text.front() == '.')) {
        // This also stops a second sign. from_chars accepts a minus of its own, so "--5" would
        // otherwise come back as 5.
        return std::nullopt;
    }
    const std::chars_format format =
        style == NumberStyle::Integer ? std::chars_format::fixed : std::chars_format::general;
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, format);
    if (result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    if (style == NumberStyle::Integer && text.find('.') != std::string_view::npos) {
        return std::nullopt;
    }
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves value untouched when the number is out of range, so the result is
        // chosen here. The sign is applied afterwards, so "-1e400" gives negative infinity.
        value = IsOverflow(text) ? std::numeric_limits<T>::infinity() : T{0};
    } else if (result.ec != std::errc{}) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace

std::string Invariant::FormatFloat(float value) {
    // With 7, whole numbers of up to seven digits never use exponent form.
    return FormatShortest(value, 7);
}

std::string Invariant::FormatDouble(double value) {
    return FormatShortest(value, 15);
}

std::string Invariant::FormatFixed(double value, int decimals) {
    // The upper limit also keeps the rounding digit read below well inside the 1074 that are
    // written.
    decimals = std::clamp(decimals, 0, 15);
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Every double has at most 1074 fraction digits, so this text is its exact value; rounding it here
    // makes exact halves go away from zero, as the platform's fixed-point format does.
    static constexpr int ExactDigits = 1074;
    // The largest double has 309 integer digits, so with the point and 1074 fraction digits 1384
    // characters are needed.
    std::string buffer(1500, '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::fixed, ExactDigits);
    if (result.ec != std::errc{}) {
        return "0";
    }
    buffer.resize(static_cast<size_t>(result.ptr - buffer.data()));
    const size_t point = buffer.find('.');
    // The text is exact, so the first dropped digit alone tells whether the rest is at least half.
    // 0.125 with 2 decimals sees '5' and gives "0.13".
    const bool roundUp = buffer[point + 1 + static_cast<size_t>(decimals)] >= '5';
    std::string digits = buffer.substr(0, point) + buffer.substr(point + 1, static_cast<size_t>(decimals));
    if (roundUp) {
        // Carries through trailing nines. 9.96 with 1 decimal starts as "99", turns into "00", and
        // gains a leading '1' to give "100".
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(0, 1, '1');
        } else {
            ++digits[i - 1];
        }
    }
    // Measured after the carry, which may have added a digit: "100" with 1 decimal splits into
    // "10" and "0", giving "10.0".
    const size_t integerDigits = digits.size() - static_cast<size_t>(decimals);
    // The sign comes from the input, not the rounded digits, so -0.001 with 2 decimals gives
    // "-0.00".
    std::string out = std::signbit(value) ? "-" : "";
    out.append(digits, 0, integerDigits);
    if (decimals > 0) {
        out += '.';
        out.append(digits, integerDigits);
    }
    return out;
}

std::optional<int> Invariant::ParseInt(std::string_view text) {
    return ParseInteger<int>(text);
}

std::optional<int64_t> Invariant::ParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

std::optional<float> Invariant::ParseFloat(std::string_view text, NumberStyle style) {
    return ParseFloating<float>(text, style);
}

std::optional<double> Invariant::ParseDouble(std::string_view text, NumberStyle style) {
    return ParseFloating<double>(text, style);
}

// Narrows the view without copying, so the result is valid only as long as the caller's
// characters. Text made up of white space alone gives an empty view.
std::string_view Invariant::TrimWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace engine
