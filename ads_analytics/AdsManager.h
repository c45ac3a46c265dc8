#pragma once

#include "core/enums/GameEnums.h"

#include <functional>

// The ad policy: when interstitial, rewarded and banner ads may show. This version shows no ad yet:
// PlayAd calls its callback at once, as the policy does whenever it has no interstitial to show, and
// the banner calls change nothing.
class AdsManager {
public:
    void PlayAd(GameEnums::BannerPlacements placement, std::function<void()> callback,
                GameEnums::InterPlacements interPlacement);
    void ShowBanner() {}
    void HideBanner() {}

    bool IsAdPlaying() const { return false; }
};
