#pragma once

#include "engine/di/IInitializable.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class AnimationCurve;
class Button;
class Container;
class SignalBus;
} // namespace engine

class CameraManager;
class CoroutineManager;
class GameConfig;
class RuntimeGameConfig;
class UIRectTransformTweenPositition;
class ViewerCameraManager;
struct PlayViewerTweenSignal;

// The zoom-in and zoom-out buttons of one-hand control: each press animates the zoom to the next step
// of the configured step curve (its key times are zoom coefficients). The panel slides in with the
// viewer's intro and after the sharing preview, and out when the replay starts.
class UIZoomingPanel : public engine::Component, public engine::IInitializable {
public:
    void Construct(engine::Container& container);
    void Initialize() override;

    void PlayViewerTweenSignal(const ::PlayViewerTweenSignal& signal);
    void OnSharingZoomin();
    void OnSharingZoomout();
    void OnZoomInClick();
    void OnZoomOutClick();

    // The step after `time` towards zoom out (the next larger key time) or zoom in (the next smaller).
    float GetZoomValue(float time, bool zoomout) const;
    // The first key time at or above `time`, clamped into [0.1, 1]; `time` itself when there is none.
    float GetZoomSpeed(float time) const;
    static float GetZoomValue(const engine::AnimationCurve& curve, float time, bool zoomout);
    static float GetZoomSpeed(const engine::AnimationCurve& curve, float time);

    // Configuration (the builder's).
    void SetButtons(engine::Button* zoomInButton, engine::Button* zoomOutButton);
    void SetTweener(UIRectTransformTweenPositition* tweener);
    engine::Button* zoomInButton() const;
    engine::Button* zoomOutButton() const;
    UIRectTransformTweenPositition* tweener() const;
    bool active() const { return _active; }

private:
    bool ShowAllowed() const;
    void StepZoom(bool zoomout);

    engine::Ref<engine::Button> _zoomInButton;
    engine::Ref<engine::Button> _zoomOutButton;
    engine::Ref<UIRectTransformTweenPositition> _tweener;
    engine::Ref<CoroutineManager> _coroutineManager;
    engine::Ref<CameraManager> _cameraManager;
    ViewerCameraManager* _pinchZoom = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    GameConfig* _gameConfig = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    bool _active = true;
    std::vector<engine::SignalSubscription> _subscriptions;
    std::vector<engine::EventSubscription> _clickSubscriptions;
};
