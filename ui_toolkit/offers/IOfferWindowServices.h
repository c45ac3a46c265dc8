#pragma once

#include <functional>
#include <string>

// What the offer windows need from the layers above the toolkit: the rewarded video, its report and the
// alert about a missing connection. The gallery binds it for the scenes that show
// the windows.
class IOfferWindowServices {
public:
    virtual ~IOfferWindowServices() = default;

    virtual bool CanRewardAd() = 0;
    // Reports the offer of `imageId` and plays the rewarded video: exactly one of `rewarded` and
    // `cancelled` runs once the video closed.
    virtual void PlayImageRewardAd(const std::string& imageId, std::function<void()> rewarded,
                                   std::function<void()> cancelled) = 0;
    virtual void ShowCheckInternetAlert() = 0;
};
