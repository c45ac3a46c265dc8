#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// Appends little-endian values and length-prefixed strings to a growing buffer.
class ByteWriter {
public:
    void WriteByte(uint8_t value) { _bytes.push_back(value); }
    void WriteInt16(int16_t value) { WriteLittleEndian(static_cast<uint16_t>(value), 2); }
    void WriteUInt16(uint16_t value) { WriteLittleEndian(value, 2); }
    void WriteInt32(int32_t value) { WriteLittleEndian(static_cast<uint32_t>(value), 4); }
    void WriteUInt32(uint32_t value) { WriteLittleEndian(value, 4); }
    void WriteInt64(int64_t value) { WriteLittleEndian(static_cast<uint64_t>(value), 8); }
    void WriteUInt64(uint64_t value) { WriteLittleEndian(value, 8); }
    void WriteSingle(float value);
    void WriteDouble(double value);
    void Write7BitLength(uint32_t value);
    // The length counts the UTF-8 bytes of the text.
    void WriteLengthPrefixedString(std::string_view text);
    // UTF-8 of one code point (the Char primitive).
    void WriteChar(char32_t value);

    const std::vector<uint8_t>& bytes() const { return _bytes; }
    std::vector<uint8_t> Take() { return std::move(_bytes); }

private:
    void WriteLittleEndian(uint64_t value, int count);

    std::vector<uint8_t> _bytes;
};

} // namespace engine::nrbf
