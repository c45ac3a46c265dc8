/*
 * Builds type names in the platform's notation and reproduces the sizes its collections reach as
 * they grow. The growth is replayed step by step from an empty collection, because the final size
 * depends on the path taken and not just on the count.
 */
#include "engine/platform/nrbf/DotNetNames.h"

#include <array>
#include <limits>

namespace engine::nrbf {
namespace {

// The platform's table of dictionary sizes.
constexpr std::array<int32_t, 72> Primes = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

constexpr int32_t MaxPrimeArrayLength = 0x7FEFFFFD;
constexpr int32_t HashPrime = 101;

// Trial division by odd numbers; the 64-bit operands keep divisor * divisor from overflowing.
bool IsPrime(int64_t candidate) {
    if ((candidate & 1) == 0) {
        return candidate == 2;
    }
    for (int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
        if (candidate % divisor == 0) {
            return false;
        }
    }
    return true;
}

// Takes the first table entry not below min, so 0 gives 3 and 14 gives 17. Past the table it tries
// odd numbers, passing over primes that are one more than a multiple of HashPrime.
int32_t GetPrime(int64_t min) {
    for (const int32_t prime : Primes) {
        if (prime >= min) {
            return prime;
        }
    }
    for (int64_t candidate = min | 1; candidate < std::numeric_limits<int32_t>::max(); candidate += 2) {
        if (IsPrime(candidate) && (candidate - 1) % HashPrime != 0) {
            return static_cast<int32_t>(candidate);
        }
    }
    return static_cast<int32_t>(min);
}

} // namespace

std::string DotNetType::QualifiedName() const {
    return fullName + ", " + (library.empty() ? std::string(CoreLibrary) : library);
}

// Two arguments A and B from library L give "Base`2[[A, L],[B, L]]"; the inner brackets keep each
// argument's own commas apart from the separators.
std::string GenericTypeName(std::string_view baseName, std::initializer_list<DotNetType> arguments) {
    std::string name(baseName);
    name += '`';
    name += std::to_string(arguments.size());
    name += '[';
    bool first = true;
    for (const DotNetType& argument : arguments) {
        if (!first) {
            name += ',';
        }
        first = false;
        name += '[';
        name += argument.QualifiedName();
        name += ']';
    }
    name += ']';
    return name;
}

// For count 8 the size goes 3, then 6 rounded up to 7, then 14 rounded up to 17.
int32_t DictionaryHashSize(int32_t count) {
    if (count <= 0) {
        return 0;
    }
    int32_t size = GetPrime(0);
    while (size < count) {
        const int64_t doubled = int64_t{2} * size;
        size = doubled > MaxPrimeArrayLength ? MaxPrimeArrayLength : GetPrime(doubled);
    }
    return size;
}

int32_t ListCapacity(int32_t count) {
    if (count <= 0) {
        return 0;
    }
    // Count 5 gives 8. The 64-bit capacity lets doubling pass 2^30 without overflow, and a result
    // beyond int32 falls back to the exact count.
    int64_t capacity = 4;
    while (capacity < count) {
        capacity *= 2;
    }
    return capacity > std::numeric_limits<int32_t>::max() ? count : static_cast<int32_t>(capacity);
}

} // namespace engine::nrbf
