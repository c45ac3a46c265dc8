#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Which forms a number parser accepts. Every style allows white space (space, \t..\r) around the number
// and a leading '+' or '-' directly before it; '.' is the only decimal point.
enum class NumberStyle {
    Integer, // digits only
    Float,   // digits with a decimal point and an exponent; "Infinity", "-Infinity", "NaN" (any case)
    Any,     // Float plus ',' as a thousands separator in the integer part, a trailing sign and (1) for -1
};

// Culture-independent number text, matching the invariant culture of the game's original platform.
// Nothing here reads the C locale and nothing throws.
struct Invariant {
    // Shortest text that reads back to the same value. Plain digits while the decimal exponent e
    // (value = d.ddd x 10^e) satisfies -5 < e < max(P, significant digits), P = 7 for float and 15 for
    // double; otherwise scientific with a signed exponent of at least two digits:
    // 1.5 -> "1.5", 0.0001 -> "0.0001", 0.00001 -> "1E-05", 1e7f -> "1E+07", 1e15 -> "1E+15".
    // Specials: "NaN", "Infinity", "-Infinity"; negative zero is "-0".
    // Without the leading and trailing white space (space, tab to carriage return) that parsing skips.
    static std::string_view TrimWhiteSpace(std::string_view text);
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    // The value of a hexadecimal digit of either case, -1 for any other character.
    static int HexDigitValue(char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }

    static std::string FormatFloat(float value);
    static std::string FormatDouble(double value);
    // Fixed-point with exactly `decimals` digits after the point (0..15); exact halves round away from zero.
    static std::string FormatFixed(double value, int decimals);
    static std::string FormatInt(int64_t value) { return std::to_string(value); }

    // nullopt for empty text, anything beyond the style's forms, or a value out of the type's range.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<int64_t> ParseInt64(std::string_view text);
    // Out-of-range magnitudes give +-Infinity (or 0 when too small), as the platform's float parser does.
    static std::optional<float> ParseFloat(std::string_view text, NumberStyle style = NumberStyle::Float);
    static std::optional<double> ParseDouble(std::string_view text, NumberStyle style = NumberStyle::Float);
};

} // namespace engine
