#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The bridge to the LZF codec for compressed content files (framing: docs/formats/lzf-framing.md).
// Thread-safe; called from workers. Never throws.
class ClzfPlugin {
public:
    ClzfPlugin() = delete;

    // The unpacked bytes, or nullopt when the input is not a valid compressed file or unpacks to nothing.
    static std::optional<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> data);
    // The framed, compressed bytes, or nullopt (empty input included).
    static std::optional<std::vector<std::uint8_t>> Compress(std::span<const std::uint8_t> data);
};
