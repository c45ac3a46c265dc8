// libFuzzer target: the LZF framing on mutated bytes. Unpacking any bytes ends in bytes or a refusal,
// never a crash or undefined behaviour; packing any bytes and unpacking the result gives them back.
// Built by tools/fuzz/build.sh, not by the CMake build.
#include "engine/platform/lzf/Lzf.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    (void)engine::Lzf::Decompress(bytes);

    const auto packed = engine::Lzf::Compress(bytes);
    if (!packed) {
        std::abort();
    }
    const auto unpacked = engine::Lzf::Decompress(*packed);
    if (!unpacked || unpacked->size() != size ||
        (size > 0 && !std::equal(unpacked->begin(), unpacked->end(), data))) {
        std::abort();
    }
    return 0;
}
