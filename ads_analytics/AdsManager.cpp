#include "ads_analytics/AdsManager.h"

void AdsManager::PlayAd(GameEnums::BannerPlacements, std::function<void()> callback,
                        GameEnums::InterPlacements) {
    if (callback) {
        callback();
    }
}
