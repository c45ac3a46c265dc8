/*
 * Turns colour text into bytes and back. TryParse32 does the parsing: text without a leading '#'
 * is looked up in the name table, and the rest is read as hex digits whose count decides the
 * layout. TryParse only converts that result to float channels. Failure is reported as nullopt.
 */
#include "engine/base/HtmlColor.h"

#include "engine/base/Invariant.h"

#include <array>
#include <cstdio>

namespace engine {
namespace {

int HexValue(char c) {
    return engine::Invariant::HexDigitValue(c);
}

struct NamedColor {
    std::string_view name;
    Color32 color;
};

// Names must be lower case, because the lookup lowers only the caller's text. "green" is half
// intensity here, unlike Color::Green(); "lime" is the full one.
constexpr std::array<NamedColor, 23> NamedColors{{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"black", {0, 0, 0, 255}},           {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},   {"maroon", {128, 0, 0, 255}},        {"green", {0, 128, 0, 255}},
    {"olive", {128, 128, 0, 255}},   {"navy", {0, 0, 128, 255}},          {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
}};

// Only a is lowered, so b must already be lower case. Adding 32 maps ASCII 'A'..'Z' to 'a'..'z';
// other bytes are compared as they are.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
        if (c != b[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<Color32> HtmlColor::TryParse32(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.front() != '#') {
        for (const NamedColor& named : NamedColors) {
            if (EqualsIgnoreCase(text, named.name)) {
                return named.color;
            }
        }
        return std::nullopt;
    }
    const std::string_view hex = text.substr(1);
    std::array<int, 8> nibbles{};
    // This must come before the loop, which writes one array slot per character.
    if (hex.size() > nibbles.size()) {
        return std::nullopt;
    }
    for (size_t i = 0; i < hex.size(); ++i) {
        nibbles[i] = HexValue(hex[i]);
        // A negative value marks a character that is not a hex digit.
        if (nibbles[i] < 0) {
            return std::nullopt;
        }
    }
    const auto pair = [&](size_t i) {
        return static_cast<uint8_t>(nibbles[i] * 16 + nibbles[i + 1]);
    };
    // Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88, and F becomes 255.
    const auto single = [&](size_t i) {
        return static_cast<uint8_t>(nibbles[i] * 17);
    };
    switch (hex.size()) {
    case 3:
        return Color32(single(0), single(1), single(2), 255);
    case 4:
        return Color32(single(0), single(1), single(2), single(3));
    case 6:
        // For "#FF8000" the pairs give 255, 128 and 0, with alpha set to opaque.
        return Color32(pair(0), pair(2), pair(4), 255);
    case 8:
        return Color32(pair(0), pair(2), pair(4), pair(6));
    // Lengths 0, 1, 2, 5 and 7 end up here.
    default:
        return std::nullopt;
    }
}

std::optional<Color> HtmlColor::TryParse(std::string_view text) {
    if (const auto color = TryParse32(text)) {
        return static_cast<Color>(*color);
    }
    return std::nullopt;
}

std::string HtmlColor::ToHtmlStringRGB(Color32 color) {
    // Six digits and the terminator fit, since a byte never needs more than two hex digits. Alpha
    // is dropped.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", color.r, color.g, color.b);
    return buffer;
}

std::string HtmlColor::ToHtmlStringRGBA(Color32 color) {
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", color.r, color.g, color.b, color.a);
    return buffer;
}

} // namespace engine
