/*
 * Turns a stored argument into text, either plainly or under a numeric format string. Formatting
 * works on decimal digits without a sign: the value becomes DecimalDigits, FixedDigits rounds and
 * lays them out, and the sign is put back last. ToString(format) tries the standard letter formats
 * first, then the custom patterns, and falls back to the plain text when neither parses.
 */
#include "core/debug/FormatArgument.h"

#include "engine/base/Invariant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

std::string GroupThousands(const std::string& digits) {
    std::string grouped;
    const std::size_t count = digits.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for "1234567"
        // that is before index 1 (six left) and index 4 (three left), giving "1,234,567". The
        // input must be bare digits, without sign or point.
        if (i > 0 && (count - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

// A magnitude as significant decimal digits d1 d2 d3 ... meaning 0.d1d2d3... * 10^(exponent + 1).
struct DecimalDigits {
    std::string digits;
    // Power of ten of the first digit: 1234 is "1234" with exponent 3, and 0.05 is "5" with
    // exponent -2.
    int exponent = 0;
};

// Shortest round-trip digits of |value| for its own type, so 0.1f reads as "1" e-1, not as the
// digits of its double widening.
DecimalDigits ShortestDigits(double value, bool single) {
    char buffer[64];
    std::to_chars_result result;
    // The float overload of to_chars must be chosen here, since the shortest digits depend on the
    // type. The value has to be finite, because the parsing below relies on an 'e' in the text;
    // ToString returns earlier for infinities and NaN.
    if (single) {
        result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(static_cast<float>(value)),
                               std::chars_format::scientific);
    } else {
        result =
            std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value), std::chars_format::scientific);
    }
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t ePos = text.find('e');
    DecimalDigits decimal;
    for (char c : text.substr(0, ePos)) {
        if (c != '.') {
            decimal.digits += c;
        }
    }
    const char* exponentStart = text.data() + ePos + 1;
    // to_chars writes "e+02", but from_chars accepts only a minus sign, so the plus is stepped
    // over.
    if (*exponentStart == '+') {
        ++exponentStart;
    }
    std::from_chars(exponentStart, text.data() + text.size(), decimal.exponent);
    return decimal;
}

DecimalDigits IntegerDigits(const std::string& magnitude) {
    return {magnitude, static_cast<int>(magnitude.size()) - 1};
}

// Fixed notation with `precision` fraction digits, rounded half away from zero on the digits above:
// 2.345 with two places is "2.35", as a reader of the value would expect.
std::string FixedDigits(DecimalDigits decimal, int precision) {
    int integerCount = decimal.exponent + 1;
    // Number of leading digits that survive. For 2.345 with two places it is 1 + 2 = 3, so the
    // digit at index 3, '5', decides the rounding and "234" becomes "235".
    const int keep = integerCount + precision;
    std::string digits = decimal.digits;
    // The value is below a tenth of the last place, so it rounds to zero: 0.001 with one place has
    // keep = -1 and gives "0.0".
    if (keep < 0) {
        digits.clear();
    } else if (static_cast<std::size_t>(keep) < digits.size()) {
        const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (roundUp) {
            // With keep = 0 no digit is left and i starts at -1, so the carry below creates the
            // only one: 0.06 with one place becomes "0.1".
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                // The carry ran past the first digit, so the number gains a place: 9.99 with one
                // place goes from "99" through "00" to "100", and integerCount grows to 2 to give
                // "10.0".
                digits.insert(digits.begin(), '1');
                ++integerCount;
            }
        }
    }
    // Digit k of `digits` sits at position integerCount - 1 - k left of the point.
    auto digitAt = [&](int k) {
        // Positions outside the stored digits are zeros: a negative k is a zero just after the
        // point, as in 0.05, and a k past the end is trailing padding.
        return k >= 0 && static_cast<std::size_t>(k) < digits.size() ? digits[static_cast<std::size_t>(k)]
                                                                     : '0';
    };
    std::string out;
    if (integerCount <= 0) {
        out = "0";
    } else {
        for (int k = 0; k < integerCount; ++k) {
            out += digitAt(k);
        }
    }
    if (precision > 0) {
        out += '.';
        for (int p = 0; p < precision; ++p) {
            out += digitAt(integerCount + p);
        }
    }
    return out;
}

bool HasNonZeroDigit(std::string_view text) {
    for (char c : text) {
        if (c >= '1' && c <= '9') {
            return true;
        }
    }
    return false;
}

struct StandardFormat {
    char letter = 0;
    std::optional<int> precision;
};

std::optional<StandardFormat> ParseStandard(std::string_view format) {
    // One letter and at most two characters of precision, which keeps the padding and fraction
    // lengths below a hundred.
    if (format.empty() || format.size() > 3) {
        return std::nullopt;
    }
    const char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
        return std::nullopt;
    }
    StandardFormat standard{letter, std::nullopt};
    if (format.size() > 1) {
        int precision = 0;
        const auto [ptr, ec] = std::from_chars(format.data() + 1, format.data() + format.size(), precision);
        if (ec != std::errc() || ptr != format.data() + format.size()) {
            return std::nullopt;
        }
        standard.precision = precision;
    }
    return standard;
}

struct CustomFormat {
    // Fewest integer digits to show; shorter numbers are padded with zeros.
    int integerZeros = 0;
    bool grouping = false;
    // Fraction digits that stay even when they are trailing zeros.
    int fractionZeros = 0;
    // Most fraction digits shown, and the place the value is rounded to.
    int fractionPlaces = 0;
};

std::optional<CustomFormat> ParseCustom(std::string_view format) {
    if (format.empty() || format.find_first_not_of("0#.,") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t point = format.find('.');
    const std::string_view integerPart = format.substr(0, point);
    const std::string_view fractionPart =
        point == std::string_view::npos ? std::string_view() : format.substr(point + 1);
    if (fractionPart.find_first_of(".,") != std::string_view::npos || fractionPart.size() > 40) {
        return std::nullopt;
    }
    CustomFormat custom;
    for (char c : integerPart) {
        custom.integerZeros += c == '0' ? 1 : 0;
    }
    const std::size_t lastPlaceholder = integerPart.find_last_of("0#");
    const std::size_t firstComma = integerPart.find(',');
    // A comma asks for grouping only when a placeholder follows it, as in "#,##0".
    custom.grouping = firstComma != std::string_view::npos && lastPlaceholder != std::string_view::npos &&
                      firstComma < lastPlaceholder;
    for (char c : fractionPart) {
        custom.fractionZeros += c == '0' ? 1 : 0;
    }
    custom.fractionPlaces = static_cast<int>(fractionPart.size());
    return custom;
}

} // namespace

std::string FormatArgument::ToString() const {
    switch (_kind) {
    case Kind::Text:
        return _text;
    case Kind::Signed:
        return std::to_string(_signed);
    case Kind::Unsigned:
        return std::to_string(_unsigned);
    case Kind::Single:
        // The float was widened to double without loss, so casting back restores the exact value
        // and it prints with float digits.
        return engine::Invariant::FormatFloat(static_cast<float>(_double));
    case Kind::Double:
        return engine::Invariant::FormatDouble(_double);
    }
    return _text;
}

std::string FormatArgument::ToString(std::string_view format) const {
    if (_kind == Kind::Text || format.empty()) {
        return ToString();
    }
    const bool integer = _kind == Kind::Signed || _kind == Kind::Unsigned;
    // signbit also reports -0.0 as negative; withSign drops the minus again when no nonzero digit
    // is shown.
    const bool negative = _kind == Kind::Signed ? _signed < 0 : (!integer && std::signbit(_double));
    if (!integer && !std::isfinite(_double)) {
        return ToString();
    }
    // Integers keep all their digits; floating-point values their shortest round-trip digits.
    std::string integerMagnitude;
    if (_kind == Kind::Signed) {
        // Negated as unsigned because the smallest int64 has no positive counterpart in its own
        // type; this way it yields 9223372036854775808.
        integerMagnitude = std::to_string(negative ? 0 - static_cast<std::uint64_t>(_signed)
                                                   : static_cast<std::uint64_t>(_signed));
    } else if (_kind == Kind::Unsigned) {
        integerMagnitude = std::to_string(_unsigned);
    }
    const DecimalDigits decimal =
        integer ? IntegerDigits(integerMagnitude) : ShortestDigits(_double, _kind == Kind::Single);

    auto withSign = [&](std::string body) {
        // The sign depends on the rounded digits, so -0.001 under "F2" is "0.00", not "-0.00".
        return negative && HasNonZeroDigit(body) ? "-" + body : body;
    };
    auto fixed = [&](int precision, bool grouped) {
        std::string digits = FixedDigits(decimal, precision);
        if (grouped) {
            // Only the integer part is grouped; the fraction is appended untouched.
            const std::size_t point = digits.find('.');
            digits = GroupThousands(digits.substr(0, point)) +
                     (point == std::string::npos ? std::string() : digits.substr(point));
        }
        return withSign(digits);
    };

    if (const auto standard = ParseStandard(format)) {
        const int precision = standard->precision.value_or(-1);
        switch (standard->letter) {
        case 'D':
        case 'd': {
            if (!integer) {
                return ToString();
            }
            std::string digits = integerMagnitude;
            // Precision counts digits without the sign, so -7 under "D3" is "-007".
            if (precision > static_cast<int>(digits.size())) {
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            }
            return withSign(digits);
        }
        case 'X':
        case 'x': {
            if (!integer) {
                return ToString();
            }
            std::uint64_t bits = _kind == Kind::Signed ? static_cast<std::uint64_t>(_signed) : _unsigned;
            // Sign extension to 64 bits is masked back to the argument's own size, so an 8-bit -1
            // prints as "FF". Eight-byte values skip the mask because shifting by 64 is undefined.
            if (_width < 8) {
                bits &= (std::uint64_t{1} << (_width * 8)) - 1;
            }
            char buffer[32];
            std::snprintf(buffer, sizeof(buffer), standard->letter == 'X' ? "%llX" : "%llx",
                          static_cast<unsigned long long>(bits));
            std::string digits = buffer;
            if (precision > static_cast<int>(digits.size())) {
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            }
            return digits;
        }
        case 'F':
        case 'f':
            return fixed(precision < 0 ? 2 : precision, false);
        case 'N':
        case 'n':
            return fixed(precision < 0 ? 2 : precision, true);
        default:
            return ToString();
        }
    }

    if (const auto custom = ParseCustom(format)) {
        std::string digits = FixedDigits(decimal, custom->fractionPlaces);
        const std::size_t point = digits.find('.');
        std::string integerDigits = digits.substr(0, point);
        std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
        // Digits past the required zeros are optional, so their trailing zeros go: 1.5 under
        // "0.0#" is first "1.50", then "1.5".
        while (static_cast<int>(fraction.size()) > custom->fractionZeros && !fraction.empty() &&
               fraction.back() == '0') {
            fraction.pop_back();
        }
        // Without a '0' before the point a zero integer part is left out: 0.5 under "#.##" is
        // ".5", and 0 under "#" is the empty text.
        if (integerDigits == "0" && custom->integerZeros == 0) {
            integerDigits.clear();
        }
        if (static_cast<int>(integerDigits.size()) < custom->integerZeros) {
            integerDigits.insert(0, static_cast<std::size_t>(custom->integerZeros) - integerDigits.size(),
                                 '0');
        }
        // Must follow the padding so that the added zeros are grouped too: 12 under "0,000"
        // becomes "0012", then "0,012".
        if (custom->grouping && !integerDigits.empty()) {
            integerDigits = GroupThousands(integerDigits);
        }
        return withSign(fraction.empty() ? integerDigits : integerDigits + "." + fraction);
    }
    return ToString();
}
