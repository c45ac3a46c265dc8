#pragma once

// The ad banner as the windows see it: hidden while a window that wants it away is open. The ad
// policy lives in a higher layer and is bound under this interface.
class IBannerAds {
public:
    virtual ~IBannerAds() = default;

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};
