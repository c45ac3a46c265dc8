#pragma once

#include "ads_analytics/QuorbitGdprController.h"
#include "core/localization/LocalizationWrapper.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

class UIGdprWindow;

// Placed in the start scene: sets up localisation, starts the ad service one frame later and hands
// control to the consent controller; once consent is settled it creates the start-up context from its
// template and removes itself.
class PreInitializeManager : public engine::Component {
public:
    static constexpr const char* GdprPreferenceKey = "gdpr_accepted";

    // Configured by the start scene.
    void Configure(std::string mainInit, UIGdprWindow* gdprWindow);

    void PostGdprInitialize();

protected:
    void Start() override;

private:
    engine::Task StartSequence();
    engine::Task RemoveSelfAfter(float seconds);

    std::string _mainInit;
    engine::Ref<UIGdprWindow> _gdprWindow;
    std::unique_ptr<QuorbitGdprController> _quorbitGdprController;
    // Held by the component, so its handlers never outlive it (the start scene runs again in a run).
    engine::EventSubscription _gdprShouldShow;
    engine::EventSubscription _gdprSuccessAccepted;
    bool _startupContextCreated = false;

    // The localisation source lives for the run; a later run of the start scene replaces it.
    static inline std::unique_ptr<LocalizationWrapper> _localizationWrapper;
};
