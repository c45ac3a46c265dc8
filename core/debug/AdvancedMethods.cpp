/*
 * Turns text into numbers, booleans and strings for TryConvert, and logs exceptions caught by
 * SafeInvoke. TryConvert sets the target to its default before it picks a Convert overload by
 * type, so the overloads may leave the target alone when they fail. Both integer overloads share
 * ParseInteger, which tells hexadecimal from decimal by prefix; the floating-point ones hand the
 * text to engine::Invariant. No state is kept between calls.
 */
#include "core/debug/AdvancedMethods.h"

#include "engine/base/Invariant.h"
#include "engine/base/Log.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

namespace {

constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

// Returns a view into the caller's buffer, so the result must not outlive the text passed in.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    // Cannot be npos here, since a character that is not white space was found above.
    const std::size_t last = text.find_last_not_of(WhiteSpace);
    return text.substr(first, last - first + 1);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, so the result does not depend on the locale.
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Parses all of `digits` (no sign) in the base; false on anything else or on overflow of uint64.
bool ParseMagnitude(std::string_view digits, int base, std::uint64_t& magnitude) {
    if (digits.empty()) {
        return false;
    }
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    // Parsing stops at the first character that is not a digit, so the end pointer must be checked
    // too: "12G" in base 16 reads 0x12 but is refused.
    return ec == std::errc() && ptr == digits.data() + digits.size();
}

// Writes `value` only on success.
template <class T>
bool ParseInteger(std::string_view input, T& value) {
    using Unsigned = std::make_unsigned_t<T>;
    const std::string_view text = Trim(input);

    // Hexadecimal is the bit pattern of the type: "FFFFFFFF" is -1 for int. No sign is allowed.
    std::string_view hex;
    bool isHex = false;
    if (!text.empty() && text[0] == '#') {
        hex = text.substr(1);
        isHex = true;
    } else if (StartsWithIgnoreCase(text, "0x") || StartsWithIgnoreCase(text, "&h")) {
        hex = text.substr(2);
        isHex = true;
    }
    std::uint64_t magnitude = 0;
    if (isHex) {
        // The limit is that of the unsigned type: for int "FFFFFFFF" passes, while "1FFFFFFFF"
        // needs 33 bits and fails.
        if (!ParseMagnitude(hex, 16, magnitude) || magnitude > std::numeric_limits<Unsigned>::max()) {
            return false;
        }
        value = static_cast<T>(static_cast<Unsigned>(magnitude));
        return true;
    }

    // Decimal: white space, an optional sign and digits, range-checked.
    std::optional<std::int64_t> parsed = engine::Invariant::ParseInt64(text);
    // Parsed as 64 bits first, then narrowed: for int, "3000000000" fails here, though the same
    // magnitude in hexadecimal, "0xB2D05E00", gives -1294967296.
    if (!parsed || *parsed < std::numeric_limits<T>::min() || *parsed > std::numeric_limits<T>::max()) {
        return false;
    }
    value = static_cast<T>(*parsed);
    return true;
}

} // namespace

bool AdvancedMethods::Convert(std::string_view input, int& value) {
    return ParseInteger(input, value);
}

bool AdvancedMethods::Convert(std::string_view input, long long& value) {
    return ParseInteger(input, value);
}

// Floating point: a sign, a decimal point, an exponent, "NaN" and "Infinity"; magnitudes beyond the
// type's range read as infinity, as the platform's parser does.
bool AdvancedMethods::Convert(std::string_view input, float& value) {
    const auto parsed = engine::Invariant::ParseFloat(input, engine::NumberStyle::Float);
    if (parsed) {
        value = *parsed;
    }
    return parsed.has_value();
}

bool AdvancedMethods::Convert(std::string_view input, double& value) {
    const auto parsed = engine::Invariant::ParseDouble(input, engine::NumberStyle::Float);
    if (parsed) {
        value = *parsed;
    }
    return parsed.has_value();
}

bool AdvancedMethods::Convert(std::string_view input, bool& value) {
    const std::string_view text = Trim(input);
    if (EqualsIgnoreCase(text, "True")) {
        value = true;
        return true;
    }
    // Does not write `value` for "False"; the result is right because TryConvert has already set
    // it to false.
    return EqualsIgnoreCase(text, "False");
}

// Kept as is, surrounding white space included.
bool AdvancedMethods::Convert(std::string_view input, std::string& value) {
    value = std::string(input);
    return true;
}

// Needs a non-null exception, as rethrowing a null one is undefined. The outer try keeps a
// throwing log from ending the program through noexcept.
void AdvancedMethods::LogCallbackFailure(std::exception_ptr exception) noexcept {
    try {
        try {
            // Rethrown so that the handlers below can tell its type and reach the message.
            std::rethrow_exception(exception);
        } catch (const std::exception& error) {
            engine::Log::Exception(error.what());
        } catch (...) {
            engine::Log::Exception("Unknown exception");
        }
    } catch (...) {
        // The log itself failed; nothing is left to tell.
    }
}
