#pragma once

#include <concepts>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine::nrbf {

// Describes an enumeration that model classes use. Specialise it next to the enumeration:
//
//   template <> struct engine::nrbf::EnumInfo<GameEnums::Symboltems> {
//       static constexpr std::string_view TypeName = "GameEnums+Symboltems";
//       // Optional, for JSON (dictionary keys are member names there), either a table...
//       static constexpr std::array<std::pair<GameEnums::Symboltems, std::string_view>, 3> Names{{...}};
//       // ...or two functions:
//       static std::string_view Name(GameEnums::Symboltems value);   // empty when unnamed
//       static std::optional<GameEnums::Symboltems> Parse(std::string_view name);
//   };
//
// The binary format stores the value as its underlying type (declare the enumeration with the same
// underlying type as the platform's: `enum class Symboltems : uint8_t` for a byte enumeration).
template <class E>
struct EnumInfo;

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires {
    { EnumInfo<E>::TypeName } -> std::convertible_to<std::string_view>;
};

template <class E>
concept EnumWithNameTable = DescribedEnum<E> && requires {
    EnumInfo<E>::Names.begin();
    EnumInfo<E>::Names.end();
};

template <class E>
concept EnumWithNameFunctions = DescribedEnum<E> && requires(E value, std::string_view name) {
    { EnumInfo<E>::Name(value) } -> std::convertible_to<std::string_view>;
    { EnumInfo<E>::Parse(name) } -> std::same_as<std::optional<E>>;
};

// The member name of a value; empty when the enumeration has no names or none for this value.
template <DescribedEnum E>
std::string_view EnumName(E value) {
    if constexpr (EnumWithNameFunctions<E>) {
        return EnumInfo<E>::Name(value);
    } else if constexpr (EnumWithNameTable<E>) {
        for (const auto& [entry, name] : EnumInfo<E>::Names) {
            if (entry == value) {
                return name;
            }
        }
        return {};
    } else {
        return {};
    }
}

template <DescribedEnum E>
std::optional<E> ParseEnumName(std::string_view name) {
    if constexpr (EnumWithNameFunctions<E>) {
        return EnumInfo<E>::Parse(name);
    } else if constexpr (EnumWithNameTable<E>) {
        for (const auto& [entry, entryName] : EnumInfo<E>::Names) {
            if (entryName == name) {
                return entry;
            }
        }
        return std::nullopt;
    } else {
        return std::nullopt;
    }
}

} // namespace engine::nrbf
