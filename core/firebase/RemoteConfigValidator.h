#pragma once

#include "core/firebase/IRemoteConfigValidator.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

// A validator of values of type T: a predicate on the text, the typed default and its text.
template <class T>
class RemoteConfigValidator : public IRemoteConfigValidator {
public:
    using Predicate = std::function<bool(std::string_view)>;

    RemoteConfigValidator(T defaultValue, std::string defaultString, Predicate validator)
        : _defaultValue(std::move(defaultValue)), _defaultString(std::move(defaultString)),
          _validator(std::move(validator)) {}

    bool IsValid(std::string_view rawValue) const override { return _validator && _validator(rawValue); }
    const std::string& DefaultStringValue() const override { return _defaultString; }
    const T& DefaultValue() const { return _defaultValue; }

private:
    T _defaultValue{};
    std::string _defaultString;
    Predicate _validator;
};
