#pragma once

#include "engine/platform/nrbf/ModelTraits.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::nrbf {

// Writes model classes as the JSON documents that JsonModelReader reads: members in field order,
// dictionaries as objects in their own order (enumeration keys by member name where the enumeration
// has names), enumeration values as numbers, dates as ISO 8601 text, time spans in the "c" form,
// floats by their shortest text, and NaN / infinities as the strings "NaN", "Infinity", "-Infinity".
class JsonModelWriter {
public:
    using Json = nlohmann::ordered_json;

    template <class T>
    static Json ToJson(const T& field);

private:
    template <class K>
    static std::string KeyText(const K& key);
    static Json FromDouble(double value);
    static Json FromSingle(float value);
};

template <class T>
JsonModelWriter::Json JsonModelWriter::ToJson(const T& field) {
    if constexpr (NullKeeping<T>) {
        return field.IsNull() ? Json() : ToJson(field.value());
    } else if constexpr (std::same_as<T, bool>) {
        return field;
    } else if constexpr (std::same_as<T, float>) {
        return FromSingle(field);
    } else if constexpr (std::same_as<T, double>) {
        return FromDouble(field);
    } else if constexpr (Scalar<T>) {
        if constexpr (std::is_signed_v<T>) {
            return static_cast<int64_t>(field);
        } else {
            return static_cast<uint64_t>(field);
        }
    } else if constexpr (std::same_as<T, std::string>) {
        return field;
    } else if constexpr (NullableString<T> || NullableModel<T> || NullableValue<T>) {
        return field ? ToJson(*field) : Json();
    } else if constexpr (std::same_as<T, engine::DateTime>) {
        return field.ToIsoString();
    } else if constexpr (std::same_as<T, engine::TimeSpan>) {
        return field.ToString();
    } else if constexpr (DescribedEnum<T>) {
        return ToJson(static_cast<std::underlying_type_t<T>>(field));
    } else if constexpr (Model<T>) {
        Json object = Json::object();
        auto collector = [&object](std::string_view name, auto& member) {
            object[std::string(name)] = ToJson(detail::AsConst(member));
        };
        // Visit takes its fields by reference so that one field list serves reading too; the
        // collector only reads them.
        const_cast<T&>(field).Visit(collector);
        return object;
    } else if constexpr (ListField<T> || ArrayField<T>) {
        Json array = Json::array();
        for (size_t i = 0; i < field.size(); ++i) {
            const auto& item = field[i];
            array.push_back(ToJson(item));
        }
        return array;
    } else if constexpr (MapField<T>) {
        Json object = Json::object();
        for (const auto& [key, value] : field) {
            object[KeyText(key)] = ToJson(value);
        }
        return object;
    } else {
        static_assert(detail::AlwaysFalse<T>, "this field type has no mapping onto JSON");
        return {};
    }
}

template <class K>
std::string JsonModelWriter::KeyText(const K& key) {
    if constexpr (std::same_as<K, std::string>) {
        return key;
    } else if constexpr (DescribedEnum<K>) {
        const std::string_view name = EnumName(key);
        return name.empty() ? std::to_string(static_cast<std::underlying_type_t<K>>(key)) : std::string(name);
    } else if constexpr (Scalar<K> && !std::same_as<K, bool> && std::is_integral_v<K>) {
        return std::to_string(key);
    } else {
        static_assert(detail::AlwaysFalse<K>, "JSON dictionary keys are strings, integers or enumerations");
        return {};
    }
}

} // namespace engine::nrbf
