#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine::nrbf {

// A little-endian cursor over a byte buffer that never reads past its end. Each read either succeeds
// whole or fails, leaving a message (with the offset) in error().
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    size_t position() const { return _position; }
    size_t remaining() const { return _bytes.size() - _position; }
    const std::string& error() const { return _error; }

    bool ReadByte(uint8_t& value);
    bool ReadInt16(int16_t& value);
    bool ReadUInt16(uint16_t& value);
    bool ReadInt32(int32_t& value);
    bool ReadUInt32(uint32_t& value);
    bool ReadInt64(int64_t& value);
    bool ReadUInt64(uint64_t& value);
    bool ReadSingle(float& value);
    bool ReadDouble(double& value);
    // The 7-bit encoded length that prefixes a string: 1 to 5 bytes, 0 .. 2^31-1.
    bool Read7BitLength(int32_t& value);
    // A length-prefixed string; the length counts UTF-8 bytes and must fit in what remains. Ill-formed
    // UTF-8 becomes U+FFFD, as the platform's decoder does.
    bool ReadLengthPrefixedString(std::string& value);
    // One UTF-8 encoded character (the Char primitive); ill-formed sequences fail.
    bool ReadChar(char32_t& value);

    // Records a failure at the current offset (the first failure wins) and returns false.
    bool Fail(const std::string& message);

private:
    bool Take(size_t count, const uint8_t*& data);
    uint64_t ReadLittleEndian(const uint8_t* data, size_t count) const;

    std::span<const uint8_t> _bytes;
    size_t _position = 0;
    std::string _error;
};

} // namespace engine::nrbf
