#pragma once

#include <cstdint>

namespace engine {

// A seedable xorshift128 generator. Not thread-safe: one instance per thread (the default instance
// belongs to the main thread). Classes that draw numbers take a Random& so tests can inject a seeded one.
class Random {
public:
    // Seeded from the wall clock and a per-process counter.
    Random();
    explicit Random(uint32_t seed) { InitState(seed); }

    // The process-wide instance; tests reseed it with Default().InitState(seed).
    static Random& Default();

    void InitState(uint32_t seed);
    uint32_t Seed() const { return _seed; }

    // Uniform 32-bit value.
    uint32_t NextUInt();
    // Uniform in [min, maxExclusive); min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // Uniform in [min, max], both ends included; the order of the bounds does not matter.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float Value();

private:
    uint32_t _seed = 0;
    uint32_t _x = 0;
    uint32_t _y = 0;
    uint32_t _z = 0;
    uint32_t _w = 0;
};

} // namespace engine
