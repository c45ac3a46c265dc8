#pragma once

#include "engine/base/Result.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Packs named entries into a zip in memory (deflate, entries in the order added).
class ZipWriter {
public:
    void Add(std::string name, std::vector<std::uint8_t> bytes) {
        _entries.emplace_back(std::move(name), std::move(bytes));
    }
    // The zip's bytes, or the reason it could not be written.
    Result<std::vector<std::uint8_t>> Write() const;

private:
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> _entries;
};

} // namespace engine
