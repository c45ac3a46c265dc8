/*
 * Decides whether a stored table is due for fetching, from its Timestamp, its AppVersion and debug
 * mode.
 */
#include "core/models/DBModel.h"

#include "core/debug/DebugModeManager.h"
#include "engine/platform/Application.h"

bool DBModel::NeedUpdate(int64_t version) const {
    return NeedUpdateIgnoringAppVersion(version) || AppVersion != RunningAppVersion();
}

bool DBModel::NeedUpdateIgnoringAppVersion(int64_t version) const {
    // Strictly older: Timestamp 5 is due for version 6, not 5.
    return DebugModeManager::isDebugBuild() || Timestamp < version;
}

std::string DBModel::RunningAppVersion() {
    return engine::Application::version();
}
