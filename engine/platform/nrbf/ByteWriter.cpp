/*
 * Serialises values byte by byte onto the end of one shared buffer. Floating-point values are
 * bit-cast to integers of the same width, so their exact bits, NaN payloads included, pass through
 * the little-endian path.
 */
#include "engine/platform/nrbf/ByteWriter.h"

#include "engine/base/Utf8.h"

#include <bit>
#include <string>

namespace engine::nrbf {

void ByteWriter::WriteLittleEndian(uint64_t value, int count) {
    for (int i = 0; i < count; ++i) {
        _bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void ByteWriter::WriteSingle(float value) {
    WriteUInt32(std::bit_cast<uint32_t>(value));
}

void ByteWriter::WriteDouble(double value) {
    WriteUInt64(std::bit_cast<uint64_t>(value));
}

// Low seven bits go first, and the high bit marks that more follow: 300 becomes AC 02, and 0 still
// takes one byte.
void ByteWriter::Write7BitLength(uint32_t value) {
    while (value >= 0x80) {
        _bytes.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    _bytes.push_back(static_cast<uint8_t>(value));
}

void ByteWriter::WriteLengthPrefixedString(std::string_view text) {
    Write7BitLength(static_cast<uint32_t>(text.size()));
    _bytes.insert(_bytes.end(), text.begin(), text.end());
}

void ByteWriter::WriteChar(char32_t value) {
    std::string encoded;
    Utf8::Append(encoded, value);
    _bytes.insert(_bytes.end(), encoded.begin(), encoded.end());
}

} // namespace engine::nrbf
