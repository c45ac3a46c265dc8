#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::archive_limits {

// Caps that every archive must stay within; the loader checks them before it allocates for a count.
// The largest demo picture (over 3,000 areas) uses a few megabytes, far below these.
inline constexpr std::size_t MaxArchiveBytes = 64u << 20;
inline constexpr std::size_t MaxEntries = 16384;
inline constexpr std::size_t MaxEntryBytes = 16u << 20;
inline constexpr std::size_t MaxTotalBytes = 128u << 20;
inline constexpr std::size_t MaxManifestBytes = 8u << 20;
inline constexpr std::size_t MaxNameLength = 255;
inline constexpr std::size_t MaxObjects = 65536;
inline constexpr std::size_t MaxComponentsPerObject = 32;
inline constexpr std::size_t MaxVerticesPerMesh = 1u << 20;
inline constexpr std::size_t MaxIndicesPerMesh = 3u << 20;
inline constexpr int MaxTextureSide = 8192;
inline constexpr int MaxJsonDepth = 64;

} // namespace engine::archive_limits
