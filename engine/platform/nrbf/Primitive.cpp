/*
 * Builds and reads single typed values: a type tag beside a variant that holds the payload. The As
 * accessors probe the variant and give a zero value when another alternative is stored, so they
 * never throw. The To conversions look at the type tag first, then at the stored alternative, and
 * report a value that cannot be represented as nullopt.
 */
#include "engine/platform/nrbf/Primitive.h"

#include <limits>

namespace engine::nrbf {
namespace {

// AsDecimalText returns a reference, so its fallback needs a string that outlives the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

} // namespace

// Ticks are cut to 62 bits and the kind to two, so neither spills into the other. Kind 2 sets the
// top bit and makes the stored int64 negative; DateTimeKind shifts it back as unsigned and gets 2.
Primitive Primitive::DateTime(int64_t ticks, int kind) {
    const uint64_t data =
        (static_cast<uint64_t>(ticks) & 0x3FFF'FFFF'FFFF'FFFFull) | (static_cast<uint64_t>(kind & 3) << 62);
    return DateTime(static_cast<int64_t>(data));
}

// The stored alternative has to match what the typed factories use, because equality compares the
// variant too: Zero for UInt32 equals UInt32(0) only as a uint64.
Primitive Primitive::Zero(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
        return Boolean(false);
    case PrimitiveType::Byte:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64:
    case PrimitiveType::Char:
        return Primitive(type, uint64_t{0});
    case PrimitiveType::Single:
        return Single(0.0f);
    case PrimitiveType::Double:
        return Double(0.0);
    case PrimitiveType::Decimal:
        return Decimal("0");
    default:
        return Primitive(type, int64_t{0});
    }
}

bool Primitive::IsInteger() const {
    switch (_type) {
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
        return true;
    default:
        return false;
    }
}

bool Primitive::AsBoolean() const {
    const bool* value = std::get_if<bool>(&_value);
    return value != nullptr && *value;
}

char32_t Primitive::AsChar() const {
    return static_cast<char32_t>(AsUInt64());
}

float Primitive::AsSingle() const {
    const float* value = std::get_if<float>(&_value);
    return value != nullptr ? *value : 0.0f;
}

double Primitive::AsDouble() const {
    const double* value = std::get_if<double>(&_value);
    return value != nullptr ? *value : 0.0;
}

int64_t Primitive::AsInt64() const {
    const int64_t* value = std::get_if<int64_t>(&_value);
    return value != nullptr ? *value : 0;
}

uint64_t Primitive::AsUInt64() const {
    const uint64_t* value = std::get_if<uint64_t>(&_value);
    return value != nullptr ? *value : 0;
}

const std::string& Primitive::AsDecimalText() const {
    const std::string* value = std::get_if<std::string>(&_value);
    return value != nullptr ? *value : EmptyText();
}

std::optional<int64_t> Primitive::ToInt64() const {
    if (!IsInteger()) {
        return std::nullopt;
    }
    // Unsigned values above the int64 maximum have no signed counterpart; a UInt64 of 2^63 gives
    // nullopt, 2^63 - 1 converts.
    if (const uint64_t* value = std::get_if<uint64_t>(&_value)) {
        if (*value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<int64_t>(*value);
    }
    return AsInt64();
}

std::optional<uint64_t> Primitive::ToUInt64() const {
    if (!IsInteger()) {
        return std::nullopt;
    }
    if (const int64_t* value = std::get_if<int64_t>(&_value)) {
        if (*value < 0) {
            return std::nullopt;
        }
        return static_cast<uint64_t>(*value);
    }
    return AsUInt64();
}

// 64-bit integers beyond 2^53 may be rounded here; they are not rejected.
std::optional<double> Primitive::ToDouble() const {
    if (_type == PrimitiveType::Single) {
        return static_cast<double>(AsSingle());
    }
    if (_type == PrimitiveType::Double) {
        return AsDouble();
    }
    if (!IsInteger()) {
        return std::nullopt;
    }
    if (const int64_t* value = std::get_if<int64_t>(&_value)) {
        return static_cast<double>(*value);
    }
    return static_cast<double>(AsUInt64());
}

} // namespace engine::nrbf
