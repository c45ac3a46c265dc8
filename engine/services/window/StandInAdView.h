#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"

#include <optional>

namespace engine {

class Button;
class GameObject;
class Text;

// What the ad-mediation stand-in shows in the window: the banner as a bar at the bottom, and a shown
// interstitial or rewarded video as a full-screen card. The card closes by a click on its buttons, by
// Space or Return (a rewarded video with its reward), by Backspace (without it), or by the service's
// own timer. It lives for the run, above every screen.
class StandInAdView : public Component {
public:
    static constexpr const char* ObjectName = "StandInAdView";
    static constexpr int CanvasOrder = 32000;

    // Creates the overlay once (kept across scene loads); later calls return the same one.
    static StandInAdView* Create();

    bool bannerShown() const;
    bool fullscreenShown() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Build();

    static inline Ref<StandInAdView> _instance;
    Ref<GameObject> _banner;
    Ref<GameObject> _fullscreen;
    Ref<Text> _title;
    Ref<GameObject> _withoutReward;
    Ref<Text> _closeLabel;
    EventSubscription _closeClick;
    EventSubscription _noRewardClick;
};

} // namespace engine
