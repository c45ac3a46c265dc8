/*
 * These tests build small zips in memory, read them back and then damage chosen header fields to
 * see each disagreement refused. Written gets a deflated archive from ZipWriter, while Stored lays
 * out the records by hand. Locate finds the directory so that a test can overwrite a field at its
 * fixed offset from the start of a record. A zip states sizes, checksum and name twice, in the
 * local header and in the central directory, so a test changes one copy to cause a mismatch, or
 * both alike to reach the check of the data itself.
 */
#include "engine/platform/archive/ZipReader.h"
#include "engine/platform/archive/ZipWriter.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <span>
#include <string>
#include <vector>

using engine::ZipEntries;
using engine::ZipReader;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Overwrites two bytes in place, low byte first as zip records require, and drops higher bits:
// 0x7fff is stored as ff 7f. The buffer must already reach past at + 1.
void Put16(Bytes& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(Bytes& out, std::size_t at, std::uint32_t value) {
    Put16(out, at, value & 0xffff);
    Put16(out, at + 2, value >> 16);
}

std::uint32_t Get32(const Bytes& in, std::size_t at) {
    // The top byte is widened before its shift, because a uint8_t promotes to int and a value of
    // 0x80 or more shifted by 24 would not fit there.
    return in[at] | (in[at + 1] << 8) | (in[at + 2] << 16) | (static_cast<std::uint32_t>(in[at + 3]) << 24);
}

// Where the records of a zip written by ZipWriter (no comments) are: the end of the central directory,
// the directory's first header, and the first entry's local header at 0.
struct Layout {
    std::size_t end;
    std::size_t directory;
};

Layout Locate(const Bytes& zip) {
    // The end record is 22 bytes long when it carries no comment, so it starts 22 bytes before the
    // end. The zip must be at least that long, or the subtraction wraps around.
    const std::size_t end = zip.size() - 22;
    // The end record keeps the directory's offset at byte 16.
    return {end, Get32(zip, end + 16)};
}

Bytes Written() {
    engine::ZipWriter writer;
    // The damage cases rely on this entry: it comes first, so its local header is at 0; its name
    // has five characters; and its size is 300, which they change to 299 and 301.
    writer.Add("a.bin", Bytes(300, 7));
    writer.Add("b.bin", {1, 2, 3});
    auto zip = writer.Write();
    EXPECT_TRUE(zip) << zip.error();
    return zip ? std::move(zip).value() : Bytes{};
}

// A zip of stored (uncompressed) entries, the one method ZipWriter does not write.
Bytes Stored(const std::vector<std::pair<std::string, Bytes>>& entries) {
    // Local records and directory headers grow side by side, and the directory is appended once
    // all entries are placed.
    Bytes zip;
    Bytes directory;
    // Appends a zero-filled record and returns its offset, which stays valid when the vector
    // reallocates. Fields that are not set afterwards remain zero, among them the method, where 0
    // means stored.
    auto header = [](Bytes& out, std::uint32_t signature, std::size_t size) {
        const std::size_t at = out.size();
        out.resize(at + size);
        Put32(out, at, signature);
        return at;
    };
    for (const auto& [name, data] : entries) {
        const std::uint32_t crc = libdeflate_crc32(0, data.data(), data.size());
        const auto size = static_cast<std::uint32_t>(data.size());
        // Taken before the local header is appended, since the directory must point at the start
        // of that header.
        const auto offset = static_cast<std::uint32_t>(zip.size());
        const std::size_t local = header(zip, 0x04034b50, 30);
        Put32(zip, local + 14, crc);
        // Compressed and uncompressed size are the same for stored data.
        Put32(zip, local + 18, size);
        Put32(zip, local + 22, size);
        Put16(zip, local + 26, static_cast<std::uint32_t>(name.size()));
        zip.insert(zip.end(), name.begin(), name.end());
        zip.insert(zip.end(), data.begin(), data.end());
        const std::size_t central = header(directory, 0x02014b50, 46);
        Put32(directory, central + 16, crc);
        Put32(directory, central + 20, size);
        Put32(directory, central + 24, size);
        Put16(directory, central + 28, static_cast<std::uint32_t>(name.size()));
        Put32(directory, central + 42, offset);
        directory.insert(directory.end(), name.begin(), name.end());
    }
    // Read before the directory is appended, while the size of the zip is still the place where
    // the directory will begin.
    const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
    zip.insert(zip.end(), directory.begin(), directory.end());
    const std::size_t end = header(zip, 0x06054b50, 22);
    // The end record holds the entry count twice, for this disk and for the whole archive; they
    // agree in a zip of one part.
    Put16(zip, end + 8, static_cast<std::uint32_t>(entries.size()));
    Put16(zip, end + 10, static_cast<std::uint32_t>(entries.size()));
    Put32(zip, end + 12, static_cast<std::uint32_t>(directory.size()));
    Put32(zip, end + 16, directoryOffset);
    return zip;
}

} // namespace

TEST(ZipReaderTest, ReadsDeflatedAndStoredEntries) {
    const auto deflated = ZipReader::ReadAll(Written());
    ASSERT_TRUE(deflated) << deflated.error();
    EXPECT_EQ(deflated.value().size(), 2u);
    EXPECT_EQ(deflated.value().at("a.bin"), Bytes(300, 7));
    EXPECT_EQ(deflated.value().at("b.bin"), (Bytes{1, 2, 3}));

    const auto stored = ZipReader::ReadAll(Stored({{"x/y.bin", {9, 8}}, {"empty.bin", {}}}));
    ASSERT_TRUE(stored) << stored.error();
    EXPECT_EQ(stored.value().at("x/y.bin"), (Bytes{9, 8}));
    EXPECT_TRUE(stored.value().at("empty.bin").empty());
}

// One buffer holds every entry; names are found whatever the archive's order, empty entries included.
TEST(ZipReaderTest, FindsEntriesOfOneBufferByName) {
    const auto read = ZipReader::Read(Stored({{"z.bin", {1}}, {"empty.bin", {}}, {"a/b.bin", {2, 3}}}));
    ASSERT_TRUE(read) << read.error();
    const ZipEntries& entries = read.value();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.Name(0), "z.bin");
    // Plain indexes follow the archive, while ByName maps a position in name order to such an
    // index: position 0 gives a/b.bin, which was written last.
    EXPECT_EQ(entries.Name(entries.ByName(0)), "a/b.bin");
    EXPECT_EQ(entries.Name(entries.ByName(2)), "z.bin");
    const auto bytes = [&entries](std::string_view name) {
        const std::size_t index = entries.Find(name);
        EXPECT_NE(index, ZipEntries::NotFound) << name;
        const std::span<const std::uint8_t> span = entries.Bytes(index);
        return Bytes(span.begin(), span.end());
    };
    EXPECT_EQ(bytes("z.bin"), Bytes{1});
    EXPECT_EQ(bytes("a/b.bin"), (Bytes{2, 3}));
    EXPECT_TRUE(bytes("empty.bin").empty());
    // Near misses for a search by name: a prefix of an existing name, a name sorting after the
    // last one, and the empty name, which sorts before the first.
    EXPECT_EQ(entries.Find("a"), ZipEntries::NotFound);
    EXPECT_EQ(entries.Find("zz.bin"), ZipEntries::NotFound);
    EXPECT_EQ(entries.Find(""), ZipEntries::NotFound);
}

// The observer sees checked entries only, in the archive's order, each once.
TEST(ZipReaderTest, ShowsEachCheckedEntryAsItIsRead) {
    std::vector<std::pair<std::string, Bytes>> seen;
    const auto observe = [&seen](const std::string& name, std::span<const std::uint8_t> bytes) {
        // Copies the bytes, so the comparison later does not depend on how long the span stays
        // valid.
        seen.emplace_back(name, Bytes(bytes.begin(), bytes.end()));
    };
    ASSERT_TRUE(ZipReader::ReadAll(Stored({{"z.bin", {1}}, {"a.bin", {2, 3}}}), observe));
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, Bytes>>{{"z.bin", {1}}, {"a.bin", {2, 3}}}));

    // The second entry's checksum fails: the first was shown, the damaged one never is.
    seen.clear();
    Bytes zip = Written();
    const Layout layout = Locate(zip);
    // Steps over the first directory header, 46 bytes, and its name a.bin, 5 bytes, to reach the
    // header of b.bin.
    const std::size_t second = layout.directory + 46 + 5;
    // The wrong checksum goes into the directory and, through the offset at byte 42, into the
    // local header too. The headers still agree, so the refusal has to come from checking the
    // data.
    Put32(zip, second + 16, 1);
    Put32(zip, Get32(zip, second + 42) + 14, 1);
    const auto refused = ZipReader::ReadAll(zip, observe);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error().find("\"b.bin\" is corrupt"), std::string::npos) << refused.error();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "a.bin");
}

// Each damage is refused with its reason; a header that disagrees with the directory never yields data.
TEST(ZipReaderTest, RefusesZipsWhoseRecordsDisagree) {
    struct Case {
        const char* label;
        // Receives the zip to change and the positions of its records as they were before the
        // change.
        std::function<void(Bytes&, Layout)> damage;
        const char* error;
    };
    const Case cases[] = {
        {"checksum of both headers",
         [](Bytes& z, Layout l) {
             // Both copies change alike, so the entry passes the comparison of its headers and
             // fails on its contents.
             Put32(z, l.directory + 16, 1);
             Put32(z, 14, 1);
         },
         "\"a.bin\" is corrupt"},
        {"local name", [](Bytes& z, Layout) { z[30] = 'c'; }, "does not match the central directory"},
        {"local method", [](Bytes& z, Layout) { Put16(z, 8, 0); }, "does not match the central directory"},
        {"local size", [](Bytes& z, Layout) { Put32(z, 22, 299); }, "does not match the central directory"},
        {"size one short in both",
         [](Bytes& z, Layout l) {
             // Both headers announce 299 bytes for data that inflates to 300. The next case
             // announces 301, so output that is too long and output that is too short are both
             // covered.
             Put32(z, l.directory + 24, 299);
             Put32(z, 22, 299);
         },
         "does not have its announced size"},
        {"size one long in both",
         [](Bytes& z, Layout l) {
             Put32(z, l.directory + 24, 301);
             Put32(z, 22, 301);
         },
         "does not have its announced size"},
        {"encrypted", [](Bytes& z, Layout l) { Put16(z, l.directory + 8, 1); }, "is encrypted"},
        {"another method", [](Bytes& z, Layout l) { Put16(z, l.directory + 10, 12); },
         "unsupported compression"},
        {"unsafe name", [](Bytes& z, Layout l) { z[l.directory + 46] = '/'; }, "is not allowed"},
        {"local header past the directory", [](Bytes& z, Layout l) { Put32(z, l.directory + 42, 0x7fff); },
         "cannot be opened"},
        {"directory offset", [](Bytes& z, Layout l) { Put32(z, l.end + 16, Get32(z, l.end + 16) + 1); },
         "central directory"},
        {"entry count",
         [](Bytes& z, Layout l) {
             // The counts claim a third entry, but the directory holds headers for two.
             Put16(z, l.end + 8, 3);
             Put16(z, l.end + 10, 3);
         },
         "cannot be read"},
        {"zip64 marker", [](Bytes& z, Layout l) { Put32(z, l.directory + 20, 0xffffffffu); }, "zip64"},
        {"bytes after the end", [](Bytes& z, Layout) { z.push_back(0); }, "not a zip archive"},
    };
    const Bytes valid = Written();
    // Shows that the undamaged zip is readable; otherwise the refusals below would prove nothing.
    ASSERT_TRUE(ZipReader::ReadAll(valid));
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so changes do not add up.
        Bytes zip = valid;
        c.damage(zip, Locate(zip));
        const auto read = ZipReader::ReadAll(zip);
        ASSERT_FALSE(read) << c.label;
        EXPECT_NE(read.error().find(c.error), std::string::npos) << c.label << ": " << read.error();
    }
}

TEST(ZipReaderTest, RefusesDuplicateNamesAndStoredDataOfTheWrongSize) {
    const auto twice = ZipReader::ReadAll(Stored({{"a.bin", {1}}, {"a.bin", {2}}}));
    ASSERT_FALSE(twice);
    EXPECT_NE(twice.error().find("appears twice"), std::string::npos) << twice.error();

    Bytes uneven = Stored({{"a.bin", {1, 2, 3}}});
    const Layout layout = Locate(uneven);
    // The compressed sizes stay at 3 and both headers agree on 2, which leaves the difference
    // between the two sizes as the thing to refuse.
    Put32(uneven, layout.directory + 24, 2); // stored, yet two bytes announced for three
    Put32(uneven, 22, 2);
    const auto read = ZipReader::ReadAll(uneven);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().find("announced size"), std::string::npos) << read.error();

    EXPECT_FALSE(ZipReader::ReadAll(Bytes{}));
    // One byte shorter than the smallest end record.
    EXPECT_FALSE(ZipReader::ReadAll(Bytes(21, 0)));
}
