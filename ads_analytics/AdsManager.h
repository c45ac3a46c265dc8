#pragma once

#include "core/enums/GameEnums.h"
#include "core/scenes/ISceneLoaderAds.h"
#include "ui_toolkit/windows/IBannerAds.h"

#include <functional>

// The ad policy: when interstitial, rewarded and banner ads may show. This version shows no ad yet:
// PlayAd calls its callback at once, as the policy does whenever it has no interstitial to show, and
// the banner calls change nothing. Bound under the scene loader's and the windows' interfaces too.
class AdsManager : public ISceneLoaderAds, public IBannerAds {
public:
    void PlayAd(GameEnums::BannerPlacements placement, std::function<void()> callback,
                GameEnums::InterPlacements interPlacement) override;
    void ShowBanner() override {}
    void HideBanner() override {}

    bool IsAdPlaying() const { return false; }
};
