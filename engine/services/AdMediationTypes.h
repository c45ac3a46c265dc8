#pragma once

#include <string>

namespace engine {

// Whether the data-protection consent rules apply to this user, as the ad-mediation service reports it.
enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

enum class AdKind { Banner, Interstitial, Rewarded };

// What the service reports about one ad (texts empty when the network gave none).
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    // In US dollars.
    double Revenue = 0.0;
};

struct AdError {
    // The service's error codes; NoNetwork is the one the game tells apart.
    static constexpr int NoFill = 204;
    static constexpr int NoNetwork = -1009;
    static constexpr int Internal = -1;
    static constexpr int DisplayFailed = -23;

    int Code = 0;
    std::string CodeName;
    std::string Message;

    static AdError FromCode(int code);
};

// How the stand-in answers a load request.
enum class AdLoadAnswer { Fill, NoFill, NoNetwork, Error };

// How the stand-in answers a show request for a loaded ad.
enum class AdDisplayAnswer { Show, Fail };

// The service's callbacks. They arrive on the service's own thread, never on the main one.
class AdMediationListener {
public:
    virtual ~AdMediationListener() = default;

    virtual void OnSdkInitialized() {}

    virtual void OnBannerLoaded(const std::string& /*unit*/, const AdInfo&) {}
    virtual void OnBannerClicked(const std::string& /*unit*/, const AdInfo&) {}
    virtual void OnBannerLoadFailed(const std::string& /*unit*/, const AdError&) {}
    virtual void OnBannerRevenuePaid(const std::string& /*unit*/, const AdInfo&) {}

    virtual void OnInterstitialLoaded(const std::string& /*unit*/, const AdInfo&) {}
    virtual void OnInterstitialLoadFailed(const std::string& /*unit*/, const AdError&) {}
    virtual void OnInterstitialDisplayed(const std::string& /*unit*/, const AdInfo&) {}
    virtual void OnInterstitialDisplayFailed(const std::string& /*unit*/, const AdError&, const AdInfo&) {}
    virtual void OnInterstitialClicked(const std::string& /*unit*/, const AdInfo&) {}
    virtual void OnInterstitialHidden(const std::string& /*unit*/, const AdInfo&) {}
    virtual void OnInterstitialRevenuePaid(const std::string& /*unit*/, const AdInfo&) {}

    virtual void OnRewardedLoaded(const std::string& /*unit*/, const AdInfo&) {}
    virtual void OnRewardedLoadFailed(const std::string& /*unit*/, const AdError&) {}
    virtual void OnRewardedDisplayFailed(const std::string& /*unit*/, const AdError&, const AdInfo&) {}
    virtual void OnRewardedDisplayed(const std::string& /*unit*/, const AdInfo&) {}
    virtual void OnRewardedHidden(const std::string& /*unit*/, const AdInfo&) {}
    virtual void OnRewardedClicked(const std::string& /*unit*/, const AdInfo&) {}
    virtual void OnRewardedReceivedReward(const std::string& /*unit*/, const std::string& /*label*/,
                                          int /*amount*/, const AdInfo&) {}
    virtual void OnRewardedRevenuePaid(const std::string& /*unit*/, const AdInfo&) {}
};

} // namespace engine
