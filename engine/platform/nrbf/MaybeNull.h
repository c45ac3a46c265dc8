#pragma once

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine::nrbf {

namespace detail {

template <class T>
concept HasEmpty = requires(const T& value) {
    { value.empty() } -> std::convertible_to<bool>;
}
|| requires(const T& value) {
    { value.Empty() } -> std::convertible_to<bool>;
};

template <class T>
bool IsEmpty(const T& value) {
    if constexpr (requires { value.empty(); }) {
        return value.empty();
    } else {
        return value.Empty();
    }
}

} // namespace detail

// A model field that the platform holds as a reference (a text, a list, an array, a dictionary or a
// nested record) and that a file may store as null. It is a T in every respect, and also remembers
// that the file had null, so that writing it back writes null again and not an empty value or a new
// record. Code that reads it sees an empty T (or, for a record, the value it held before the read).
//
// A text or collection is null while it was read as null (or made with Null()) and is still empty: any
// change that gives it content makes it a value. A record is null while it was read as null and still
// equals the value it held then.
template <class T>
class MaybeNull : public T {
public:
    using Base = T;

    MaybeNull() = default;
    MaybeNull(const MaybeNull&) = default;
    MaybeNull(MaybeNull&&) noexcept = default;
    MaybeNull& operator=(const MaybeNull&) = default;
    MaybeNull& operator=(MaybeNull&&) noexcept = default;
    ~MaybeNull() = default;

    MaybeNull(const T& value) : T(value) {}
    MaybeNull(T&& value) : T(std::move(value)) {}
    template <class A>
    requires(!std::same_as<std::remove_cvref_t<A>, MaybeNull> && !std::same_as<std::remove_cvref_t<A>, T> &&
             std::constructible_from<T, A&&>) MaybeNull(A&& value)
        : T(std::forward<A>(value)) {}
    template <class U = T>
    requires requires {
        typename U::value_type;
    } && std::constructible_from<U, std::initializer_list<typename U::value_type>>
    MaybeNull(std::initializer_list<typename U::value_type> items) : T(items) {
    }

    // Assigning a value (also an empty one) makes the field a value: it goes through the constructors
    // above and the copy or move assignment.

    // An empty value that is null.
    static MaybeNull Null() {
        MaybeNull value;
        value.SetNull();
        return value;
    }

    bool IsNull() const {
        if (!_null) {
            return false;
        }
        if constexpr (detail::HasEmpty<T>) {
            return detail::IsEmpty(static_cast<const T&>(*this));
        } else {
            return static_cast<const T&>(*this) == *_recordAtNull;
        }
    }

    // What a null in a file makes of the field: a text or collection becomes empty, a record keeps its
    // value.
    void SetNull() {
        if constexpr (detail::HasEmpty<T>) {
            T::operator=(T{});
        } else {
            _recordAtNull = static_cast<const T&>(*this);
        }
        _null = true;
    }

    // The field holds a value, whatever it is; a reader calls this before it fills the field in place.
    void ClearNull() { _null = false; }

    const T& value() const { return *this; }
    T& value() { return *this; }

    // Only between two MaybeNull (a template, so that comparing with a plain T takes T's own operator).
    template <class A, class B>
    requires std::same_as<A, MaybeNull> && std::same_as<B, MaybeNull>
    friend bool operator==(const A& a, const B& b) {
        return a.IsNull() == b.IsNull() && static_cast<const T&>(a) == static_cast<const T&>(b);
    }

private:
    struct Nothing {
        bool operator==(const Nothing&) const = default;
    };

    // Set by a null of the file (or Null()); see IsNull for when it still counts.
    bool _null = false;
    // A record's value at that time; texts and collections need none.
    [[no_unique_address]] std::conditional_t<detail::HasEmpty<T>, Nothing, std::optional<T>> _recordAtNull;
};

template <class T>
struct IsMaybeNull : std::false_type {};
template <class T>
struct IsMaybeNull<MaybeNull<T>> : std::true_type {};

// A field that keeps a null of the file apart from an empty value.
template <class T>
concept NullKeeping = IsMaybeNull<T>::value;

// The common case: a text that may be null. Default-made texts are values; model fields that default to
// null start as Text::Null().
using Text = MaybeNull<std::string>;

} // namespace engine::nrbf
