#pragma once

#include "ads_analytics/BaseGdprPlatform.h"
#include "ads_analytics/IGdprPlatformView.h"
#include "engine/scene/Event.h"

#include <memory>
#include <string>

// Decides whether the consent window must show and reports when consent is settled. The platform in
// use and the two events are static, for the run; subscribers hold tokens, so a handler whose owner is
// gone never runs.
class QuorbitGdprController {
public:
    QuorbitGdprController(IGdprPlatformView* gdprWindowView, std::string overrideGdprKey);

    // Starts the check.
    void Initialize();

    static BaseGdprPlatform* Instance() { return _instance.get(); }
    // Show the window.
    static engine::Event<>& OnGdprShouldShow();
    // Consent settled, with the acceptance flag.
    static engine::Event<bool>& OnGdprSuccessAccepted();

private:
    void OnAcceptGdpr();
    static void AfterInitializeCallbacks();

    static inline std::unique_ptr<BaseGdprPlatform> _instance;
    IGdprPlatformView* _gdprWindowView = nullptr;
    std::string _overrideGdprKey;
    engine::EventSubscription _windowAccept;
};
