#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Undoes a PNG row filter (0 none, 1 sub, 2 up, 3 average, 4 Paeth) on 8-bit RGBA rows, a pixel's four
// channels at a time. `prior` is the row above, already unfiltered (zeros for the first row). `row` may
// lie below `in` in the same buffer: each pixel is read before anything at or past it is written.
// False for an unknown filter type.
bool UnfilterRgbaRow(std::uint8_t filter, const std::uint8_t* in, const std::uint8_t* prior,
                     std::uint8_t* row, std::size_t rowBytes);

} // namespace engine
