#pragma once

#include "core/enums/GameEnums.h"

#include <cstddef>

class GameConfig;

// The largest body each kind of request takes (GameConfig::MaxTableBytes and its neighbours): tables,
// previews (also images and number files), archives (also bulk caching) and audio.
class RequestCaps {
public:
    RequestCaps() = delete;

    static std::size_t Tables(const GameConfig* config);
    static std::size_t ForDownload(const GameConfig* config, GameEnums::FileDownloadPriority priority);
};
