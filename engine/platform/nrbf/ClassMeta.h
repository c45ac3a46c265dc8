#pragma once

#include "engine/platform/nrbf/MemberType.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// What a class record declares: the class, its library and its members. Objects of one class share
// one ClassMeta, as the stream shares one record between objects of a class.
struct ClassMeta {
    std::string name;
    // Empty for a system class (a class of the platform's core library, which has no library record).
    std::string libraryName;
    std::vector<std::string> memberNames;
    // One per member when `typed`; records of the "...WithMembers" kinds carry no member types.
    std::vector<MemberType> memberTypes;
    bool typed = true;

    bool isSystem() const { return libraryName.empty(); }
    // Index of the member or -1.
    int IndexOf(std::string_view member) const;

    friend bool operator==(const ClassMeta& a, const ClassMeta& b) = default;
};

} // namespace engine::nrbf
