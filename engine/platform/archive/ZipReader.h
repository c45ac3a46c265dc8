#pragma once

#include "engine/base/Result.h"

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Unpacks a whole zip held in memory into name -> bytes, refusing anything beyond the archive caps
// (entry count, entry size, total size), encrypted entries, duplicate names, folders, unsafe names and
// entries whose data does not match their header or checksum, local headers that disagree with the
// central directory, and multi-disk or zip64 archives.
class ZipReader {
public:
    using Entries = std::map<std::string, std::vector<std::uint8_t>>;
    // Sees each entry once its checksum holds, in the archive's order, while later ones are still to be
    // read (so work on an early entry can begin); a zip refused later has shown some of its entries.
    using EntryObserver =
        std::function<void(const std::string& name, const std::vector<std::uint8_t>& bytes)>;
    // The entries, or the reason the zip is refused.
    static Result<Entries> ReadAll(std::span<const std::uint8_t> zip, const EntryObserver& observe = {});
    // A name the archive may use for an entry: relative, "/"-separated parts of [A-Za-z0-9._-], no
    // empty part, no "." or "..".
    static bool IsSafeEntryName(const std::string& name);
};

} // namespace engine
