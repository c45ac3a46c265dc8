#pragma once

#include "ads_analytics/BaseGdprPlatform.h"
#include "engine/scene/Event.h"
#include "engine/tasks/TaskHandle.h"

// The consent platform in use: the ad-mediation service knows whether the consent rules apply. A state
// the service cannot tell ("unknown"), or a service that does not start within the time-out, is asked
// of the user like a state where the rules apply: no consent is assumed.
class ApplovinGdprPlatform : public BaseGdprPlatform {
public:
    static constexpr float ServiceStartTimeoutSeconds = 10.0f;

    using BaseGdprPlatform::BaseGdprPlatform;
    ~ApplovinGdprPlatform() override;

    void RequestToCheckShouldShowGDPR(std::function<void(bool)> result) override;
    void OnGdprClickedAccept() override;

private:
    void Decide(const std::function<void(bool)>& result, bool serviceStarted);
    static void GrantConsentFlags();

    // A decision waiting for the service's start, and its time-out; both end with the platform.
    engine::EventSubscription _waitForSdk;
    engine::TaskHandle _timeout;
    bool _decided = false;
};
