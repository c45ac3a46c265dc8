#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

// One argument of a composite format or one logged message, turned into text the way the game's
// logs expect: booleans as "True"/"False", null as the empty text, numbers in the invariant form.
// Numbers stay typed so that format strings such as "F2", "D3" or "00" can apply to them.
class FormatArgument {
public:
    enum class Kind { Text, Signed, Unsigned, Single, Double };

    FormatArgument() = default;

    template <class T>
    requires(!std::is_same_v<T, FormatArgument>)
        FormatArgument(const T& value) { // NOLINT: implicit on purpose, built from variadic arguments
        Assign(value);
    }

    Kind kind() const { return _kind; }

    // The value with no format string.
    std::string ToString() const;
    // The value under a .NET-style numeric format string (standard D, F, N, X with an optional
    // precision, or a custom pattern of '0', '#', '.', ','). Text ignores the format string, and a
    // format string that does not apply to the value gives the plain text.
    std::string ToString(std::string_view format) const;

private:
    template <class T>
    static constexpr bool IsCharPointer =
        std::is_pointer_v<T>&& std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>;

    template <class T>
    void Assign(const T& value) {
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            _kind = Kind::Text;
        } else if constexpr (std::is_same_v<T, bool>) {
            _text = value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, char>) {
            _text = std::string(1, value);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            _kind = Kind::Signed;
            _signed = value;
            _width = sizeof(T);
        } else if constexpr (std::is_integral_v<T>) {
            _kind = Kind::Unsigned;
            _unsigned = value;
            _width = sizeof(T);
        } else if constexpr (std::is_same_v<T, float>) {
            _kind = Kind::Single;
            _double = value;
        } else if constexpr (std::is_floating_point_v<T>) {
            _kind = Kind::Double;
            _double = static_cast<double>(value);
        } else if constexpr (IsCharPointer<T>) {
            if (value != nullptr) {
                _text = value;
            }
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            _text = std::string(std::string_view(value));
        } else if constexpr (std::is_base_of_v<std::exception, T>) {
            _text = value.what();
        } else if constexpr (requires {
                                 { value.ToString() } -> std::convertible_to<std::string>;
                             }) {
            _text = value.ToString();
        } else if constexpr (requires(std::ostream & out) { out << value; }) {
            std::ostringstream out;
            out.imbue(std::locale::classic());
            out << value;
            _text = out.str();
        } else if constexpr (std::is_enum_v<T>) {
            Assign(static_cast<std::underlying_type_t<T>>(value));
        } else {
            static_assert(sizeof(T) == 0, "a log argument must be text, a number or streamable");
        }
    }

    Kind _kind = Kind::Text;
    std::string _text;
    std::int64_t _signed = 0;
    std::uint64_t _unsigned = 0;
    double _double = 0.0;
    // Byte size of an integer argument: hexadecimal shows negative values in that width.
    std::size_t _width = 8;
};
