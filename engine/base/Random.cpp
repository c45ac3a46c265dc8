#include "engine/base/Random.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {

uint32_t ClockSeed() {
    static std::atomic<uint32_t> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count();
    const uint64_t mixed =
        static_cast<uint64_t>(now) * 0x9E3779B97F4A7C15ull + counter.fetch_add(1) * 0x85EBCA6Bull;
    return static_cast<uint32_t>(mixed >> 32) ^ static_cast<uint32_t>(mixed);
}

} // namespace

Random::Random() {
    InitState(ClockSeed());
}

Random& Random::Default() {
    static Random instance;
    return instance;
}

void Random::InitState(uint32_t seed) {
    // The usual Mersenne-style expansion of one word into four; never all zero.
    _seed = seed;
    _x = seed;
    _y = _x * 1812433253u + 1u;
    _z = _y * 1812433253u + 1u;
    _w = _z * 1812433253u + 1u;
    if ((_x | _y | _z | _w) == 0) {
        _w = 1;
    }
}

uint32_t Random::NextUInt() {
    const uint32_t t = _x ^ (_x << 11);
    _x = _y;
    _y = _z;
    _z = _w;
    _w = _w ^ (_w >> 19) ^ t ^ (t >> 8);
    return _w;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw = 0;
    do {
        draw = NextUInt();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    const float value = min + (max - min) * Value();
    // Rounding may step just past an end; keep the result inside the closed interval.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return value < lo ? lo : (value > hi ? hi : value);
}

float Random::Value() {
    // 23 random bits over 2^23 - 1 steps, so 0 and 1 are both reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

} // namespace engine
