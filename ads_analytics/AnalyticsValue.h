#pragma once

#include "engine/base/OrderedMap.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// One analytics parameter value: a text, a 32-bit whole number, an unsigned whole number, a float, a
// double, a boolean or a single character, or missing (what LogEvent drops). The constructors are
// deliberately exact: a 64-bit or other number type has to be converted by the caller.
class AnalyticsValue {
public:
    using Storage =
        std::variant<std::monostate, std::string, std::int32_t, std::uint32_t, float, double, bool, char>;

    AnalyticsValue() = default;
    AnalyticsValue(std::nullopt_t) {}
    AnalyticsValue(std::string value) : _value(std::move(value)) {}
    AnalyticsValue(std::string_view value) : _value(std::string(value)) {}
    // A null pointer is a missing value.
    AnalyticsValue(const char* value) {
        if (value) {
            _value = std::string(value);
        }
    }
    AnalyticsValue(const std::optional<std::string>& value) {
        if (value) {
            _value = *value;
        }
    }
    AnalyticsValue(std::int32_t value) : _value(value) {}
    AnalyticsValue(std::uint32_t value) : _value(value) {}
    AnalyticsValue(float value) : _value(value) {}
    AnalyticsValue(double value) : _value(value) {}
    AnalyticsValue(bool value) : _value(value) {}
    AnalyticsValue(char value) : _value(value) {}

    bool IsMissing() const { return std::holds_alternative<std::monostate>(_value); }
    const Storage& storage() const { return _value; }
    template <class T>
    const T* Get() const {
        return std::get_if<T>(&_value);
    }

    // The text the app-analytics service and the attribution callbacks get: numbers in the invariant
    // culture (shortest round-trip form), booleans "True"/"False", a character as itself; empty when
    // missing.
    std::string ToText() const;
    // The typed form the social network service gets: JSON text, number or boolean; a character as a
    // one-character text; null when missing.
    nlohmann::json ToJson() const;
    // The number as a double, for numeric values only.
    std::optional<double> ToDouble() const;

    friend bool operator==(const AnalyticsValue&, const AnalyticsValue&) = default;

private:
    Storage _value;
};

// Event parameters by name, in insertion order (the order every service receives them in).
using AnalyticsParameters = engine::OrderedMap<std::string, AnalyticsValue>;
