#include "engine/platform/Allocator.h"

#include <malloc.h>

namespace engine {

namespace {

// glibc's own starting value; setting it turns off its growth.
constexpr int MapThresholdBytes = 128 * 1024;
// Freed memory at a heap's top above this goes back to the system.
constexpr int TrimThresholdBytes = 1024 * 1024;
// Enough that the render and loading workers rarely wait for one another's allocations.
constexpr int HeapCount = 4;

} // namespace

void ConfigureAllocator() {
    mallopt(M_MMAP_THRESHOLD, MapThresholdBytes);
    mallopt(M_TRIM_THRESHOLD, TrimThresholdBytes);
    mallopt(M_ARENA_MAX, HeapCount);
}

} // namespace engine
