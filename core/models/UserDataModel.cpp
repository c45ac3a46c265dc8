/*
 * Counters go through the map's indexer, so even a read can insert an entry.
 */
#include "core/models/UserDataModel.h"

#include "engine/platform/Application.h"

int32_t UserDataModel::RewardedLimitModel::GetValue(GameEnums::RemoteConfigs key) {
    return Rewarded[key];
}

void UserDataModel::RewardedLimitModel::SetValue(GameEnums::RemoteConfigs key, int32_t value) {
    Rewarded.Set(key, value);
}

void UserDataModel::RewardedLimitModel::IncValue(GameEnums::RemoteConfigs key, int32_t value) {
    Rewarded[key] += value;
}

bool UserDataModel::NewUser() const {
    // Compares the version stored at creation with the running one, so it stays true on later
    // starts until the application is updated.
    return AppVersion == RunningAppVersion();
}

std::string UserDataModel::RunningAppVersion() {
    return engine::Application::version();
}
