#pragma once

#include <string>
#include <string_view>

// The check of one remote value's text, with the text that replaces a value that fails it.
class IRemoteConfigValidator {
public:
    virtual ~IRemoteConfigValidator() = default;
    virtual bool IsValid(std::string_view rawValue) const = 0;
    virtual const std::string& DefaultStringValue() const = 0;
};
