#pragma once

// The banner was asked for (Show) or away; Really: a banner may show in this scene now.
struct AdsBannerViewSignal {
    bool Show = false;
    bool Really = false;
};

// One frame step after an interstitial closed.
struct OnInterstitialClosedSignal {};

// The wrapper reports a loaded rewarded video.
struct OnRewardedVideoLoadedSignal {};

// A rewarded video started.
struct OnRewardedVideoShowSignal {};
