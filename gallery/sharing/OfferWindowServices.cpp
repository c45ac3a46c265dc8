/*
 * Connects the offer windows to the ad, analytics and popup managers, and copes when the managers
 * are absent. The ad calls go through ads(), which prefers the manager resolved in Construct.
 */
#include "gallery/sharing/OfferWindowServices.h"

#include "ads_analytics/AdsManager.h"
#include "ads_analytics/AnalyticsManager.h"
#include "engine/di/Container.h"
#include "gallery/NativePopupManager.h"

void OfferWindowServices::Construct(engine::Container& container) {
    _adsManager = container.TryResolve<AdsManager>();
    _nativePopupManager = container.TryResolve<NativePopupManager>();
}

AdsManager* OfferWindowServices::ads() const {
    // The fallback is looked up on every call and not stored, so callers must still test for null.
    return _adsManager ? _adsManager : AdsManager::Instance();
}

bool OfferWindowServices::CanRewardAd() {
    AdsManager* manager = ads();
    return manager && manager->CanRewardAd();
}

void OfferWindowServices::PlayImageRewardAd(const std::string& imageId, std::function<void()> rewarded,
                                            std::function<void()> cancelled) {
    AdsManager* manager = ads();
    if (!manager) {
        // Nobody can play the video: the offer ends without the reward.
        if (cancelled) {
            cancelled();
        }
        return;
    }
    // Reported before playback begins, so the event counts videos asked for, not rewards earned.
    AnalyticsManager::LogRewardedImage(imageId);
    manager->PlayRewardAd(std::move(rewarded), GameEnums::RewardPlacements::premium, std::move(cancelled));
}

void OfferWindowServices::ShowCheckInternetAlert() {
    // Without a popup manager the alert is silently left out.
    if (_nativePopupManager) {
        _nativePopupManager->ShowPopup(GameEnums::LocalizationKey::check_internet_title,
                                       GameEnums::LocalizationKey::check_internet_text,
                                       GameEnums::LocalizationKey::Ok, nullptr);
    }
}
