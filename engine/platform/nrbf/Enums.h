#pragma once

#include <cstdint>
#include <string_view>

namespace engine::nrbf {

// Record kinds of the binary record format; the values are the first byte of each record.
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// How a member or array element is typed in the member type information of a class record.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// None (0) is ours: it marks "no primitive type" and never appears in a stream.
enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// True for the primitive types a value of a primitive member or array may have (not Null, String, None).
bool IsValuePrimitive(PrimitiveType type);
// Size in bytes of a fixed-size primitive; 0 for Char and Decimal, whose encodings vary in length.
int PrimitiveSize(PrimitiveType type);
// The fewest bytes one value of the type takes in a stream (1 for Char and Decimal).
int MinPrimitiveSize(PrimitiveType type);
std::string_view PrimitiveTypeName(PrimitiveType type);
bool HasLowerBounds(BinaryArrayType type);

} // namespace engine::nrbf
