#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::nrbf {

// The platform's core library: system classes live here and need no library record.
inline constexpr std::string_view CoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// The library of the game's own classes.
inline constexpr std::string_view DefaultGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// A type as the platform names it: full name plus library (empty for the core library).
struct DotNetType {
    std::string fullName;
    std::string library;

    bool isSystem() const { return library.empty(); }
    // "Full.Name, Library" with the core library spelt out, as generic arguments are written.
    std::string QualifiedName() const;
};

// "Base`N[[Arg1],[Arg2]]" from a generic's base name and its arguments.
std::string GenericTypeName(std::string_view baseName, std::initializer_list<DotNetType> arguments);

// The hash-table size of the platform's dictionary after `count` additions to an empty dictionary
// (0 for an empty one, then 3, 7, 17, 37, ... as its prime growth gives).
int32_t DictionaryHashSize(int32_t count);
// The capacity of the platform's list after `count` additions to an empty list (0, then 4 doubling).
int32_t ListCapacity(int32_t count);

} // namespace engine::nrbf
