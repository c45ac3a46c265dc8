/*
 * Carries out the two deletions: each first stops held or pending data from interfering, then
 * wipes the folder, logs the failures and clears the preferences. A failed deletion does not stop
 * the later steps; the caller learns of it from the returned report.
 */
#include "gallery/settings/DataErase.h"

#include "core/store/ModelFiles.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/AppAnalyticsService.h"
#include "engine/services/AttributionService.h"

namespace data_erase {

namespace {

void ForgetPreferences() {
    engine::PlayerPrefs::DeleteAll();
    // Written out at once, because the caller goes on to restart or quit.
    engine::PlayerPrefs::Save();
}

void LogFailures(const data_folder_wipe::Report& report) {
    for (const std::string& failure : report.failures) {
        engine::Log::Warning("[DataErase] " + failure);
    }
}

} // namespace

data_folder_wipe::Report ClearCache(RuntimeGameConfig& store) {
    // Comes before the deletion, so the models in memory are dropped before their files go.
    store.DiscardLoadedModels();
    const data_folder_wipe::Report report =
        data_folder_wipe::DeleteSubfolders(engine::Application::persistentDataPath());
    LogFailures(report);
    ForgetPreferences();
    return report;
}

data_folder_wipe::Report ClearProgress() {
    engine::AppAnalyticsService::Shared().ResetAnalyticsData();
    engine::AppAnalyticsService::Shared().SetAnalyticsCollectionEnabled(false);
    engine::AttributionService::Shared().GdprForgetMe();
    RuntimeGameConfig::IsClearDataExit = true;
    // A write still under way could otherwise put a file back after the folder was emptied.
    ModelFiles::WaitForPendingWrites();
    const data_folder_wipe::Report report =
        data_folder_wipe::DeleteEverything(engine::Application::persistentDataPath());
    LogFailures(report);
    ForgetPreferences();
    return report;
}

} // namespace data_erase
