#pragma once

#include "engine/base/Result.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A zip's entries unpacked into one buffer, in the archive's order, found by name: one allocation for
// the data of thousands of small entries instead of one each.
class ZipEntries {
public:
    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

    std::size_t size() const { return _entries.size(); }
    const std::string& Name(std::size_t index) const { return _entries[index].name; }
    std::span<const std::uint8_t> Bytes(std::size_t index) const {
        return {_bytes.get() + _entries[index].offset, _entries[index].size};
    }
    // The index of the entry called `name`, or NotFound.
    std::size_t Find(std::string_view name) const;
    // The index of the entry that comes `rank`-th in the order of names.
    std::size_t ByName(std::size_t rank) const { return _byName[rank]; }

private:
    friend class ZipReader;
    struct Entry {
        std::string name;
        std::size_t offset = 0;
        std::size_t size = 0;
    };
    std::unique_ptr<std::uint8_t[]> _bytes;
    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _byName;
};

// Unpacks a whole zip held in memory into name -> bytes, refusing anything beyond the archive caps
// (entry count, entry size, total size), encrypted entries, duplicate names, folders, unsafe names and
// entries whose data does not match their header or checksum, local headers that disagree with the
// central directory, and multi-disk or zip64 archives.
class ZipReader {
public:
    using Entries = std::map<std::string, std::vector<std::uint8_t>>;
    // Sees each entry once its checksum holds, in the archive's order, while later ones are still to be
    // read (so work on an early entry can begin); a zip refused later has shown some of its entries.
    using EntryObserver = std::function<void(const std::string& name, std::span<const std::uint8_t> bytes)>;
    // The entries, or the reason the zip is refused.
    static Result<ZipEntries> Read(std::span<const std::uint8_t> zip, const EntryObserver& observe = {});
    // The same, each entry copied out by name.
    static Result<Entries> ReadAll(std::span<const std::uint8_t> zip, const EntryObserver& observe = {});
    // A name the archive may use for an entry: relative, "/"-separated parts of [A-Za-z0-9._-], no
    // empty part, no "." or "..".
    static bool IsSafeEntryName(const std::string& name);
};

} // namespace engine
