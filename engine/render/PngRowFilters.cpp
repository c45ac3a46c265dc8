#include "engine/render/PngRowFilters.h"

#include <cstring>

namespace engine {

namespace {

// One pixel's channels widened to 16 bits, so that sums and differences keep their sign; the compiler
// maps these onto the target's SIMD registers.
using Lanes = std::int16_t __attribute__((vector_size(8)));
using PixelBytes = std::uint8_t __attribute__((vector_size(4)));
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

constexpr std::size_t Channels = 4;

Lanes Load(const std::uint8_t* p) {
    PixelBytes bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return __builtin_convertvector(bytes, Lanes);
}

void Store(std::uint8_t* p, Lanes value) {
    const PixelBytes bytes = __builtin_convertvector(value, PixelBytes);
    std::memcpy(p, &bytes, sizeof bytes);
}

// By the sign mask rather than a select, which the compiler may split into scalar code.
Lanes Abs(Lanes v) {
    const Lanes negative = v >> 15;
    return (v ^ negative) - negative;
}

// The left neighbour is the previous result, so pixels run one after another; the four channels of each
// go together.
template <class Predict>
void UnfilterFromLeft(const std::uint8_t* in, const std::uint8_t* prior, std::uint8_t* row,
                      std::size_t rowBytes, Predict predict) {
    Lanes left = {0, 0, 0, 0};
    Lanes upLeft = {0, 0, 0, 0};
    for (std::size_t i = 0; i < rowBytes; i += Channels) {
        const Lanes up = Load(prior + i);
        left = (Load(in + i) + predict(left, up, upLeft)) & 0xff;
        Store(row + i, left);
        upLeft = up;
    }
}

} // namespace

bool UnfilterRgbaRow(std::uint8_t filter, const std::uint8_t* in, const std::uint8_t* prior,
                     std::uint8_t* row, std::size_t rowBytes) {
    switch (filter) {
    case 0:
        std::memmove(row, in, rowBytes);
        return true;
    case 1:
        UnfilterFromLeft(in, prior, row, rowBytes, [](Lanes left, Lanes, Lanes) { return left; });
        return true;
    case 2: {
        std::size_t i = 0;
        for (; i + sizeof(Bytes16) <= rowBytes; i += sizeof(Bytes16)) {
            Bytes16 value, up;
            std::memcpy(&value, in + i, sizeof value);
            std::memcpy(&up, prior + i, sizeof up);
            value += up;
            std::memcpy(row + i, &value, sizeof value);
        }
        for (; i < rowBytes; ++i) {
            row[i] = static_cast<std::uint8_t>(in[i] + prior[i]);
        }
        return true;
    }
    case 3:
        UnfilterFromLeft(in, prior, row, rowBytes,
                         [](Lanes left, Lanes up, Lanes) { return (left + up) >> 1; });
        return true;
    case 4:
        UnfilterFromLeft(in, prior, row, rowBytes, [](Lanes left, Lanes up, Lanes upLeft) {
            // With p = left + up - upLeft: |p - left|, |p - up|, |p - upLeft|; ties go to left, then up.
            const Lanes toLeft = Abs(up - upLeft);
            const Lanes toUp = Abs(left - upLeft);
            const Lanes toUpLeft = Abs(left - upLeft + up - upLeft);
            return (toLeft <= toUp) & (toLeft <= toUpLeft) ? left : toUp <= toUpLeft ? up : upLeft;
        });
        return true;
    default:
        return false;
    }
}

} // namespace engine
