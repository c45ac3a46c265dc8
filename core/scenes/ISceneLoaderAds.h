#pragma once

#include "core/enums/GameEnums.h"

#include <functional>

// What the scene loader asks of the ad policy, which lives in a higher layer: the banner goes away
// before a scene change, and an interstitial may be offered before the colouring screen. The policy
// is bound under this interface; where none is bound, scenes change without ads.
class ISceneLoaderAds {
public:
    virtual ~ISceneLoaderAds() = default;

    virtual void HideBanner() = 0;
    // Calls the callback once, after the ad or at once when none shows.
    virtual void PlayAd(GameEnums::BannerPlacements placement, std::function<void()> callback,
                        GameEnums::InterPlacements interPlacement) = 0;
};
