#pragma once

#include <string_view>
#include <type_traits>

namespace engine {

// Identity of a type without RTTI: the address of a per-type tag. Stable for the whole run and
// shared by every translation unit, so bindings and signals can be keyed by it.
using TypeKey = const void*;

template <class T>
struct TypeTag {
    static constexpr char id = 0;
};

template <class T>
constexpr TypeKey TypeKeyOf() {
    return &TypeTag<std::remove_cvref_t<T>>::id;
}

// The type's name without namespaces or template arguments' noise, e.g. "SceneLoader"; used for
// log lines and for naming objects the container creates.
template <class T>
constexpr std::string_view TypeName() {
    constexpr std::string_view full = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr auto begin = full.find(marker) + marker.size();
    constexpr auto end = full.find_first_of(";]", begin);
    constexpr std::string_view qualified = full.substr(begin, end - begin);
    // Strip namespaces, but not inside template arguments.
    constexpr auto templateStart = qualified.find('<');
    constexpr std::string_view head = qualified.substr(0, templateStart);
    constexpr auto lastScope = head.rfind("::");
    if constexpr (lastScope == std::string_view::npos) {
        return qualified;
    } else {
        return qualified.substr(lastScope + 2);
    }
}

} // namespace engine
