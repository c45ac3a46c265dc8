#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// An 8-bit coverage mask (a rendered glyph), rows top-down.
struct UIMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

} // namespace engine
