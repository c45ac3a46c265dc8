/*
 * Turns dotted text into a list of integers and orders two such lists from the left. Parse refuses
 * bad input with nullopt, so the comparison can rely on components that are never negative.
 */
#include "core/store/AppVersionNumber.h"

#include "engine/base/Invariant.h"

#include <cctype>
#include <cstddef>
#include <string>

std::optional<AppVersionNumber> AppVersionNumber::Parse(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    AppVersionNumber version;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part =
            text.substr(start, dot == std::string_view::npos ? text.size() - start : dot - start);
        // Digits only: no sign, no blanks inside.
        if (part.empty()) {
            return std::nullopt;
        }
        for (char c : part) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                return std::nullopt;
            }
        }
        // Digits alone do not prove that the value fits an int, so the conversion is checked too.
        const std::optional<int> value = engine::Invariant::ParseInt(part);
        if (!value || *value < 0) {
            return std::nullopt;
        }
        version._components.push_back(*value);
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    // "1" gives one component and "1.2.3.4.5" five; both are refused.
    if (version._components.size() < 2 || version._components.size() > 4) {
        return std::nullopt;
    }
    return version;
}

std::strong_ordering operator<=>(const AppVersionNumber& a, const AppVersionNumber& b) {
    for (std::size_t i = 0; i < 4; ++i) {
        // -1 stands for a missing component and is below any parsed one: "1.2" against "1.2.0"
        // compares -1 with 0 at index 2 and is less.
        const int left = i < a._components.size() ? a._components[i] : -1;
        const int right = i < b._components.size() ? b._components[i] : -1;
        if (left != right) {
            return left <=> right;
        }
    }
    return std::strong_ordering::equal;
}
