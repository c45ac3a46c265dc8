// libFuzzer target: the save-file reader on mutated bytes must end in a result or an error, never a
// crash, a leak or undefined behaviour. Built by tools/fuzz/build.sh, not by the CMake build.
#include "core/models/RemoteConfigModel.h"
#include "core/models/SettingsModel.h"
#include "engine/platform/nrbf/Reader.h"
#include "engine/platform/nrbf/Serialization.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    (void)engine::nrbf::Reader::Read(bytes);
    (void)engine::nrbf::ReadBinary<RemoteConfigModel>(bytes);
    (void)engine::nrbf::ReadBinary<SettingsModel>(bytes);
    return 0;
}
