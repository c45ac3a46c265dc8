/*
 * Turns sharing and end-of-picture signals into camera animations, run as coroutine tasks that
 * step the zoom coefficient through ViewerCameraManager and the position through a camera
 * transform. A framing task starts one zoom and one translate task, waits until neither handle is
 * running, then fires the matching finished signal. Starting an animation first stops the previous
 * task held in the same handle, so two tasks do not compete for one value. The pose saved when the
 * preview opens is the target when it closes. Construct has to run before any signal can arrive
 * here.
 */
#include "colouring/camera/CameraManager.h"

#include "colouring/camera/ViewerCameraManager.h"
#include "colouring/signals/ViewerSignals.h"
#include "core/device/DisplayInfo.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/Mathf.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"

#include <algorithm>

using engine::Vector2;
using engine::Vector3;

void CameraManager::Construct(engine::Container& container) {
    _pinchZoom = container.Resolve<ViewerCameraManager>();
    _coroutineManager = container.Resolve<CoroutineManager>();
    _signalBus = container.Resolve<engine::SignalBus>();
    // Emptied first, so that a second Construct replaces the handlers instead of doubling them.
    _subscriptions.clear();
    if (!_signalBus) {
        return;
    }
    _subscriptions.push_back(
        _signalBus->Subscribe<OnSharingZoominSignal>(this, [this] { PreviewActivate(); }));
    _subscriptions.push_back(
        _signalBus->Subscribe<OnSharingZoomoutSignal>(this, [this] { PreviewDeactivate(); }));
    _subscriptions.push_back(_signalBus->Subscribe<CompleteImageSignal>(this, [this] { CompleteImage(); }));
    _subscriptions.push_back(
        _signalBus->Subscribe<ContinueColoringImageSignal>(this, [this] { ContinueColoringImage(); }));
    _subscriptions.push_back(
        _signalBus->Subscribe<OnEndGameZoomSignal>(this, [this] { EndGameZoomAndPosition(); }));
}

void CameraManager::Awake() {
    _awoken = true;
    ComputePreviewPosition();
}

void CameraManager::OnDestroy() {
    // Tasks on the shared runner write through this component; they must not outlive it.
    _currentZoomCoroutine.Stop();
    _currentZoomingCoroutine.Stop();
    _currentTranslateCoroutine.Stop();
    _currentZoonEndCoroutine.Stop();
    _subscriptions.clear();
}

void CameraManager::SetCamera(engine::Camera* camera) {
    _camera = camera;
    // Set after waking (a component added to an active object): the preview needs the camera.
    if (_awoken) {
        ComputePreviewPosition();
    }
}

void CameraManager::ComputePreviewPosition() {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const engine::Camera* camera = _camera.Get();
    if (!camera || !(width > 0.0f) || !(height > 0.0f)) {
        _previewPosition = Vector3();
        return;
    }
    // The screen's width-to-height ratio is the blend factor: with the default coefficients a 3:4
    // portrait screen gives 0.75 + (0.68 - 0.75) * 0.75 = 0.6975.
    const float k = engine::Mathf::Lerp(_verticalCoef, _verticalCoefTable, width / height);
    const float m = DisplayInfo::Check34Screen() ? 0.05f : 0.1f;
    // With k = 0.6975 the sampled point lies at 0.6475 of the height when m is 0.05, and at 0.5975
    // when it is 0.1. The result depends on where the camera stands at the time of the call.
    const float y = camera->ScreenToWorldPoint(Vector3(0.0f, (k - m) * height, 0.0f)).y;
    _previewPosition = Vector3(0.0f, -y, 0.0f);
}

float CameraManager::GetScaleCoef() const {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (!(width > 0.0f) || !(height > 0.0f) || t == 0.0f) {
        return 1.0f; // no screen yet: unscaled limits rather than a division by zero
    }
    // With the default values a 1080 x 1920 screen gives 1920 / 0.5625 / 200, about 17.07; a wider
    // screen gives a smaller result.
    return horizontalResolution / (width / height) / t;
}

engine::TaskHandle CameraManager::Run(engine::Task task) {
    if (CoroutineManager* runner = _coroutineManager.Get()) {
        return runner->StartTask(std::move(task));
    }
    return StartTask(std::move(task));
}

// Looked up on each call, so a changed main camera is picked up. The viewer's camera is the
// fallback, and the result is null when neither exists.
engine::Transform* CameraManager::MainCameraTransform() const {
    if (engine::Camera* main = engine::Camera::main()) {
        return main->GetTransform();
    }
    return _pinchZoom ? _pinchZoom->transform() : nullptr;
}

void CameraManager::OnZooming(bool zoomin, float finishValue, float speed, float coef) {
    OnZoomingStop();
    const float target = std::clamp(finishValue, 0.0f, 1.0f);
    const float used = (speed < 0.0f ? _previewZoomingSpeed : speed) * coef;
    _currentZoomingCoroutine = Run(PreviewZoomCoroutine(zoomin, target, used));
}

void CameraManager::OnZoomingStop() {
    _currentZoomingCoroutine.Stop();
    // An empty handle makes IsZooming false. Stopping early therefore counts as finishing for a
    // framing task that waits on it, once the translation is over too.
    _currentZoomingCoroutine = {};
}

void CameraManager::OnTranslate(bool, Vector2 finishValue, float speed) {
    OnTranslateStop();
    _currentTranslateCoroutine =
        Run(PreviewTranslateCoroutine(finishValue, speed < 0.0f ? _previewTranslateSpeed : speed));
}

void CameraManager::OnTranslateStop() {
    _currentTranslateCoroutine.Stop();
    _currentTranslateCoroutine = {};
}

// The direction selects the loop condition, so a start already past the target changes nothing:
// zooming in from 0.3 towards 0.5 ends at once.
engine::Task CameraManager::PreviewZoomCoroutine(bool zoomin, float finishValue, float speed) {
    engine::Ref<CameraManager> self(this);
    if (!_pinchZoom) {
        co_return;
    }
    // Stepped as a local value, not read back: SetZoomCoef limits the camera's size, so a target
    // below the smallest zoom would never be reached by the read-back value and the loop would not
    // end.
    float z = _pinchZoom->ZoomCoef();
    while (zoomin ? z > finishValue : z < finishValue) {
        // Speed is in coefficient units per second: at 0.5, going from 1 to 0.4 takes 1.2 seconds.
        z = engine::Mathf::MoveTowards(z, finishValue, engine::Time::deltaTime() * speed);
        _pinchZoom->SetZoomCoef(z);
        co_await engine::NextFrame{};
        // The component may be destroyed during the wait; members may be touched again only after
        // this test.
        if (!self) {
            co_return;
        }
    }
    _currentZoomingCoroutine = {};
}

engine::Task CameraManager::PreviewTranslateCoroutine(Vector2 finishValue, float speed) {
    engine::Ref<CameraManager> self(this);
    engine::Transform* transform = MainCameraTransform();
    if (!transform) {
        co_return;
    }
    engine::Ref<engine::Transform> target(transform);
    const Vector3 start = transform->position();
    const Vector3 end(finishValue.x, finishValue.y, start.z);
    float progress = 0.0f;
    while (progress < 1.0f) {
        // Speed is the share of the path covered per second, so the distance does not change the
        // duration.
        progress += engine::Time::deltaTime() * speed;
        // If the transform is gone, progress still advances, so the task ends and a waiting
        // framing task is released.
        if (engine::Transform* moving = target.Get()) {
            moving->SetPosition(start + (end - start) * std::min(progress, 1.0f));
        }
        co_await engine::NextFrame{};
        if (!self) {
            co_return;
        }
    }
    _currentTranslateCoroutine = {};
}

engine::Task CameraManager::PreviewFramingCoroutine(bool zoomin, float zoom, Vector3 position) {
    engine::Ref<CameraManager> self(this);
    OnZooming(zoomin, zoom, -1.0f, 1.0f);
    OnTranslate(zoomin, Vector2(position.x, position.y), -1.0f);
    co_await engine::WaitWhile{[this] {
        return IsZooming() || IsTranslating();
    }};
    if (!self || !_signalBus) {
        co_return;
    }
    // Cleared before firing, so a handler that asks IsPreviewFraming gets false, and a framing
    // started by a handler keeps its own handle.
    _currentZoomCoroutine = {};
    // Zooming in here means leaving the preview: PreviewDeactivate passes true, hence the zoom-out
    // signal.
    if (zoomin) {
        _signalBus->Fire(OnSharingZoomoutFinishedSignal{});
    } else {
        _signalBus->Fire(OnSharingZoominFinishedSignal{});
    }
}

// Starts both animations and ends without waiting for them; IsZooming and IsTranslating tell
// whether they still run.
engine::Task CameraManager::EndGameCoroutine() {
    OnZooming(false, 1.0f, -1.0f, 1.0f);
    OnTranslate(false, Vector2(0.0f, EndGamePositionY), -1.0f);
    co_return;
}

void CameraManager::PreviewActivate() {
    // A completed picture returns to the full view at the origin, not to the pose it was left in.
    // The pose must be stored before the framing below starts to move the camera.
    if (_completeImage) {
        _currentZoomKoef = 1.0f;
        _currentCameraPosition = Vector3();
    } else {
        _currentZoomKoef = _pinchZoom ? _pinchZoom->ZoomCoef() : 1.0f;
        engine::Transform* transform = MainCameraTransform();
        _currentCameraPosition = transform ? transform->position() : Vector3();
    }
    _currentZoomCoroutine.Stop();
    _currentZoomCoroutine = Run(PreviewFramingCoroutine(false, 1.0f, _previewPosition));
}

void CameraManager::PreviewDeactivate() {
    _completeImage = false;
    _currentZoomCoroutine.Stop();
    _currentZoomCoroutine = Run(PreviewFramingCoroutine(true, _currentZoomKoef, _currentCameraPosition));
}

void CameraManager::ContinueColoringImage() {
    _completeImage = false;
    _currentZoomKoef = 1.0f;
    _currentCameraPosition = Vector3();
}

void CameraManager::EndGameZoomAndPosition() {
    _currentZoonEndCoroutine.Stop();
    _currentZoonEndCoroutine = Run(EndGameCoroutine());
}
