/*
 * Unpacks a zip held in memory in two passes over the same bytes. Read finds the end record, walks
 * the central directory it points to and collects a DirectoryEntry per header, so names, methods
 * and sizes are settled before data is touched. It then visits the local headers in directory
 * order, unpacks each entry into its slice of one shared buffer, compares the CRC-32 and only then
 * shows it to the observer. An index sorted by name, built between the passes, serves both the
 * check for duplicates and ZipEntries::Find. ReadAll runs Read and copies the result into a map.
 */
#include "engine/platform/archive/ZipReader.h"

#include "engine/platform/archive/ArchiveLimits.h"

#include <algorithm>
#include <cstring>
#include <libdeflate.h>
#include <memory>

namespace engine {
namespace {

// The zip records this reader takes (PKWARE APPNOTE 4.3): the end of the central directory, its
// headers, and each entry's local header in front of its data.
constexpr std::uint32_t EndOfDirectorySignature = 0x06054b50;
constexpr std::uint32_t DirectoryHeaderSignature = 0x02014b50;
constexpr std::uint32_t LocalHeaderSignature = 0x04034b50;
constexpr std::size_t EndOfDirectorySize = 22;
constexpr std::size_t DirectoryHeaderSize = 46;
constexpr std::size_t LocalHeaderSize = 30;
// The record's comment length is a 16-bit field, so the backward search for the record need not go
// further than this.
constexpr std::size_t MaxCommentLength = 0xffff;

constexpr std::uint16_t FlagEncrypted = 1u << 0;
constexpr std::uint16_t FlagDataDescriptor = 1u << 3;
constexpr std::uint16_t FlagStrongEncryption = 1u << 6;
constexpr std::uint16_t MethodStore = 0;
constexpr std::uint16_t MethodDeflate = 8;

// Zip fields are little-endian and may be unaligned, so they are put together byte by byte: 0x34,
// 0x12 gives 0x1234. The caller has checked that the bytes are there.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* decompressor) const {
        libdeflate_free_decompressor(decompressor);
    }
};

// What pass 1 keeps of one directory header for pass 2. The sizes and the offset are 32-bit in the
// zip and widened here, so that later sums are done in size_t.
struct DirectoryEntry {
    std::string name;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::size_t compressedSize = 0;
    std::size_t size = 0;
    std::size_t localOffset = 0;
};

// The end of the central directory: the last record with its signature whose comment runs exactly to
// the end of the bytes.
std::size_t FindEndOfDirectory(std::span<const std::uint8_t> zip) {
    if (zip.size() < EndOfDirectorySize) {
        return std::string::npos;
    }
    const std::size_t last = zip.size() - EndOfDirectorySize;
    const std::size_t first = last > MaxCommentLength ? last - MaxCommentLength : 0;
    // The condition compares before it decrements, so both last and first are tried and the body
    // sees no index below first. In 100 bytes without a comment, last is 78 and 78 + 22 + 0 = 100
    // matches at once; with a 10-byte comment the match comes at 68.
    for (std::size_t at = last + 1; at-- > first;) {
        if (U32(zip.data() + at) == EndOfDirectorySignature &&
            at + EndOfDirectorySize + U16(zip.data() + at + 20) == zip.size()) {
            return at;
        }
    }
    return std::string::npos;
}

} // namespace

bool ZipReader::IsSafeEntryName(const std::string& name) {
    if (name.empty() || name.size() > archive_limits::MaxNameLength) {
        return false;
    }
    std::size_t partStart = 0;
    // The index runs one past the last character so that the final part is tested like the others.
    // In "a/../b" the slash at 4 closes the part that began at 2, "..", and the name is refused;
    // "a/" ends in an empty part, which is how folder entries are refused.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            const std::string_view part = std::string_view(name).substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == "..") {
                return false;
            }
            partStart = i + 1;
            continue;
        }
        const char c = name[i];
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '.' || c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

// The central directory is read whole and checked against each local header (names, method, sizes and
// checksum where the header holds them); each entry is inflated straight into its own bytes and its
// CRC-32 compared. Multi-disk and zip64 archives are refused: content archives are far below their sizes.
std::size_t ZipEntries::Find(std::string_view name) const {
    // _byName holds entry indexes sorted by name, so the search compares through _entries.
    // lower_bound gives the first name not less than the wanted one, which may be a different
    // name, hence the equality test.
    const auto found = std::lower_bound(_byName.begin(), _byName.end(), name,
                                        [this](std::uint32_t index, std::string_view wanted) {
                                            return std::string_view(_entries[index].name) < wanted;
                                        });
    return found != _byName.end() && _entries[*found].name == name ? *found : NotFound;
}

Result<ZipReader::Entries> ZipReader::ReadAll(std::span<const std::uint8_t> zip,
                                              const EntryObserver& observe) {
    // The observer is called from inside Read with spans into a buffer that is freed when ReadAll
    // returns, so it must not keep them past that.
    Result<ZipEntries> read = Read(zip, observe);
    if (!read) {
        return Result<Entries>::Failure(read.error());
    }
    Entries entries;
    for (std::size_t i = 0; i < read->size(); ++i) {
        const std::span<const std::uint8_t> bytes = read->Bytes(i);
        entries.emplace(read->Name(i), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    return entries;
}

Result<ZipEntries> ZipReader::Read(std::span<const std::uint8_t> zip, const EntryObserver& observe) {
    using Failed = Result<ZipEntries>;
    if (zip.empty()) {
        return Failed::Failure("the archive is empty");
    }
    if (zip.size() > archive_limits::MaxArchiveBytes) {
        return Failed::Failure("the archive is larger than " +
                               std::to_string(archive_limits::MaxArchiveBytes) + " bytes");
    }
    const std::size_t end = FindEndOfDirectory(zip);
    if (end == std::string::npos) {
        return Failed::Failure("zip: not a zip archive");
    }
    const std::uint8_t* record = zip.data() + end;
    const std::uint16_t disk = U16(record + 4);
    const std::uint16_t directoryDisk = U16(record + 6);
    const std::uint16_t entriesHere = U16(record + 8);
    const std::uint16_t entryCount = U16(record + 10);
    const std::size_t directorySize = U32(record + 12);
    const std::size_t directoryOffset = U32(record + 16);
    if (disk != 0 || directoryDisk != 0 || entriesHere != entryCount) {
        return Failed::Failure("zip: multi-disk archives are not supported");
    }
    if (entryCount == 0xffff || directorySize == 0xffffffffu || directoryOffset == 0xffffffffu) {
        return Failed::Failure("zip: zip64 archives are not supported");
    }
    if (entryCount > archive_limits::MaxEntries) {
        return Failed::Failure("the archive has too many entries");
    }
    // The directory must end exactly where the end record starts: with the record at 500 and an
    // offset of 400, only a size of 100 passes. The first test keeps the subtraction from
    // wrapping.
    if (directoryOffset > end || directorySize != end - directoryOffset) {
        return Failed::Failure("zip: the central directory is not where the archive says");
    }

    // Pass 1: the directory, every entry checked before any is inflated.
    std::vector<DirectoryEntry> directory;
    directory.reserve(entryCount);
    std::size_t at = directoryOffset;
    std::size_t total = 0;
    for (std::size_t index = 0; index < entryCount; ++index) {
        // The position stays at or below end, since each step forward was checked against the room
        // left, so end - at cannot wrap.
        if (end - at < DirectoryHeaderSize || U32(zip.data() + at) != DirectoryHeaderSignature) {
            return Failed::Failure("entry " + std::to_string(index) + " cannot be read");
        }
        const std::uint8_t* header = zip.data() + at;
        DirectoryEntry entry;
        entry.flags = U16(header + 8);
        entry.method = U16(header + 10);
        entry.crc = U32(header + 16);
        entry.compressedSize = U32(header + 20);
        entry.size = U32(header + 24);
        const std::size_t nameLength = U16(header + 28);
        const std::size_t extraLength = U16(header + 30);
        const std::size_t commentLength = U16(header + 32);
        const std::uint16_t startDisk = U16(header + 34);
        entry.localOffset = U32(header + 42);
        const std::size_t recordSize = DirectoryHeaderSize + nameLength + extraLength + commentLength;
        if (end - at < recordSize || startDisk != 0) {
            return Failed::Failure("entry " + std::to_string(index) + " cannot be read");
        }
        entry.name.assign(reinterpret_cast<const char*>(header + DirectoryHeaderSize), nameLength);
        at += recordSize;
        if (!IsSafeEntryName(entry.name)) {
            return Failed::Failure("entry name \"" + entry.name + "\" is not allowed");
        }
        if (entry.flags & (FlagEncrypted | FlagStrongEncryption)) {
            return Failed::Failure("entry \"" + entry.name + "\" is encrypted");
        }
        if (entry.method != MethodStore && entry.method != MethodDeflate) {
            return Failed::Failure("entry \"" + entry.name + "\" uses an unsupported compression");
        }
        if (entry.compressedSize == 0xffffffffu || entry.size == 0xffffffffu ||
            entry.localOffset == 0xffffffffu) {
            return Failed::Failure("zip: zip64 archives are not supported");
        }
        // The running total is at most MaxTotalBytes at this point. The announced sizes later fix
        // the size of the buffer, so the caps hold before memory is taken for data.
        if (entry.size > archive_limits::MaxEntryBytes ||
            total + entry.size > archive_limits::MaxTotalBytes) {
            return Failed::Failure("entry \"" + entry.name + "\" is too large");
        }
        total += entry.size;
        directory.push_back(std::move(entry));
    }
    if (at != end) {
        return Failed::Failure("zip: the central directory does not hold what the archive says");
    }

    // Entries by name: a name seen at an earlier place is refused when its later entry is reached.
    ZipEntries entries;
    entries._byName.resize(directory.size());
    for (std::size_t i = 0; i < directory.size(); ++i) {
        entries._byName[i] = static_cast<std::uint32_t>(i);
    }
    // The sort must be stable: equal names then stay in archive order, and the marking below
    // spares the first of them. For names b, a, b the order becomes 1, 0, 2, and only entry 2
    // equals the name ranked before it and is marked.
    std::stable_sort(
        entries._byName.begin(), entries._byName.end(),
        [&directory](std::uint32_t a, std::uint32_t b) { return directory[a].name < directory[b].name; });
    std::vector<bool> repeated(directory.size(), false);
    for (std::size_t rank = 1; rank < entries._byName.size(); ++rank) {
        const std::uint32_t index = entries._byName[rank];
        repeated[index] = directory[index].name == directory[entries._byName[rank - 1]].name;
    }

    // Pass 2: each local header agrees with the directory; the data lies before the directory.
    entries._bytes.reset(new std::uint8_t[std::max<std::size_t>(total, 1)]);
    // Room for all entries up front keeps the name references given to the observer valid while
    // later entries are added.
    entries._entries.reserve(directory.size());
    std::size_t offset = 0;
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(libdeflate_alloc_decompressor());
    if (!inflater) {
        return Failed::Failure("zip: out of memory");
    }
    for (std::size_t index = 0; index < directory.size(); ++index) {
        DirectoryEntry& entry = directory[index];
        // Put into words only when refused: the names of thousands of good entries are not.
        const auto quoted = [&entry] {
            return "entry \"" + entry.name + "\"";
        };
        const std::size_t local = entry.localOffset;
        // Compared before subtracting, as the offset comes from the archive and may lie past the
        // directory. The fixed header must fit in full in front of it.
        if (local > directoryOffset || directoryOffset - local < LocalHeaderSize ||
            U32(zip.data() + local) != LocalHeaderSignature) {
            return Failed::Failure(quoted() + " cannot be opened");
        }
        const std::uint8_t* header = zip.data() + local;
        const std::uint16_t flags = U16(header + 6);
        const std::size_t nameLength = U16(header + 26);
        const std::size_t extraLength = U16(header + 28);
        const std::size_t dataStart = local + LocalHeaderSize + nameLength + extraLength;
        // With the directory at 1000 and a local header at 960 that has a 5-byte name and no extra
        // field, data starts at 995 and at most 5 compressed bytes fit.
        if (dataStart > directoryOffset || directoryOffset - dataStart < entry.compressedSize) {
            return Failed::Failure(quoted() + " cannot be opened");
        }
        const bool sameName = nameLength == entry.name.size() &&
                              std::memcmp(header + LocalHeaderSize, entry.name.data(), nameLength) == 0;
        // Sizes and checksum sit in a descriptor after the data when bit 3 is set, else here.
        const bool sameRecord = U16(header + 8) == entry.method &&
                                (flags & FlagDataDescriptor) == (entry.flags & FlagDataDescriptor) &&
                                ((flags & FlagDataDescriptor) ||
                                 (U32(header + 14) == entry.crc && U32(header + 18) == entry.compressedSize &&
                                  U32(header + 22) == entry.size));
        if (!sameName || !sameRecord) {
            return Failed::Failure(quoted() + " does not match the central directory");
        }
        // Refused only when the later entry is reached, so the observer has already seen the first
        // one of that name.
        if (repeated[index]) {
            return Failed::Failure(quoted() + " appears twice");
        }

        const std::uint8_t* data = zip.data() + dataStart;
        // Entries lie back to back: sizes 3, 0 and 5 get offsets 0, 3 and 3 in a buffer of 8.
        const std::span<std::uint8_t> bytes(entries._bytes.get() + offset, entry.size);
        if (entry.method == MethodStore) {
            // Only compressedSize was checked against the archive's bounds, so this equality is
            // also what keeps the copy of entry.size bytes inside them.
            if (entry.compressedSize != entry.size) {
                return Failed::Failure(quoted() + " does not have its announced size");
            }
            std::copy_n(data, entry.size, bytes.data());
        } else {
            // Because the produced count is asked for, libdeflate reports success also when the
            // data fills less than the slice; the count tells a short entry from a whole one. Data
            // that would overrun the slice comes back as insufficient space.
            std::size_t produced = 0;
            const libdeflate_result result = libdeflate_deflate_decompress(
                inflater.get(), data, entry.compressedSize, bytes.data(), bytes.size(), &produced);
            if (result == LIBDEFLATE_INSUFFICIENT_SPACE ||
                (result == LIBDEFLATE_SUCCESS && produced != entry.size)) {
                return Failed::Failure(quoted() + " does not have its announced size");
            }
            if (result != LIBDEFLATE_SUCCESS) {
                return Failed::Failure(quoted() + " is corrupt");
            }
        }
        if (libdeflate_crc32(0, bytes.data(), bytes.size()) != entry.crc) {
            return Failed::Failure(quoted() + " is corrupt");
        }
        // The name moves out of entry here, so quoted must not be called for this entry from this
        // point on.
        entries._entries.push_back({std::move(entry.name), offset, entry.size});
        offset += entry.size;
        if (observe) {
            observe(entries._entries.back().name, bytes);
        }
    }
    return entries;
}

} // namespace engine
