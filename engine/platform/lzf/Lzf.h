#pragma once

#include "engine/platform/lzf/LzfStatus.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// LZF-compressed files as the content server ships them (docs/formats/lzf-framing.md):
//
//     "LZF1" | unpacked length, uint32 little-endian | one LZF block
//
// Thread-safe, never throws; every malformed input is refused with a status, never partly unpacked.
class Lzf {
public:
    static constexpr std::array<std::uint8_t, 4> Magic = {'L', 'Z', 'F', '1'};
    static constexpr std::size_t HeaderSize = 8;
    static constexpr std::size_t DefaultMaxUnpackedLength = std::size_t{256} * 1024 * 1024;
    // One LZF back-reference (3 bytes) yields at most 264 bytes: no block unpacks to more than this
    // many times its size, so a stated length above it is refused before anything is allocated.
    static constexpr std::size_t MaxExpansion = 88;
    // Inputs shorter than this are stored as literal runs without calling liblzf: a back-reference
    // needs 3 bytes, and liblzf reads past a 1-byte input.
    static constexpr std::size_t MinCompressedInput = 4;

    static std::optional<std::vector<std::uint8_t>> Compress(std::span<const std::uint8_t> data,
                                                             LzfStatus* status = nullptr);
    static std::optional<std::vector<std::uint8_t>>
    Compress(std::span<const std::uint8_t> data, std::size_t maxUnpackedLength, LzfStatus* status = nullptr);

    // An empty payload (length 0, no block) unpacks to an empty vector.
    static std::optional<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> framed,
                                                               LzfStatus* status = nullptr);
    static std::optional<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> framed,
                                                               std::size_t maxUnpackedLength,
                                                               LzfStatus* status = nullptr);

    // The process-wide cap used by the overloads without one. Values above 4 GiB - 1 (what the
    // length field holds) are lowered to it.
    static std::size_t maxUnpackedLength();
    static void SetMaxUnpackedLength(std::size_t length);
    static void ResetToDefaults();
};

} // namespace engine
