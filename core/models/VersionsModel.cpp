/*
 * Merges received flags into the stored ones and lists the set flags for analytics.
 */
#include "core/models/VersionsModel.h"

#include "core/debug/DebugModeManager.h"

void VersionsModel::ConfigModel::SetConfig(const ConfigModel& config) {
    const bool takeAll = DebugModeManager::isDebugBuild();
    // With true stored and false received, a normal build keeps true; a debug build takes false,
    // and a received unset flag clears the stored one.
    if (takeAll || !EnablePremiumImages.has_value()) {
        EnablePremiumImages = config.EnablePremiumImages;
    }
    if (takeAll || !OpenTutorial.has_value()) {
        OpenTutorial = config.OpenTutorial;
    }
}

engine::OrderedMap<std::string, bool> VersionsModel::ConfigModel::GetProperties() const {
    engine::OrderedMap<std::string, bool> properties;
    if (EnablePremiumImages.has_value()) {
        properties.Set("enable_premium_images", *EnablePremiumImages);
    }
    if (OpenTutorial.has_value()) {
        properties.Set("open_tutorial", *OpenTutorial);
    }
    return properties;
}
