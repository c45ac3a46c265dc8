/*
 * Expands a format string in one left-to-right pass, with a shared position that the helpers
 * advance as they consume characters. Literal text and doubled braces are copied straight to the
 * output. Each item is parsed completely before its argument is turned into text by
 * FormatArgument::ToString and padded. The first malformed item ends TryFormat with nullopt and
 * drops the partial output, and Format then falls back to the raw format text.
 */
#include "core/debug/CompositeFormat.h"

#include <cstddef>

namespace {

// Items beyond these bounds are malformed in .NET too.
constexpr int MaxIndex = 1'000'000;
constexpr int MaxAlignment = 1'000'000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so padding follows
// characters rather than bytes: "é" is two bytes but counts as one.
std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

void SkipSpaces(std::string_view format, std::size_t& pos) {
    while (pos < format.size() && format[pos] == ' ') {
        ++pos;
    }
}

// Needs at least one digit at pos. On success pos stands just after the number; on failure the
// callers give up, so the half-read value is not used.
bool ReadNumber(std::string_view format, std::size_t& pos, int limit, int& value) {
    if (pos >= format.size() || !IsDigit(format[pos])) {
        return false;
    }
    value = 0;
    while (pos < format.size() && IsDigit(format[pos])) {
        value = value * 10 + (format[pos] - '0');
        // Checked after every digit, so value is below the limit before the next multiplication:
        // at most 9,999,999 is reached and int cannot overflow.
        if (value >= limit) {
            return false;
        }
        ++pos;
    }
    return true;
}

} // namespace

std::optional<std::string> CompositeFormat::TryFormat(std::string_view format,
                                                      std::span<const FormatArgument> args) {
    std::string out;
    out.reserve(format.size());
    std::size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos];
        if (c == '}') {
            if (pos + 1 < format.size() && format[pos + 1] == '}') {
                out += '}';
                pos += 2;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            ++pos;
            continue;
        }
        if (pos + 1 < format.size() && format[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }

        ++pos;
        int index = 0;
        if (!ReadNumber(format, pos, MaxIndex, index)) {
            return std::nullopt;
        }
        SkipSpaces(format, pos);

        int alignment = 0;
        bool leftAlign = false;
        if (pos < format.size() && format[pos] == ',') {
            ++pos;
            SkipSpaces(format, pos);
            if (pos < format.size() && format[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            if (!ReadNumber(format, pos, MaxAlignment, alignment)) {
                return std::nullopt;
            }
            SkipSpaces(format, pos);
        }

        std::string itemFormat;
        if (pos < format.size() && format[pos] == ':') {
            ++pos;
            while (true) {
                if (pos >= format.size()) {
                    return std::nullopt;
                }
                const char f = format[pos];
                if (f == '}') {
                    // A doubled brace inside the item format is a literal, and it is tested before
                    // the closing brace. So "{0:00}}" reads as the format "00}" with no end and is
                    // rejected.
                    if (pos + 1 < format.size() && format[pos + 1] == '}') {
                        itemFormat += '}';
                        pos += 2;
                        continue;
                    }
                    break;
                }
                if (f == '{') {
                    if (pos + 1 < format.size() && format[pos + 1] == '{') {
                        itemFormat += '{';
                        pos += 2;
                        continue;
                    }
                    return std::nullopt;
                }
                itemFormat += f;
                ++pos;
            }
        }
        if (pos >= format.size() || format[pos] != '}') {
            return std::nullopt;
        }
        ++pos;
        // ReadNumber accepts digits only, so index is never negative and the cast keeps its value.
        if (static_cast<std::size_t>(index) >= args.size()) {
            return std::nullopt;
        }

        const std::string text = args[static_cast<std::size_t>(index)].ToString(itemFormat);
        const std::size_t length = CodePointCount(text);
        // Compared before subtracting because the unsigned difference would wrap for long text.
        // "{0,5}" with "abc" gets two spaces; text longer than the alignment is not cut.
        const std::size_t padding =
            static_cast<std::size_t>(alignment) > length ? static_cast<std::size_t>(alignment) - length : 0;
        if (!leftAlign) {
            out.append(padding, ' ');
        }
        out += text;
        if (leftAlign) {
            out.append(padding, ' ');
        }
    }
    return out;
}

std::string CompositeFormat::Format(std::string_view format, std::span<const FormatArgument> args) {
    if (auto text = TryFormat(format, args)) {
        return *std::move(text);
    }
    return std::string(format);
}
