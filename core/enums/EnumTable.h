#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

// One member of an enumeration with its name.
template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised once per enumeration (generated from its X-macro list) with
//   static constexpr std::string_view TypeName;
//   static constexpr EnumEntry<E> Entries[];   // declaration order
template <class E>
struct EnumTable;

template <class E>
concept TabledEnum = std::is_enum_v<E> && requires {
    { EnumTable<E>::Entries[0] } -> std::convertible_to<EnumEntry<E>>;
};

namespace enum_table_detail {

// Compile-time guard of a generated table: names and values are unique.
template <class E, std::size_t N>
constexpr bool IsUnique(const EnumEntry<E> (&entries)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if (entries[i].value == entries[j].value || entries[i].name == entries[j].name) {
                return false;
            }
        }
    }
    return true;
}

// Hash indexes in both directions, built once per enumeration on first use (thread-safe static init).
template <TabledEnum E>
struct EnumIndex {
    using Underlying = std::underlying_type_t<E>;

    std::unordered_map<Underlying, std::string_view> byValue;
    std::unordered_map<std::string_view, E> byName;

    static const EnumIndex& Get() {
        static const EnumIndex index = [] {
            EnumIndex built;
            for (const EnumEntry<E>& entry : EnumTable<E>::Entries) {
                built.byValue.emplace(static_cast<Underlying>(entry.value), entry.name);
                built.byName.emplace(entry.name, entry.value);
            }
            return built;
        }();
        return index;
    }
};

} // namespace enum_table_detail

// Name/value services over the generated tables; GameEnums forwards to these.
namespace enum_table {

// The members in declaration order.
template <TabledEnum E>
constexpr std::span<const EnumEntry<E>> Members() {
    return std::span<const EnumEntry<E>>(EnumTable<E>::Entries);
}

// The member's name; empty when the value names no member.
template <TabledEnum E>
std::string_view NameOf(E value) {
    const auto& byValue = enum_table_detail::EnumIndex<E>::Get().byValue;
    auto it = byValue.find(static_cast<std::underlying_type_t<E>>(value));
    return it == byValue.end() ? std::string_view{} : it->second;
}

template <TabledEnum E>
bool IsDefined(E value) {
    return !NameOf(value).empty();
}

// The member's name, or the decimal number for a value that names no member (as the enumeration's
// text form has always been written).
template <TabledEnum E>
std::string ToString(E value) {
    std::string_view name = NameOf(value);
    if (!name.empty()) {
        return std::string(name);
    }
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

// The member with exactly this name (case-sensitive).
template <TabledEnum E>
std::optional<E> FromName(std::string_view name) {
    const auto& byName = enum_table_detail::EnumIndex<E>::Get().byName;
    auto it = byName.find(name);
    if (it == byName.end()) {
        return std::nullopt;
    }
    return it->second;
}

// A member name, or else a decimal integer that fits the underlying type (also one that names no
// member). Surrounding spaces and a leading sign are accepted for the number form only.
template <TabledEnum E>
std::optional<E> ParseNameOrNumber(std::string_view text) {
    if (auto byName = FromName<E>(text)) {
        return byName;
    }
    std::size_t begin = text.find_first_not_of(" \t\r\n\v\f");
    std::size_t end = text.find_last_not_of(" \t\r\n\v\f");
    if (begin == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view number = text.substr(begin, end - begin + 1);
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
        if (!number.empty() && number.front() == '-') {
            return std::nullopt;
        }
    }
    std::underlying_type_t<E> value{};
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || ec != std::errc{} || ptr != number.data() + number.size()) {
        return std::nullopt;
    }
    return static_cast<E>(value);
}

} // namespace enum_table
