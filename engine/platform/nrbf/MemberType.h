#pragma once

#include "engine/platform/nrbf/Enums.h"

#include <string>

namespace engine::nrbf {

// The declared type of a class member or of array elements: a binary type plus, by kind, the primitive
// type (Primitive, PrimitiveArray), the class name (SystemClass, Class) and the library of a Class.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitiveType = PrimitiveType::None;
    std::string className;
    std::string libraryName;

    static MemberType ForPrimitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static MemberType ForString() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
    static MemberType ForObject() { return {BinaryType::Object, PrimitiveType::None, {}, {}}; }
    static MemberType ForSystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
    }
    static MemberType ForClass(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library)};
    }
    static MemberType ForObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::None, {}, {}}; }
    static MemberType ForStringArray() { return {BinaryType::StringArray, PrimitiveType::None, {}, {}}; }
    static MemberType ForPrimitiveArray(PrimitiveType type) {
        return {BinaryType::PrimitiveArray, type, {}, {}};
    }

    friend bool operator==(const MemberType& a, const MemberType& b) = default;
};

} // namespace engine::nrbf
