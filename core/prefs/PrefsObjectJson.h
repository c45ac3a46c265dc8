#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace prefs_json_detail {
struct ProbeVisitor {
    template <class F>
    void operator()(std::string_view, F&) {}
};

template <class F>
inline constexpr bool IsVector = false;
template <class U, class A>
inline constexpr bool IsVector<std::vector<U, A>> = true;
} // namespace prefs_json_detail

// A record with the project's field list (`template <class V> void Visit(V& v) { v("Name", Name); }`).
template <class T>
concept PrefsObject = std::default_initializable<T> && std::copy_constructible<T> &&
    requires(T& value, prefs_json_detail::ProbeVisitor& visitor) {
    value.Visit(visitor);
};

// The JSON text of a record kept in the preferences: one member per field, by the field's name. Fields
// of bool, number, text, enumeration (as its number), list and nested record are written; fields of any
// other type (dictionaries, engine handles) are neither written nor read. Reading is lenient: a member
// that is missing or does not fit its field's type leaves that field at its default. Nothing throws.
class PrefsObjectJson {
public:
    using Json = nlohmann::json;

    template <PrefsObject T>
    static std::string ToJson(const T& value) {
        return WriteObject(value).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    // nullopt when the text is not a JSON object.
    template <PrefsObject T>
    static std::optional<T> FromJson(std::string_view text) {
        try {
            const Json json = Json::parse(text, nullptr, false);
            if (!json.is_object()) {
                return std::nullopt;
            }
            T value{};
            ReadObject(json, value);
            return value;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

private:
    template <class F>
    static constexpr bool IsSupported() {
        if constexpr (std::is_same_v<F, bool> || std::is_arithmetic_v<F> || std::is_enum_v<F> ||
                      std::is_same_v<F, std::string> || PrefsObject<F>) {
            return true;
        } else if constexpr (prefs_json_detail::IsVector<F>) {
            return IsSupported<typename F::value_type>();
        } else {
            return false;
        }
    }

    struct Writer {
        Json& json;
        template <class F>
        void operator()(std::string_view name, F& field) {
            if constexpr (IsSupported<F>()) {
                json[std::string(name)] = WriteValue(field);
            }
        }
    };

    struct Reader {
        const Json& json;
        template <class F>
        void operator()(std::string_view name, F& field) {
            if constexpr (IsSupported<F>()) {
                const auto it = json.find(name);
                if (it != json.end()) {
                    ReadValue(*it, field);
                }
            }
        }
    };

    template <PrefsObject T>
    static Json WriteObject(const T& value) {
        Json json = Json::object();
        T copy = value; // field lists take a mutable record
        Writer writer{json};
        copy.Visit(writer);
        return json;
    }

    template <PrefsObject T>
    static void ReadObject(const Json& json, T& value) {
        Reader reader{json};
        value.Visit(reader);
    }

    template <class F>
    static Json WriteValue(const F& field) {
        if constexpr (std::is_enum_v<F>) {
            return static_cast<std::underlying_type_t<F>>(field);
        } else if constexpr (PrefsObject<F>) {
            return WriteObject(field);
        } else if constexpr (prefs_json_detail::IsVector<F>) {
            Json array = Json::array();
            for (const auto& element : field) {
                array.push_back(WriteValue(element));
            }
            return array;
        } else {
            return field;
        }
    }

    // Leaves field untouched when json does not fit it.
    template <class F>
    static void ReadValue(const Json& json, F& field) {
        if constexpr (std::is_same_v<F, bool>) {
            if (json.is_boolean()) {
                field = json.get<bool>();
            }
        } else if constexpr (std::is_enum_v<F>) {
            std::underlying_type_t<F> number{};
            if (ReadInteger(json, number)) {
                field = static_cast<F>(number);
            }
        } else if constexpr (std::is_integral_v<F>) {
            ReadInteger(json, field);
        } else if constexpr (std::is_floating_point_v<F>) {
            if (json.is_number()) {
                field = static_cast<F>(json.get<double>());
            }
        } else if constexpr (std::is_same_v<F, std::string>) {
            if (json.is_string()) {
                field = json.get<std::string>();
            }
        } else if constexpr (PrefsObject<F>) {
            if (json.is_object()) {
                field = F{};
                ReadObject(json, field);
            }
        } else if constexpr (prefs_json_detail::IsVector<F>) {
            if (json.is_array()) {
                F elements;
                elements.reserve(json.size());
                for (const Json& element : json) {
                    typename F::value_type value{};
                    ReadValue(element, value);
                    elements.push_back(std::move(value));
                }
                field = std::move(elements);
            }
        }
    }

    template <class I>
    static bool ReadInteger(const Json& json, I& field) {
        if (json.is_number_unsigned()) {
            const auto number = json.get<std::uint64_t>();
            if (std::in_range<I>(number)) {
                field = static_cast<I>(number);
                return true;
            }
        } else if (json.is_number_integer()) {
            const auto number = json.get<std::int64_t>();
            if (std::in_range<I>(number)) {
                field = static_cast<I>(number);
                return true;
            }
        }
        return false;
    }
};
