#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/TimeSpan.h"
#include "engine/platform/nrbf/Array.h"
#include "engine/platform/nrbf/DotNetNames.h"
#include "engine/platform/nrbf/EnumInfo.h"
#include "engine/platform/nrbf/MaybeNull.h"
#include "engine/platform/nrbf/MemberType.h"
#include "engine/platform/nrbf/Primitive.h"

#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// How C++ field types map onto the platform's types. A model class is any class with a static
// `TypeName` (the platform's class name; nested classes as "Outer+Inner") and one field list:
//
//   struct SettingsModel {
//       static constexpr std::string_view TypeName = "SettingsModel";
//       bool VibrationRight = false;
//       double areaSize = 0.9;
//       template <class V> void Visit(V& v) { v("VibrationRight", VibrationRight); v("areaSize", areaSize); }
//   };
//
// Field types: bool, integers, float, double, std::string, std::optional<std::string> (a nullable
// string), engine::DateTime, engine::TimeSpan, described enumerations (EnumInfo), model classes,
// std::unique_ptr / std::optional of a model class (nullable objects), std::optional of a primitive or
// enumeration (the platform's Nullable), std::vector<T> (generic list), Array<T> (plain array),
// engine::OrderedMap<K, V> and std::map<K, V> (generic dictionary), nested freely, and MaybeNull<T> of a
// text, collection or model class (a reference that keeps a null of the file as null).
namespace engine::nrbf {

// Only used to test whether a class has a field list.
struct FieldProbe {
    template <class F>
    void operator()(std::string_view, F&) {}
};

template <class T>
concept Model = std::is_class_v<T> && requires {
    { T::TypeName } -> std::convertible_to<std::string_view>;
} && requires(T& model, FieldProbe& probe) {
    model.Visit(probe);
};

namespace detail {

template <class T>
struct VectorTraits : std::false_type {};
template <class T, class A>
struct VectorTraits<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class T>
struct ArrayTraits : std::false_type {};
template <class T>
struct ArrayTraits<Array<T>> : std::true_type {
    using Element = T;
};

template <class T>
struct OptionalTraits : std::false_type {};
template <class T>
struct OptionalTraits<std::optional<T>> : std::true_type {
    using Element = T;
};

template <class T>
struct UniquePtrTraits : std::false_type {};
template <class T>
struct UniquePtrTraits<std::unique_ptr<T>> : std::true_type {
    using Element = T;
};

template <class T>
struct MapTraits : std::false_type {};
template <class K, class V, class C, class A>
struct MapTraits<std::map<K, V, C, A>> : std::true_type {
    using Key = K;
    using Mapped = V;
    static bool TryAdd(std::map<K, V, C, A>& map, K key, V value) {
        return map.emplace(std::move(key), std::move(value)).second;
    }
};
template <class K, class V, class H, class E>
struct MapTraits<engine::OrderedMap<K, V, H, E>> : std::true_type {
    using Key = K;
    using Mapped = V;
    static bool TryAdd(engine::OrderedMap<K, V, H, E>& map, K key, V value) {
        return map.Add(key, std::move(value));
    }
};

template <class T>
inline constexpr bool AlwaysFalse = false;

template <class T>
const T& AsConst(const T& value) {
    return value;
}

} // namespace detail

template <class T>
concept Scalar = std::same_as<T, bool> || std::same_as<T, float> || std::same_as<T, double> ||
    (std::is_integral_v<T> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
     !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>);

// Values the stream keeps as primitives.
template <class T>
concept PrimitiveField = Scalar<T> || std::same_as<T, engine::DateTime> || std::same_as<T, engine::TimeSpan>;

template <class T>
concept ListField = detail::VectorTraits<T>::value;
template <class T>
concept ArrayField = detail::ArrayTraits<T>::value;
template <class T>
concept MapField = detail::MapTraits<T>::value;
template <class T>
concept NullableString = std::same_as<T, std::optional<std::string>>;
template <class T>
concept NullableModel = (detail::OptionalTraits<T>::value &&
                         Model<typename detail::OptionalTraits<T>::Element>) ||
                        (detail::UniquePtrTraits<T>::value &&
                         Model<typename detail::UniquePtrTraits<T>::Element>);
// The platform's Nullable of a value type.
template <class T>
concept NullableValue = detail::OptionalTraits<T>::value &&
    (PrimitiveField<typename detail::OptionalTraits<T>::Element> ||
     DescribedEnum<typename detail::OptionalTraits<T>::Element>);

template <PrimitiveField T>
constexpr PrimitiveType PrimitiveTypeOf() {
    if constexpr (std::same_as<T, bool>) {
        return PrimitiveType::Boolean;
    } else if constexpr (std::same_as<T, float>) {
        return PrimitiveType::Single;
    } else if constexpr (std::same_as<T, double>) {
        return PrimitiveType::Double;
    } else if constexpr (std::same_as<T, engine::DateTime>) {
        return PrimitiveType::DateTime;
    } else if constexpr (std::same_as<T, engine::TimeSpan>) {
        return PrimitiveType::TimeSpan;
    } else if constexpr (sizeof(T) == 1) {
        return std::is_signed_v<T> ? PrimitiveType::SByte : PrimitiveType::Byte;
    } else if constexpr (sizeof(T) == 2) {
        return std::is_signed_v<T> ? PrimitiveType::Int16 : PrimitiveType::UInt16;
    } else if constexpr (sizeof(T) == 4) {
        return std::is_signed_v<T> ? PrimitiveType::Int32 : PrimitiveType::UInt32;
    } else {
        static_assert(sizeof(T) == 8, "integers of 1, 2, 4 or 8 bytes only");
        return std::is_signed_v<T> ? PrimitiveType::Int64 : PrimitiveType::UInt64;
    }
}

template <PrimitiveField T>
Primitive MakePrimitive(T value) {
    constexpr PrimitiveType type = PrimitiveTypeOf<T>();
    if constexpr (type == PrimitiveType::Boolean) {
        return Primitive::Boolean(value);
    } else if constexpr (type == PrimitiveType::Single) {
        return Primitive::Single(value);
    } else if constexpr (type == PrimitiveType::Double) {
        return Primitive::Double(value);
    } else if constexpr (type == PrimitiveType::DateTime) {
        return Primitive::DateTime(value.Ticks(), static_cast<int>(value.Kind()));
    } else if constexpr (type == PrimitiveType::TimeSpan) {
        return Primitive::TimeSpan(value.Ticks());
    } else if constexpr (type == PrimitiveType::SByte) {
        return Primitive::SByte(value);
    } else if constexpr (type == PrimitiveType::Byte) {
        return Primitive::Byte(value);
    } else if constexpr (type == PrimitiveType::Int16) {
        return Primitive::Int16(value);
    } else if constexpr (type == PrimitiveType::UInt16) {
        return Primitive::UInt16(value);
    } else if constexpr (type == PrimitiveType::Int32) {
        return Primitive::Int32(value);
    } else if constexpr (type == PrimitiveType::UInt32) {
        return Primitive::UInt32(value);
    } else if constexpr (type == PrimitiveType::Int64) {
        return Primitive::Int64(value);
    } else {
        return Primitive::UInt64(value);
    }
}

// The platform's type of a field type; `gameLibrary` names the library of model classes and enums.
template <class T>
DotNetType DotNetTypeOf(std::string_view gameLibrary);

template <class T>
DotNetType DotNetTypeOf(std::string_view gameLibrary) {
    if constexpr (NullKeeping<T>) {
        return DotNetTypeOf<typename T::Base>(gameLibrary);
    } else if constexpr (std::same_as<T, std::string> || NullableString<T>) {
        return {"System.String", {}};
    } else if constexpr (PrimitiveField<T>) {
        return {"System." + std::string(PrimitiveTypeName(PrimitiveTypeOf<T>())), {}};
    } else if constexpr (DescribedEnum<T>) {
        return {std::string(EnumInfo<T>::TypeName), std::string(gameLibrary)};
    } else if constexpr (Model<T>) {
        return {std::string(T::TypeName), std::string(gameLibrary)};
    } else if constexpr (NullableModel<T>) {
        return DotNetTypeOf<std::remove_cvref_t<decltype(*std::declval<T&>())>>(gameLibrary);
    } else if constexpr (NullableValue<T>) {
        return {GenericTypeName("System.Nullable", {DotNetTypeOf<typename T::value_type>(gameLibrary)}), {}};
    } else if constexpr (ListField<T>) {
        return {GenericTypeName("System.Collections.Generic.List",
                                {DotNetTypeOf<typename detail::VectorTraits<T>::Element>(gameLibrary)}),
                {}};
    } else if constexpr (ArrayField<T>) {
        DotNetType element = DotNetTypeOf<typename detail::ArrayTraits<T>::Element>(gameLibrary);
        return {element.fullName + "[]", element.library};
    } else if constexpr (MapField<T>) {
        return {GenericTypeName("System.Collections.Generic.Dictionary",
                                {DotNetTypeOf<typename detail::MapTraits<T>::Key>(gameLibrary),
                                 DotNetTypeOf<typename detail::MapTraits<T>::Mapped>(gameLibrary)}),
                {}};
    } else {
        static_assert(detail::AlwaysFalse<T>, "this field type has no mapping onto the platform's types");
        return {};
    }
}

// The member type information the platform writes for a member (or array element) of type T.
template <class T>
MemberType MemberTypeOf(std::string_view gameLibrary) {
    if constexpr (NullKeeping<T>) {
        return MemberTypeOf<typename T::Base>(gameLibrary);
    } else if constexpr (std::same_as<T, std::string> || NullableString<T>) {
        return MemberType::ForString();
    } else if constexpr (PrimitiveField<T>) {
        return MemberType::ForPrimitive(PrimitiveTypeOf<T>());
    } else if constexpr (ArrayField<T>) {
        using Element = typename detail::ArrayTraits<T>::Element;
        if constexpr (std::same_as<Element, std::string> || NullableString<Element> ||
                      std::same_as<Element, MaybeNull<std::string>>) {
            return MemberType::ForStringArray();
        } else if constexpr (PrimitiveField<Element>) {
            return MemberType::ForPrimitiveArray(PrimitiveTypeOf<Element>());
        } else {
            DotNetType type = DotNetTypeOf<T>(gameLibrary);
            return type.isSystem() ? MemberType::ForSystemClass(type.fullName)
                                   : MemberType::ForClass(type.fullName, type.library);
        }
    } else {
        DotNetType type = DotNetTypeOf<T>(gameLibrary);
        return type.isSystem() ? MemberType::ForSystemClass(type.fullName)
                               : MemberType::ForClass(type.fullName, type.library);
    }
}

// The comparer class the platform's dictionary records for a key type.
template <class K>
DotNetType ComparerTypeOf(std::string_view gameLibrary) {
    const DotNetType key = DotNetTypeOf<K>(gameLibrary);
    if constexpr (DescribedEnum<K>) {
        // Enumeration comparers record themselves as the object comparer unless the underlying type is int.
        constexpr bool intBacked = std::same_as<std::underlying_type_t<K>, int32_t>;
        return {GenericTypeName(intBacked ? "System.Collections.Generic.EnumEqualityComparer"
                                          : "System.Collections.Generic.ObjectEqualityComparer",
                                {key}),
                {}};
    } else if constexpr (std::same_as<K, std::string> || PrimitiveField<K>) {
        return {GenericTypeName("System.Collections.Generic.GenericEqualityComparer", {key}), {}};
    } else {
        return {GenericTypeName("System.Collections.Generic.ObjectEqualityComparer", {key}), {}};
    }
}

} // namespace engine::nrbf
