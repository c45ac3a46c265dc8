/*
 * Keeps consent as a 0 or 1 preference, read afresh on each query; a missing key counts as not
 * accepted.
 */
#include "ads_analytics/BaseGdprPlatform.h"

#include "engine/platform/PlayerPrefs.h"

bool BaseGdprPlatform::IsGDPRAccepted() const {
    return engine::PlayerPrefs::GetInt(_overrideGdprKey, 0) == 1;
}

void BaseGdprPlatform::SetIsGDPRAccepted(bool accepted) {
    engine::PlayerPrefs::SetInt(_overrideGdprKey, accepted ? 1 : 0);
    // The answer must survive a kill right after the tap.
    engine::PlayerPrefs::Save();
}

void DefaultGdprPlatform::RequestToCheckShouldShowGDPR(std::function<void(bool)> result) {
    // Set before the callback runs, so IsGdprAcceptedOrNotNeeded called inside it already depends
    // on the stored answer.
    IsGdprNeeded = true;
    if (result) {
        result(!IsGDPRAccepted());
    }
}
