#pragma once

#include <string>

// A platform link of the configuration: the placeholder that rich texts contain and its replacement
// per platform. The platform-text component names it as its own LinkModel.
struct LinkModel {
    std::string Text;
    std::string Android;
    std::string Ios;

    friend bool operator==(const LinkModel&, const LinkModel&) = default;
};
