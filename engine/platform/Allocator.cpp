#include "engine/platform/Allocator.h"

#include <malloc.h>

namespace engine {

namespace {

// Setting it turns off glibc's growth of it. Above glibc's starting 128 KiB: a load's many blocks of a
// few hundred KiB come from the heap again at the next load instead of being mapped and faulted anew.
constexpr int MapThresholdBytes = 1024 * 1024;
// Freed memory at a heap's top above this goes back to the system.
constexpr int TrimThresholdBytes = 2 * 1024 * 1024;
// Enough that the render and loading workers rarely wait for one another's allocations.
constexpr int HeapCount = 4;

} // namespace

void ConfigureAllocator() {
    mallopt(M_MMAP_THRESHOLD, MapThresholdBytes);
    mallopt(M_TRIM_THRESHOLD, TrimThresholdBytes);
    mallopt(M_ARENA_MAX, HeapCount);
}

} // namespace engine
