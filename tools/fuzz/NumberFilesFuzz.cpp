// Fuzz target: the number files' reader (a picture's numbered areas, MS-NRBF bytes from the packaged
// content or a download) on mutated bytes must end in a model or a logged refusal, never a crash, a leak
// or undefined behaviour.
#include "core/files/FileManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)FileManager::ReadNumbers("fuzz", std::vector<std::uint8_t>(data, data + size));
    return 0;
}
