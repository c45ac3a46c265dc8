/*
 * Reads little-endian numbers, strings and characters one after another from a block of bytes.
 * Every read goes through Take, which checks how many bytes are left and advances the shared
 * position. Failures go through Fail, which records the message and returns false for the caller
 * to pass on; only the first message is kept. The signed and floating-point readers call the
 * unsigned ones and reinterpret the bits.
 */
#include "engine/platform/nrbf/ByteReader.h"

#include "engine/base/Utf8.h"

#include <bit>

namespace engine::nrbf {

bool ByteReader::Fail(const std::string& message) {
    if (_error.empty()) {
        _error = message + " at offset " + std::to_string(_position);
    }
    return false;
}

bool ByteReader::Take(size_t count, const uint8_t*& data) {
    // A failed Take leaves the position where it was, so a 4-byte read at position 10 with 2 bytes
    // left reports offset 10.
    if (count > remaining()) {
        return Fail("unexpected end of data (" + std::to_string(count) + " bytes needed, " +
                    std::to_string(remaining()) + " left)");
    }
    data = _bytes.data() + _position;
    _position += count;
    return true;
}

// Shifting makes the result independent of the host's byte order: the bytes 34 12 give 0x1234. The
// count may be at most 8.
uint64_t ByteReader::ReadLittleEndian(const uint8_t* data, size_t count) const {
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        value |= static_cast<uint64_t>(data[i]) << (8 * i);
    }
    return value;
}

bool ByteReader::ReadByte(uint8_t& value) {
    const uint8_t* data = nullptr;
    if (!Take(1, data)) {
        return false;
    }
    value = data[0];
    return true;
}

bool ByteReader::ReadInt16(int16_t& value) {
    uint16_t raw = 0;
    if (!ReadUInt16(raw)) {
        return false;
    }
    value = static_cast<int16_t>(raw);
    return true;
}

bool ByteReader::ReadUInt16(uint16_t& value) {
    const uint8_t* data = nullptr;
    if (!Take(2, data)) {
        return false;
    }
    value = static_cast<uint16_t>(ReadLittleEndian(data, 2));
    return true;
}

bool ByteReader::ReadInt32(int32_t& value) {
    uint32_t raw = 0;
    if (!ReadUInt32(raw)) {
        return false;
    }
    value = static_cast<int32_t>(raw);
    return true;
}

bool ByteReader::ReadUInt32(uint32_t& value) {
    const uint8_t* data = nullptr;
    if (!Take(4, data)) {
        return false;
    }
    value = static_cast<uint32_t>(ReadLittleEndian(data, 4));
    return true;
}

bool ByteReader::ReadInt64(int64_t& value) {
    uint64_t raw = 0;
    if (!ReadUInt64(raw)) {
        return false;
    }
    value = static_cast<int64_t>(raw);
    return true;
}

bool ByteReader::ReadUInt64(uint64_t& value) {
    const uint8_t* data = nullptr;
    if (!Take(8, data)) {
        return false;
    }
    value = ReadLittleEndian(data, 8);
    return true;
}

bool ByteReader::ReadSingle(float& value) {
    uint32_t raw = 0;
    if (!ReadUInt32(raw)) {
        return false;
    }
    // Keeps the bit pattern instead of converting the number: 0x3F800000 becomes 1.0f.
    value = std::bit_cast<float>(raw);
    return true;
}

bool ByteReader::ReadDouble(double& value) {
    uint64_t raw = 0;
    if (!ReadUInt64(raw)) {
        return false;
    }
    value = std::bit_cast<double>(raw);
    return true;
}

// Each byte carries seven bits, lowest group first, and its top bit says that another follows: AC
// 02 gives 0x2C + (2 << 7) = 300.
bool ByteReader::Read7BitLength(int32_t& value) {
    uint32_t result = 0;
    for (int i = 0; i < 5; ++i) {
        uint8_t byte = 0;
        if (!ReadByte(byte)) {
            return false;
        }
        // Four bytes supply 28 bits, so the fifth may add only three more if the result is to stay
        // a non-negative int32.
        if (i == 4 && byte > 0x07) {
            return Fail("7-bit encoded length out of range");
        }
        result |= static_cast<uint32_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            value = static_cast<int32_t>(result);
            return true;
        }
    }
    return Fail("7-bit encoded length out of range");
}

bool ByteReader::ReadLengthPrefixedString(std::string& value) {
    int32_t length = 0;
    if (!Read7BitLength(length)) {
        return false;
    }
    // The length is never negative here, so the cast cannot wrap. This check also guarantees that
    // the Take below succeeds.
    if (static_cast<size_t>(length) > remaining()) {
        return Fail("string length " + std::to_string(length) + " exceeds the " +
                    std::to_string(remaining()) + " bytes left");
    }
    const uint8_t* data = nullptr;
    Take(static_cast<size_t>(length), data);
    const std::string_view text(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    // The prefix counts bytes, not characters. Ill-formed text does not fail the read, and the
    // position has already moved past all of it, so the next field still lines up.
    value = Utf8::IsValid(text) ? std::string(text) : Utf8::Sanitize(text);
    return true;
}

bool ByteReader::ReadChar(char32_t& value) {
    uint8_t lead = 0;
    if (!ReadByte(lead)) {
        return false;
    }
    size_t extra = 0;
    if (lead < 0x80) {
        value = lead;
        return true;
    }
    // The lead byte's top bits give the number of bytes that follow: E2 matches the second
    // pattern, so two more are read, as in E2 82 AC for U+20AC.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
    } else {
        return Fail("ill-formed UTF-8 character");
    }
    if (extra > remaining()) {
        return Fail("unexpected end of data in a character");
    }
    std::string encoded(1, static_cast<char>(lead));
    const uint8_t* data = nullptr;
    Take(extra, data);
    encoded.append(reinterpret_cast<const char*>(data), extra);
    // The lead byte says nothing about the bytes after it, so the whole sequence is checked before
    // it is decoded.
    if (!Utf8::IsValid(encoded)) {
        return Fail("ill-formed UTF-8 character");
    }
    size_t offset = 0;
    value = Utf8::DecodeAt(encoded, offset);
    return true;
}

} // namespace engine::nrbf
