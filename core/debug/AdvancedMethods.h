#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Small generic helpers used all over the game.
class AdvancedMethods {
public:
    // A dictionary entry by value: std::pair<Key, Value> for std::map and engine::OrderedMap alike.
    template <class Map>
    using EntryOf = std::pair<std::remove_const_t<typename Map::value_type::first_type>,
                              typename Map::value_type::second_type>;

    // Invokes the action with the arguments when it is set; nothing otherwise. The argument types come
    // from the action alone, so literals convert as they would in a direct call. An exception thrown by
    // the action is logged at exception level and goes no further, as the engine does for a throwing
    // callback.
    template <class... Args>
    static void SafeInvoke(const std::function<void(Args...)>& action, std::type_identity_t<Args>... args) {
        if (!action) {
            return;
        }
        try {
            action(std::forward<Args>(args)...);
        } catch (...) {
            LogCallbackFailure(std::current_exception());
        }
    }

    // Converts invariant-culture text the way the platform's type converters do: surrounding white
    // space is allowed; integers take an optional sign, or a "0x", "&h" or "#" prefix for hexadecimal;
    // floating-point numbers take a sign, a decimal point, an exponent, "NaN" and "Infinity" (no
    // thousands separators; magnitudes beyond the type's range read as infinity); bool is "True" or "False"
    // in any letter case; std::string takes any text. On failure `value` becomes T's default and the result
    // is false.
    template <class T>
    requires(std::is_same_v<T, int> || std::is_same_v<T, long long> || std::is_same_v<T, float> ||
             std::is_same_v<T, double> || std::is_same_v<T, bool> ||
             std::is_same_v<T, std::string>) static bool TryConvert(std::string_view input, T& value) {
        value = T{};
        return Convert(input, value);
    }

    // The id-th entry in the dictionary's enumeration order (insertion order for engine::OrderedMap,
    // key order for std::map). An empty dictionary, or an id outside 0..count-1, gives the default pair.
    template <class Map>
    static auto ElementAt(const Map& dict, int id) -> EntryOf<Map> {
        if (id < 0) {
            return {};
        }
        int position = 0;
        for (const auto& [key, value] : dict) {
            if (position++ == id) {
                return {key, value};
            }
        }
        return {};
    }

    // The position of the key in the dictionary's enumeration order, or -1.
    template <class Map>
    static int IndexOf(const Map& dict, const typename EntryOf<Map>::first_type& key) {
        int position = 0;
        for (const auto& [entryKey, entryValue] : dict) {
            (void)entryValue;
            if (entryKey == key) {
                return position;
            }
            ++position;
        }
        return -1;
    }

    static engine::Vector2 ToVector2(const engine::Vector3& vector) { return {vector.x, vector.y}; }

private:
    static bool Convert(std::string_view input, int& value);
    static bool Convert(std::string_view input, long long& value);
    static bool Convert(std::string_view input, float& value);
    static bool Convert(std::string_view input, double& value);
    static bool Convert(std::string_view input, bool& value);
    static bool Convert(std::string_view input, std::string& value);

    static void LogCallbackFailure(std::exception_ptr exception) noexcept;
};
