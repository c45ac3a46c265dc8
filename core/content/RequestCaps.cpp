#include "core/content/RequestCaps.h"

#include "core/config/GameConfig.h"

namespace {

// A cap below 1 would refuse every answer; it is taken as 1 byte, which still refuses all but the
// smallest, so a broken configuration never lifts the limit.
std::size_t Cap(int configured) {
    return static_cast<std::size_t>(configured > 0 ? configured : 1);
}

const GameConfig& OrDefaults(const GameConfig* config) {
    static const GameConfig defaults;
    return config != nullptr ? *config : defaults;
}

} // namespace

std::size_t RequestCaps::Tables(const GameConfig* config) {
    return Cap(OrDefaults(config).MaxTableBytes);
}

std::size_t RequestCaps::ForDownload(const GameConfig* config, GameEnums::FileDownloadPriority priority) {
    const GameConfig& c = OrDefaults(config);
    using P = GameEnums::FileDownloadPriority;
    switch (priority) {
    case P::Asset:
    case P::Cache:
        return Cap(c.MaxArchiveBytes);
    case P::Audio:
        return Cap(c.MaxAudioBytes);
    case P::Numbers:
    case P::Preview:
    case P::Image:
        return Cap(c.MaxPreviewBytes);
    }
    return Cap(c.MaxArchiveBytes);
}
