/*
 * Classifies the format's enumeration values through plain switches that hold no state. Since such
 * a value may be cast from a raw byte, each switch also has an answer for numbers that match no
 * enumerator.
 */
#include "engine/platform/nrbf/Enums.h"

namespace engine::nrbf {

// The switch lists each enumerator and has no default, so compilers that check enum switches can
// point out a newly added type that is not handled here.
bool IsValuePrimitive(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::Double:
    case PrimitiveType::Int16:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
    case PrimitiveType::SByte:
    case PrimitiveType::Single:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64:
        return true;
    case PrimitiveType::None:
    case PrimitiveType::Null:
    case PrimitiveType::String:
        return false;
    }
    // Reached for a value outside the enumeration, such as 4, which counts as not a value type.
    return false;
}

int PrimitiveSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    // Besides Char and Decimal, this covers None, Null, String and unknown numbers, so 0 means "no
    // fixed size" and does not prove that the type is valid.
    default:
        return 0;
    }
}

// Never returns 0, so the result can be used as a divisor or to bound an element count by the
// bytes left; types without a fixed size count as 1.
int MinPrimitiveSize(PrimitiveType type) {
    const int size = PrimitiveSize(type);
    return size == 0 ? 1 : size;
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::None:
        return "None";
    case PrimitiveType::Boolean:
        return "Boolean";
    case PrimitiveType::Byte:
        return "Byte";
    case PrimitiveType::Char:
        return "Char";
    case PrimitiveType::Decimal:
        return "Decimal";
    case PrimitiveType::Double:
        return "Double";
    case PrimitiveType::Int16:
        return "Int16";
    case PrimitiveType::Int32:
        return "Int32";
    case PrimitiveType::Int64:
        return "Int64";
    case PrimitiveType::SByte:
        return "SByte";
    case PrimitiveType::Single:
        return "Single";
    case PrimitiveType::TimeSpan:
        return "TimeSpan";
    case PrimitiveType::DateTime:
        return "DateTime";
    case PrimitiveType::UInt16:
        return "UInt16";
    case PrimitiveType::UInt32:
        return "UInt32";
    case PrimitiveType::UInt64:
        return "UInt64";
    case PrimitiveType::Null:
        return "Null";
    case PrimitiveType::String:
        return "String";
    }
    // Gives a printable name even for a number that has no enumerator.
    return "Unknown";
}

// Just the three offset kinds carry explicit lower bounds.
bool HasLowerBounds(BinaryArrayType type) {
    return type == BinaryArrayType::SingleOffset || type == BinaryArrayType::JaggedOffset ||
           type == BinaryArrayType::RectangularOffset;
}

} // namespace engine::nrbf
