#include "core/content/ClzfPlugin.h"

#include "engine/base/Log.h"
#include "engine/platform/lzf/Lzf.h"
#include "engine/platform/lzf/LzfStatus.h"

#include <string>

namespace {

std::optional<std::vector<std::uint8_t>> NonEmpty(std::optional<std::vector<std::uint8_t>> bytes,
                                                  engine::LzfStatus status, const char* what) {
    if (!bytes) {
        // Also outside debug mode: a content file that does not unpack is a server-side fault.
        engine::Log::Error(std::string(what) + " failed: " + std::string(engine::LzfStatusName(status)));
        return std::nullopt;
    }
    if (bytes->empty()) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<std::vector<std::uint8_t>> ClzfPlugin::Decompress(std::span<const std::uint8_t> data) {
    engine::LzfStatus status{};
    // The status is read only after the call has set it.
    auto bytes = engine::Lzf::Decompress(data, &status);
    return NonEmpty(std::move(bytes), status, "ClzfPlugin.Decompress");
}

std::optional<std::vector<std::uint8_t>> ClzfPlugin::Compress(std::span<const std::uint8_t> data) {
    if (data.empty()) {
        return std::nullopt;
    }
    engine::LzfStatus status{};
    auto bytes = engine::Lzf::Compress(data, &status);
    return NonEmpty(std::move(bytes), status, "ClzfPlugin.Compress");
}
