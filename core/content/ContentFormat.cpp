/*
 * Tells whether a buffer ends where its own format says it must, so a truncated download can be
 * told from a whole one. WhyCut picks a checker by the leading bytes: a serialiser stream is read
 * through, a RIFF file is measured by its header, and zip and Ogg files are searched backwards
 * from the end for their closing record. An empty string means no cut was found, which is also the
 * answer for unrecognised bytes.
 */
#include "core/content/ContentFormat.h"

#include "engine/platform/nrbf/Reader.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

using Bytes = std::span<const std::uint8_t>;

bool StartsWith(Bytes bytes, std::initializer_list<std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Reads four bytes, lowest first, without a bounds check: the caller must ensure at + 4 <= size.
// The casts come before the shifts so that a high byte of 0x80 or more never shifts into a signed
// int's sign bit.
std::uint32_t Le32(Bytes bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// The stream header record of the binary serialiser: record type 0, root and header ids, version 1.0.
bool IsSerializerStream(Bytes bytes) {
    static constexpr std::array<std::uint8_t, 8> Version = {1, 0, 0, 0, 0, 0, 0, 0};
    // 17 is 1 type byte, two 4-byte ids and the 8 version bytes, so the version starts at 9. The
    // ids are not compared.
    return bytes.size() >= 17 && bytes[0] == 0 &&
           std::equal(Version.begin(), Version.end(), bytes.begin() + 9);
}

std::string WhyZipCut(Bytes bytes) {
    // The end-of-central-directory record: 22 bytes and a comment of up to 65535.
    constexpr std::size_t Record = 22;
    if (bytes.size() < Record) {
        return "zip without its directory";
    }
    const std::size_t lowest = bytes.size() > Record + 65535 ? bytes.size() - Record - 65535 : 0;
    // Starts at the last place a record fits and goes down to lowest inclusive: with 100 bytes,
    // from 78 to 0.
    for (std::size_t at = bytes.size() - Record + 1; at-- > lowest;) {
        if (bytes[at] == 'P' && bytes[at + 1] == 'K' && bytes[at + 2] == 5 && bytes[at + 3] == 6) {
            const std::uint64_t size = Le32(bytes, at + 12);
            const std::uint64_t offset = Le32(bytes, at + 16);
            const std::size_t comment = static_cast<std::size_t>(bytes[at + 20]) | (bytes[at + 21] << 8);
            // The directory must end at or before its record: 300 bytes at offset 1000 need the
            // record at 1300 or later. The 64-bit sum cannot wrap.
            if (offset + size <= at && at + Record + comment <= bytes.size()) {
                return {};
            }
        }
    }
    return "zip without its directory";
}

std::string WhyRiffCut(Bytes bytes) {
    // The stated size leaves out the first 8 bytes: 36 stated needs 44 in the file. Extra bytes at
    // the end pass.
    if (bytes.size() < 8 || std::uint64_t{Le32(bytes, 4)} + 8 > bytes.size()) {
        return "RIFF shorter than its stated size";
    }
    return {};
}

std::string WhyOggCut(Bytes bytes) {
    // The last page must end the stream (flag 4) and fill the file to its last byte.
    constexpr std::size_t Header = 27;
    const std::size_t lowest = bytes.size() > 65536 + Header + 255 ? bytes.size() - 65536 - Header - 255 : 0;
    for (std::size_t at = bytes.size() >= Header ? bytes.size() - Header + 1 : 0; at-- > lowest;) {
        if (bytes[at] != 'O' || bytes[at + 1] != 'g' || bytes[at + 2] != 'g' || bytes[at + 3] != 'S') {
            continue;
        }
        const std::size_t segments = bytes[at + 26];
        if (at + Header + segments > bytes.size()) {
            continue;
        }
        // The body length is the sum of the segment table: entries 255 and 10 give a page of 27 +
        // 2 + 265 = 294 bytes.
        std::size_t body = 0;
        for (std::size_t s = 0; s < segments; ++s) {
            body += bytes[at + Header + s];
        }
        if (at + Header + segments + body == bytes.size() && (bytes[at + 5] & 4) != 0) {
            return {};
        }
        break;
    }
    return "Ogg without its last page";
}

} // namespace

std::string ContentFormat::WhyCut(std::span<const std::uint8_t> bytes) {
    if (IsSerializerStream(bytes)) {
        auto document = engine::nrbf::Reader::Read(bytes);
        return document ? std::string() : document.error();
    }
    if (StartsWith(bytes, {'P', 'K', 3, 4})) {
        return WhyZipCut(bytes);
    }
    if (StartsWith(bytes, {'R', 'I', 'F', 'F'})) {
        return WhyRiffCut(bytes);
    }
    if (StartsWith(bytes, {'O', 'g', 'g', 'S'})) {
        return WhyOggCut(bytes);
    }
    return {};
}

bool ContentFormat::NeedsParsing(std::span<const std::uint8_t> bytes) {
    // The same test as the first branch of WhyCut; the two must change together.
    return IsSerializerStream(bytes);
}
