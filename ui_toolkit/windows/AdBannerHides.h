#pragma once

class IBannerAds;

// Counts the open windows that want the ad banner away. The banner is hidden by the first and shown
// again only by the last, so closing one of two open windows leaves it hidden behind the other.
class AdBannerHides {
public:
    static void Hide(IBannerAds* adsManager);
    static void Show(IBannerAds* adsManager);
    // A holder that goes away without closing (its scene is being torn down): its hide no longer counts.
    // The ad service is not called; the scene's own teardown settles the banner.
    static void Drop();

    static int count() { return _count; }

private:
    static void EnsureResetHandler();

    static inline int _count = 0;
};
