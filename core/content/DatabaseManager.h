#pragma once

#include "core/enums/GameEnums.h"

namespace engine {
class Container;
}

// The content-table client. This version refreshes no table yet: ReadConfigs reports the refresh as
// ended at once (Status becomes Connected), so the catalogue stays as loaded from the save files.
class DatabaseManager {
public:
    static inline GameEnums::DatabaseStatus Status = GameEnums::DatabaseStatus::None;

    void ReadConfigs();
};
