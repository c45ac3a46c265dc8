#pragma once

#include "engine/platform/nrbf/Enums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace engine::nrbf {

// One primitive value with its type. Signed integers, TimeSpan ticks and DateTime data keep an int64,
// unsigned integers and Char (a code point) a uint64, Single a float, Double a double, Decimal its text.
// DateTime keeps the stream's raw data: ticks in the low 62 bits, the kind in the top two.
class Primitive {
public:
    Primitive() = default;

    static Primitive Boolean(bool value) { return Primitive(PrimitiveType::Boolean, value); }
    static Primitive Byte(uint8_t value) { return Primitive(PrimitiveType::Byte, uint64_t{value}); }
    static Primitive SByte(int8_t value) { return Primitive(PrimitiveType::SByte, int64_t{value}); }
    static Primitive Int16(int16_t value) { return Primitive(PrimitiveType::Int16, int64_t{value}); }
    static Primitive UInt16(uint16_t value) { return Primitive(PrimitiveType::UInt16, uint64_t{value}); }
    static Primitive Int32(int32_t value) { return Primitive(PrimitiveType::Int32, int64_t{value}); }
    static Primitive UInt32(uint32_t value) { return Primitive(PrimitiveType::UInt32, uint64_t{value}); }
    static Primitive Int64(int64_t value) { return Primitive(PrimitiveType::Int64, value); }
    static Primitive UInt64(uint64_t value) { return Primitive(PrimitiveType::UInt64, value); }
    static Primitive Single(float value) { return Primitive(PrimitiveType::Single, value); }
    static Primitive Double(double value) { return Primitive(PrimitiveType::Double, value); }
    static Primitive Char(char32_t value) { return Primitive(PrimitiveType::Char, uint64_t{value}); }
    // Invariant decimal text as the platform writes it ("-12.50").
    static Primitive Decimal(std::string text) { return Primitive(PrimitiveType::Decimal, std::move(text)); }
    static Primitive TimeSpan(int64_t ticks) { return Primitive(PrimitiveType::TimeSpan, ticks); }
    static Primitive DateTime(int64_t data) { return Primitive(PrimitiveType::DateTime, data); }
    static Primitive DateTime(int64_t ticks, int kind);
    // The zero value of a type (false, 0, U+0000, "0"); what an unused array slot holds.
    static Primitive Zero(PrimitiveType type);

    PrimitiveType type() const { return _type; }
    bool IsInteger() const;
    bool IsNumber() const {
        return IsInteger() || _type == PrimitiveType::Single || _type == PrimitiveType::Double;
    }

    bool AsBoolean() const;
    char32_t AsChar() const;
    float AsSingle() const;
    double AsDouble() const;
    // Ticks of a TimeSpan, raw data of a DateTime, the value of a signed integer.
    int64_t AsInt64() const;
    uint64_t AsUInt64() const;
    const std::string& AsDecimalText() const;

    // DateTime parts of the raw data.
    int64_t DateTimeTicks() const { return AsInt64() & 0x3FFF'FFFF'FFFF'FFFF; }
    int DateTimeKind() const { return static_cast<int>(static_cast<uint64_t>(AsInt64()) >> 62); }

    // Integer types only, nullopt when the value does not fit.
    std::optional<int64_t> ToInt64() const;
    std::optional<uint64_t> ToUInt64() const;
    // Integer and floating types.
    std::optional<double> ToDouble() const;

    friend bool operator==(const Primitive& a, const Primitive& b) = default;

private:
    using Storage = std::variant<bool, int64_t, uint64_t, float, double, std::string>;

    Primitive(PrimitiveType type, Storage value) : _type(type), _value(std::move(value)) {}

    PrimitiveType _type = PrimitiveType::Int32;
    Storage _value = int64_t{0};
};

} // namespace engine::nrbf
