#include "engine/platform/Allocator.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The process's resident anonymous memory (the heap and mapped blocks), in KiB.
long ResidentAnonymousKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0) {
            return std::strtol(line.c_str() + 8, nullptr, 10);
        }
    }
    return -1;
}

void* Touched(std::size_t bytes) {
    void* block = std::malloc(bytes);
    std::memset(block, 1, bytes);
    return block;
}

// Once a large block has been freed, blocks of a few MiB used and freed afterwards (a load's buffers)
// must go back to the system rather than stay resident as free heap.
int FreedBlocksReturn() {
    engine::ConfigureAllocator();
    std::free(Touched(std::size_t{8} << 20));
    std::vector<void*> blocks;
    // Each with something small and long-lived after it, so that the heap cannot shrink past them.
    std::vector<void*> kept;
    const long before = ResidentAnonymousKiB();
    for (int index = 0; index < 8; ++index) {
        blocks.push_back(Touched(std::size_t{2} << 20));
        kept.push_back(Touched(64));
    }
    for (void* block : blocks) {
        std::free(block);
    }
    const long after = ResidentAnonymousKiB();
    for (void* small : kept) {
        std::free(small);
    }
    return after - before < 2 * 1024 ? 0 : 1;
}

// The sanitizers' allocators stand in for the C allocator and ignore its settings.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool CAllocator = false;
#else
constexpr bool CAllocator = true;
#endif

// In a fresh run of this program (the death test's), so that nothing else has shaped its heap.
TEST(AllocatorTest, BlocksFreedAfterALargerOneGoBackToTheSystem) {
    if (!CAllocator) {
        GTEST_SKIP() << "the sanitizer's allocator replaces the C allocator";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(FreedBlocksReturn()), ::testing::ExitedWithCode(0), "");
}

} // namespace
