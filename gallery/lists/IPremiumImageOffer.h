#pragma once

#include <functional>
#include <string>

struct ImageModel;

// The premium-picture window as the tiles see it: the window lives in the toolkit's offers and is bound
// under this interface by the scene that shows picture lists. `unlocked` runs when the player unlocked
// the picture there, `closed` when the window closed without it.
class IPremiumImageOffer {
public:
    virtual ~IPremiumImageOffer() = default;

    virtual void OpenBanner(const std::string& imageKey, const ImageModel& imageItem, bool hideBanner,
                            std::function<void()> unlocked, std::function<void()> closed) = 0;
};
