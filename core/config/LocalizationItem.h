#pragma once

#include <string>
#include <vector>

// One entry of the configuration's locale list: the language codes it covers (none: the catch-all
// entry) and whether layouts are mirrored for them (right-to-left languages).
struct LocalizationItem {
    std::vector<std::string> Keys;
    bool InverseAnchor = false;

    friend bool operator==(const LocalizationItem&, const LocalizationItem&) = default;
};
