#pragma once

#include "ads_analytics/BaseGdprPlatform.h"
#include "engine/scene/Event.h"

// The consent platform in use: the ad-mediation service knows whether the consent rules apply.
class ApplovinGdprPlatform : public BaseGdprPlatform {
public:
    using BaseGdprPlatform::BaseGdprPlatform;

    void RequestToCheckShouldShowGDPR(std::function<void(bool)> result) override;
    void OnGdprClickedAccept() override;

private:
    void Decide(const std::function<void(bool)>& result);
    static void GrantConsentFlags();

    // A decision waiting for the service's start; it ends with the platform.
    engine::EventSubscription _waitForSdk;
};
