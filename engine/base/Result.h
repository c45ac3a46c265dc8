#pragma once

#include <string>
#include <utility>
#include <variant>

namespace engine {

struct Error {
    std::string message;
};

// A value or the reason there is none: how parsers and loaders report a failure (nothing throws).
template <class T>
class Result {
public:
    Result(T value) : _data(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : _data(std::in_place_index<1>, std::move(error)) {}

    static Result Failure(std::string message) { return Result(Error{std::move(message)}); }

    bool ok() const { return _data.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    T& value() & { return std::get<0>(_data); }
    const T& value() const& { return std::get<0>(_data); }
    T&& value() && { return std::get<0>(std::move(_data)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Empty when ok().
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(_data).message;
    }

private:
    std::variant<T, Error> _data;
};

// The value of an operation that yields nothing but success.
struct Done {};
// Success, or the reason for the failure.
using Status = Result<Done>;

} // namespace engine
