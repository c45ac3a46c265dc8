#pragma once

#include "ads_analytics/IGdprPlatformView.h"
#include "engine/scene/Component.h"

// The consent window of the start scene. This version has no visuals yet: Show activates the window's
// object and OnAccept is what its accept button will call.
class UIGdprWindow : public engine::Component, public IGdprPlatformView {
public:
    static constexpr const char* PrefabName = "UIGdprWindow";

    engine::Event<>& OnGdprWindowAccept() override { return _onGdprWindowAccept; }

    void Show();
    void OnAccept();
    void Close();

protected:
    void Start() override;

private:
    engine::Event<> _onGdprWindowAccept;
};
