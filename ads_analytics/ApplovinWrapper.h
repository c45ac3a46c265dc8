#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

// The thin layer between the game and the ad-mediation service. This version starts the service with
// the keys of the resource "ApplovinKeys" and reports when it is ready; the ad units come on top of it.
class ApplovinWrapper : public engine::Component {
public:
    static constexpr const char* ObjectName = "ApplovinWrapper";
    static constexpr const char* KeysResourceName = "ApplovinKeys";

    // Creates the wrapper once per run (object "ApplovinWrapper", kept across scene loads) and starts
    // the service.
    static void Init(bool releaseConfig);
    static ApplovinWrapper* Instance() { return _instance.Get(); }

    // The service reported its start (set on the main loop).
    bool IsInitialized() const { return _isInitialized; }

    // Raised on the main loop when the service reports its start.
    static engine::Event<>& OnSdkInitializedEvent() {
        static engine::Event<> event;
        return event;
    }

private:
    void StartService(bool releaseConfig);

    static inline engine::Ref<ApplovinWrapper> _instance;
    bool _isInitialized = false;
};
