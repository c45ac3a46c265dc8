/*
 * Decides whether a banner may be shown now and finds one by name. Version texts all pass through
 * ReadVersion, which yields a usable version even for text that does not parse, so the
 * availability test needs no error path.
 */
#include "core/store/TopBannersModel.h"

#include "core/debug/DebugManager.h"
#include "core/store/AppVersionNumber.h"
#include "engine/platform/Application.h"

#include <stdexcept>

namespace {

AppVersionNumber ReadVersion(const std::string& text) {
    if (std::optional<AppVersionNumber> version = AppVersionNumber::Parse(text)) {
        return *version;
    }
    DebugManager::LogException(std::invalid_argument("[TopBannersModel] Not a version: \"" + text + "\""));
    // The running version is always well formed ("1.0.0"); an odd one compares as 0.0.
    return AppVersionNumber::Parse(engine::Application::version()).value_or(*AppVersionNumber::Parse("0.0"));
}

} // namespace

AppVersionNumber TopBannersModel::TopBannerModel::GetMinAppVersion() const {
    return ReadVersion(MinAppVersion.Value());
}

AppVersionNumber TopBannersModel::TopBannerModel::GetMaxAppVersion() const {
    return ReadVersion(MaxAppVersion.Value());
}

// The clock is read once, so both ends of the window are tested against the same instant. A bound
// that does not parse becomes the app's own version and, with inclusive comparisons, excludes
// nothing.
bool TopBannersModel::TopBannerModel::IsAvailable() const {
    const engine::DateTime now = engine::DateTime::UtcNow();
    if (now.Ticks() < StartShowTime.Ticks() || now.Ticks() > EndShowTime.Ticks()) {
        return false;
    }
    const AppVersionNumber app = ReadVersion(engine::Application::version());
    return GetMinAppVersion() <= app && app <= GetMaxAppVersion();
}

// The result points into Banners, so it must not be kept once the table is changed or replaced.
const TopBannersModel::TopBannerModel* TopBannersModel::GetItem(std::string_view key) const {
    for (const TopBannerModel& banner : Banners) {
        if (banner.Name == key) {
            return &banner;
        }
    }
    return nullptr;
}
