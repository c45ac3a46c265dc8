#include "core/content/DatabaseManager.h"

#include "core/debug/DebugManager.h"

void DatabaseManager::ReadConfigs() {
    DebugManager::Log("ReadConfigs from Database");
    Status = GameEnums::DatabaseStatus::Connected;
}
