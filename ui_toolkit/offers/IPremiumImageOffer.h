#pragma once

#include <functional>
#include <string>

struct ImageModel;

// The premium-picture offer as the screens ask for it: `callback` runs once a rewarded video unlocked
// the picture, `closeCallback` when the offer ends without one.
class IPremiumImageOffer {
public:
    virtual ~IPremiumImageOffer() = default;
    virtual void OpenBanner(const std::string& imageId, const ImageModel* imageItem, bool hideBanner,
                            std::function<void()> callback, std::function<void()> closeCallback) = 0;
};
