#pragma once

#include "ui_toolkit/offers/IOfferWindowServices.h"

class AdsManager;
class NativePopupManager;
namespace engine {
class Container;
}

// The offer windows' services from the gallery: the ad policy's rewarded video (premium placement) with
// its analytics report and the native alert. Bound under IOfferWindowServices by the
// scenes that show the windows.
class OfferWindowServices : public IOfferWindowServices {
public:
    // AdsManager and NativePopupManager (both optional).
    void Construct(engine::Container& container);

    bool CanRewardAd() override;
    void PlayImageRewardAd(const std::string& imageId, std::function<void()> rewarded,
                           std::function<void()> cancelled) override;
    void ShowCheckInternetAlert() override;

private:
    AdsManager* ads() const;

    AdsManager* _adsManager = nullptr;
    NativePopupManager* _nativePopupManager = nullptr;
};
