/*
 * Turns button presses into zoom animations: the current coefficient is nudged in the wanted
 * direction, the step curve gives the next key as the target, and CameraManager animates towards
 * it. Initialize connects what Construct resolved and SetButtons supplied, so both must come
 * first. Signals slide the panel in and out through its tweener. The active flag, cleared when a
 * replay starts and set by the sharing zoom-out if the panel may show, decides whether a press has
 * any effect on the zoom.
 */
#include "colouring/camera/UIZoomingPanel.h"

#include "ads_analytics/AnalyticsManager.h"
#include "colouring/camera/CameraManager.h"
#include "colouring/camera/ViewerCameraManager.h"
#include "colouring/signals/ViewerSignals.h"
#include "colouring/tutorial/TutorialManager.h"
#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/AnimationCurve.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "gallery/sound/AudioManager.h"
#include "ui_toolkit/tweens/UIRectTransformTweenPositition.h"

#include <algorithm>
#include <optional>

namespace {

// A press at a key's coefficient goes on to the next key.
constexpr float StepNudge = 0.01f;
// Limits of the step speed before the configured button speed multiplies it: a key at 0.03 counts
// as 0.1.
constexpr float MinStepSpeed = 0.1f;
constexpr float MaxStepSpeed = 1.0f;

} // namespace

void UIZoomingPanel::Construct(engine::Container& container) {
    _coroutineManager = container.Resolve<CoroutineManager>();
    _cameraManager = container.Resolve<CameraManager>();
    _pinchZoom = container.Resolve<ViewerCameraManager>();
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
    _gameConfig = container.Resolve<GameConfig>();
    _signalBus = container.Resolve<engine::SignalBus>();
}

void UIZoomingPanel::Initialize() {
    // Both lists are emptied first, so that a repeated call does not make one press step twice.
    _subscriptions.clear();
    _clickSubscriptions.clear();
    if (_signalBus) {
        // The leading :: names the signal type; inside the class the plain name means the method.
        _subscriptions.push_back(_signalBus->Subscribe<::PlayViewerTweenSignal>(
            this, [this](const ::PlayViewerTweenSignal& signal) { PlayViewerTweenSignal(signal); }));
        _subscriptions.push_back(
            _signalBus->Subscribe<ColoringReplayPlaySignal>(this, [this] { OnSharingZoomin(); }));
        _subscriptions.push_back(
            _signalBus->Subscribe<OnSharingZoomoutSignal>(this, [this] { OnSharingZoomout(); }));
    }
    if (engine::Button* button = _zoomInButton.Get()) {
        _clickSubscriptions.push_back(button->onClick().Subscribe(this, [this] { OnZoomInClick(); }));
    }
    if (engine::Button* button = _zoomOutButton.Get()) {
        _clickSubscriptions.push_back(button->onClick().Subscribe(this, [this] { OnZoomOutClick(); }));
    }
}

void UIZoomingPanel::SetButtons(engine::Button* zoomInButton, engine::Button* zoomOutButton) {
    _zoomInButton = zoomInButton;
    _zoomOutButton = zoomOutButton;
}

void UIZoomingPanel::SetTweener(UIRectTransformTweenPositition* tweener) {
    _tweener = tweener;
}

engine::Button* UIZoomingPanel::zoomInButton() const {
    return _zoomInButton.Get();
}

engine::Button* UIZoomingPanel::zoomOutButton() const {
    return _zoomOutButton.Get();
}

UIRectTransformTweenPositition* UIZoomingPanel::tweener() const {
    return _tweener.Get();
}

// Evaluated at each request to show the panel, so the current setting and tutorial state count.
// Without an injected config the shared instance is read.
bool UIZoomingPanel::ShowAllowed() const {
    RuntimeGameConfig& runtime = _runtimeGameConfig ? *_runtimeGameConfig : RuntimeGameConfig::Instance();
    return runtime.Settings().OneHandControl && !TutorialManager::Activate();
}

void UIZoomingPanel::PlayViewerTweenSignal(const ::PlayViewerTweenSignal& signal) {
    if (!signal.Full || !ShowAllowed()) {
        return;
    }
    if (UIRectTransformTweenPositition* tweener = _tweener.Get()) {
        tweener->Play(true, _coroutineManager.Get());
    }
}

void UIZoomingPanel::OnSharingZoomin() {
    // Cleared even without a tweener, so a press during the replay plays its sound and does
    // nothing else.
    _active = false;
    if (UIRectTransformTweenPositition* tweener = _tweener.Get()) {
        tweener->Play(false, nullptr);
    }
}

void UIZoomingPanel::OnSharingZoomout() {
    // When the panel may not show, _active keeps its value as well: after a replay the buttons
    // stay without effect.
    if (!ShowAllowed()) {
        return;
    }
    _active = true;
    if (UIRectTransformTweenPositition* tweener = _tweener.Get()) {
        tweener->Play(true, _coroutineManager.Get());
    }
}

float UIZoomingPanel::GetZoomValue(const engine::AnimationCurve& curve, float time, bool zoomout) {
    const auto& keys = curve.keys();
    if (keys.empty()) {
        return time;
    }
    std::optional<float> found;
    if (zoomout) {
        // Below the first key a zoom-out is not snapped to it: with a first key at 0.2, a time of
        // 0.1 is returned as 0.1.
        if (time >= keys.front().time) {
            for (const engine::Keyframe& key : keys) {
                if (key.time > time && (!found || key.time < *found)) {
                    found = key.time;
                }
            }
        }
    } else if (time <= keys.back().time) {
        for (const engine::Keyframe& key : keys) {
            if (key.time < time && (!found || key.time > *found)) {
                found = key.time;
            }
        }
    }
    return found.value_or(time);
}

// The key found serves as a speed, whichever the direction, so steps are slower the closer the
// view is: with keys at 0.2, 0.5 and 1, a time of 0.19 gives 0.2 and 0.51 gives 1.
float UIZoomingPanel::GetZoomSpeed(const engine::AnimationCurve& curve, float time) {
    std::optional<float> found;
    for (const engine::Keyframe& key : curve.keys()) {
        if (key.time >= time && (!found || key.time < *found)) {
            found = key.time;
        }
    }
    return found ? std::clamp(*found, MinStepSpeed, MaxStepSpeed) : time;
}

float UIZoomingPanel::GetZoomValue(float time, bool zoomout) const {
    return _gameConfig ? GetZoomValue(_gameConfig->CameraOrthoZoomStepCurve, time, zoomout) : time;
}

float UIZoomingPanel::GetZoomSpeed(float time) const {
    return _gameConfig ? GetZoomSpeed(_gameConfig->CameraOrthoZoomStepCurve, time) : time;
}

void UIZoomingPanel::StepZoom(bool zoomout) {
    CameraManager* cameraManager = _cameraManager.Get();
    if (!_active || !_pinchZoom || !cameraManager) {
        return;
    }
    const float coef = _pinchZoom->ZoomCoef();
    const float minCoef = _pinchZoom->MinZoomCoef();
    // At the limit of the chosen direction a press starts no animation and logs no use.
    if (zoomout ? !(coef < 1.0f) : !(coef > minCoef)) {
        return;
    }
    // The coefficient is a quotient of camera sizes, so a camera resting on key 0.5 may read
    // slightly less; without the nudge a zoom-out could find 0.5 again.
    const float time = zoomout ? coef + StepNudge : coef - StepNudge;
    // The clamp requires minCoef to be at most 1, which holds while the smallest camera size does
    // not exceed the largest.
    const float target = std::clamp(GetZoomValue(time, zoomout), minCoef, 1.0f);
    const float buttonSpeed = _gameConfig ? _gameConfig->CameraOrthoZoomSpeedButton : 1.0f;
    cameraManager->OnZooming(!zoomout, target, GetZoomSpeed(time) * buttonSpeed, 1.0f);
    AnalyticsManager::LogUseZoomPanel(zoomout ? '-' : '+');
}

void UIZoomingPanel::OnZoomInClick() {
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
    StepZoom(false);
}

void UIZoomingPanel::OnZoomOutClick() {
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
    StepZoom(true);
}
