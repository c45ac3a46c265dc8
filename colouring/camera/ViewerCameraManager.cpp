/*
 * Turns touches, the mouse and the wheel into panning and zooming of an orthographic camera. Tick
 * chooses a touch, pinch or mouse step, and these share one gesture state kept between frames: the
 * phase, the move and zoom flags and the last pan position. Zoom is stored as the camera's size;
 * its coefficient is the share of the largest size, so 1 is fully zoomed out. Construct comes
 * before Initialize, which computes the size limits that zooming clamps to. Touch pans and pinches
 * take a hold on the blackout image, and _wasMoveLastFrame records that it is still to be
 * released.
 */
#include "colouring/camera/ViewerCameraManager.h"

#include "colouring/camera/CameraManager.h"
#include "colouring/signals/ViewerSignals.h"
#include "colouring/tutorial/TutorialManager.h"
#include "core/config/GameConfig.h"
#include "core/debug/DebugManager.h"
#include "engine/base/Mathf.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"

#include <algorithm>
#include <cmath>
#include <exception>

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

Vector3 ToVector3(Vector2 v) {
    return {v.x, v.y, 0.0f};
}

float Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}

} // namespace

ViewerCameraManager::ViewerCameraManager() {
    _raycastsResults.reserve(8);
}

ViewerCameraManager::~ViewerCameraManager() = default;

void ViewerCameraManager::Construct(engine::Container& container) {
    _gameConfig = container.Resolve<GameConfig>();
    // The blackout image, the tutorial and the camera are optional; their users test for null.
    _blur = container.TryResolve<UIBlackoutImage>();
    _tutorialManager = container.TryResolve<TutorialManager>();
    _cameraManager = container.Resolve<CameraManager>();
    _signalBus = container.Resolve<engine::SignalBus>();
    if (engine::Camera* injected = container.TryResolve<engine::Camera>()) {
        _camera = injected;
    }
}

void ViewerCameraManager::SetCamera(engine::Camera* camera) {
    _camera = camera;
}

engine::Camera* ViewerCameraManager::camera() const {
    return _camera.Get();
}

void ViewerCameraManager::Initialize() {
    // A camera that was injected or set earlier takes precedence over the main camera.
    if (!_camera) {
        _camera = engine::Camera::main();
    }
    const Vector2 configured = _gameConfig ? _gameConfig->CameraMinMaxOrthoZoom : Vector2(0.1f, 3.0f);
    const float scale = _cameraManager ? _cameraManager->GetScaleCoef() : 1.0f;
    // x is the smallest size and y the largest: limits of 0.1 and 3 at a scale of 17.07 become
    // about 1.71 and 51.2. The scale is read once here, so CameraManager's resolution and divisor
    // must be set before this call.
    _cameraMinMaxOrthoZoom = Vector2(configured.x * scale, configured.y * scale);
    if (engine::Camera* cam = _camera.Get()) {
        // The view starts fully zoomed out, at coefficient 1.
        cam->SetOrthographicSize(_cameraMinMaxOrthoZoom.y);
    }
    if (!_signalBus) {
        return;
    }
    _subscriptions.clear();
    _subscriptions.push_back(_signalBus->Subscribe<OnSharingZoominSignal>([this] { OnSharingZoomin(); }));
    _subscriptions.push_back(
        _signalBus->Subscribe<OnSharingZoomoutFinishedSignal>([this] { OnSharingZoomoutFinished(); }));
    _subscriptions.push_back(_signalBus->Subscribe<ShowSharingMenuSignal>(
        [this](const ShowSharingMenuSignal& signal) { OnShowSharingMenu(signal); }));
    _subscriptions.push_back(_signalBus->Subscribe<ColoringReplayPlaySignal>([this] { StopHandle(); }));
    _subscriptions.push_back(_signalBus->Subscribe<ColoringReplayFinishSignal>([this] { StartHandle(); }));
}

float ViewerCameraManager::ZoomCoef() const {
    const engine::Camera* cam = _camera.Get();
    if (!cam || !(_cameraMinMaxOrthoZoom.y > 0.0f)) {
        return 1.0f;
    }
    return cam->orthographicSize() / _cameraMinMaxOrthoZoom.y;
}

// With sizes from 1 to 4, a value of 0.5 sets size 2, and 0.1 is raised to size 1. Listeners
// receive the value as passed, before clamping.
void ViewerCameraManager::SetZoomCoef(float value) {
    if (engine::Camera* cam = _camera.Get()) {
        cam->SetOrthographicSize(
            std::clamp(value * _cameraMinMaxOrthoZoom.y, _cameraMinMaxOrthoZoom.x, _cameraMinMaxOrthoZoom.y));
    }
    onZooming.Invoke(value);
}

// Sizes from 1 to 4 give 0.25. Before the limits are known the result is 1, which leaves no room
// to zoom in.
float ViewerCameraManager::MinZoomCoef() const {
    if (!(_cameraMinMaxOrthoZoom.y > 0.0f)) {
        return 1.0f;
    }
    return _cameraMinMaxOrthoZoom.x / _cameraMinMaxOrthoZoom.y;
}

engine::Transform* ViewerCameraManager::transform() const {
    const engine::Camera* cam = _camera.Get();
    return cam ? cam->GetTransform() : nullptr;
}

bool ViewerCameraManager::IsPointerOverUIObject() {
    const Vector3 pointer = PointerPosition();
    _eventDataCurrentPosition.position = Vector2(pointer.x, pointer.y);
    _raycastsResults.clear();
    // A failure while raycasting is logged and does not stop the frame's input; the hits collected
    // so far decide the result.
    try {
        if (engine::EventSystem::current()) {
            for (engine::GameObject* hit :
                 engine::EventSystem::RaycastAll(_eventDataCurrentPosition.position)) {
                _raycastsResults.push_back(hit);
            }
        }
    } catch (const std::exception& e) {
        DebugManager::LogException(e);
    } catch (...) {
        DebugManager::LogException(std::current_exception());
    }
    return !_raycastsResults.empty();
}

void ViewerCameraManager::PanCamera(Vector3 offset) {
    // PanCameraToPos has no such test, so the correction after a zoom still works while a tutorial
    // runs.
    if (TutorialRunning()) {
        return;
    }
    engine::Camera* cam = _camera.Get();
    const int screenHeight = engine::Screen::height();
    if (!cam || screenHeight <= 0 || !(cam->rect().height > 0.0f)) {
        return;
    }
    // The orthographic size is half the visible height, so this is world units per pixel: size 5
    // on a full-height viewport of 1000 pixels gives 0.01, and a drag of 50 pixels moves the
    // camera by 0.5.
    _speedMooving = cam->orthographicSize() / cam->rect().height / static_cast<float>(screenHeight) * 2.0f;
    PanCameraToPos(Vector3(offset.x * _speedMooving, offset.y * _speedMooving, 0.0f));
}

// The argument is an offset added to the current position, not a target. Depth is left unclamped.
void ViewerCameraManager::PanCameraToPos(Vector3 moveToPosition) {
    engine::Transform* cameraTransform = transform();
    if (!cameraTransform) {
        return;
    }
    const engine::Vector4 bounds =
        _gameConfig ? _gameConfig->CameraTranslateMinMaxValue : engine::Vector4(-2.0f, -2.0f, 2.0f, 2.0f);
    Vector3 position = cameraTransform->position() + moveToPosition;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow: bounds of 2 and -2 pin the camera at 2.
    position.x = std::clamp(position.x, bounds.x, std::max(bounds.x, bounds.z));
    position.y = std::clamp(position.y, bounds.y, std::max(bounds.y, bounds.w));
    cameraTransform->SetPosition(position);
    _newPosition = position;
}

void ViewerCameraManager::ZoomCamera(float offset, float speed) {
    if (std::fabs(offset) < MinZoomOffset) {
        return;
    }
    // A running tutorial must permit the direction. TutorialRunning has already ruled out a null
    // manager.
    if (TutorialRunning() &&
        !_tutorialManager->CheckAction(offset > 0.0f ? GameEnums::TutorialAction::ZoomIn
                                                     : GameEnums::TutorialAction::ZoomOut)) {
        return;
    }
    engine::Camera* cam = _camera.Get();
    if (!cam) {
        return;
    }
    // A positive offset shrinks the size and so zooms in: size 5 with offset 20 and speed 0.01
    // becomes 4.8.
    cam->SetOrthographicSize(std::clamp(cam->orthographicSize() - offset * speed, _cameraMinMaxOrthoZoom.x,
                                        _cameraMinMaxOrthoZoom.y));
    onZooming.Invoke(ZoomCoef());
}

// The menu can open in the middle of a gesture, so the hold is given back here instead of waiting
// for the fingers to lift.
void ViewerCameraManager::OnShowSharingMenu(const ShowSharingMenuSignal&) {
    if (_wasMoveLastFrame) {
        _wasMoveLastFrame = false;
        ReleaseHold();
    }
    if (_touchPhase == engine::TouchPhase::Moved) {
        _touchPhase = engine::TouchPhase::Ended;
    }
}

bool ViewerCameraManager::UseTouchInput() {
    // A handheld device has a touch screen; a desktop gets the mouse step.
    return engine::SystemInfo::deviceType() == engine::DeviceType::Handheld;
}

Vector3 ViewerCameraManager::PointerPosition() const {
    // The engine's mouse position does not follow fingers; on a touch screen the first touch is the
    // pointer while one is down.
    if (UseTouchInput() && Input::touchCount() > 0) {
        return ToVector3(Input::GetTouch(0).position);
    }
    return Input::mousePosition();
}

bool ViewerCameraManager::OutsideScreen(Vector3 position) {
    // The far edges are exclusive: on a screen 1080 wide, x = 1079 is inside and x = 1080 is
    // outside.
    return position.x < 0.0f || position.x >= static_cast<float>(engine::Screen::width()) ||
           position.y < 0.0f || position.y >= static_cast<float>(engine::Screen::height());
}

Vector3 ViewerCameraManager::ScreenToWorld(Vector3 screen) const {
    const engine::Camera* cam = _camera.Get();
    // Without a camera both readings around a zoom are zero, so their difference moves nothing.
    return cam ? cam->ScreenToWorldPoint(screen) : Vector3();
}

void ViewerCameraManager::Tick() {
    if (_sharingActivate || _onAnimation) {
        return;
    }
    // Canceled stands for no gesture in progress. The interface blocks input only in that phase,
    // so a gesture begun on the picture continues while it passes over a button.
    if (_touchPhase == engine::TouchPhase::Canceled && IsPointerOverUIObject()) {
        return;
    }
    if (UseTouchInput()) {
        TouchStep();
        return;
    }
    // A desktop backend may emulate two-finger gestures with fingers of its own (a right-button drag, a
    // ctrl + wheel): they pinch as on a phone, while one finger, the copy of the left button, is left
    // to the mouse step.
    std::vector<engine::Touch> fingers = Input::touches();
    // A left-button finger taken away as a gesture starts reads Canceled for a frame beside it.
    std::erase_if(fingers,
                  [](const engine::Touch& touch) { return touch.phase == engine::TouchPhase::Canceled; });
    if (fingers.size() == 2) {
        PinchStep(fingers[0], fingers[1]);
        return;
    }
    if (fingers.size() > 2) {
        return;
    }
    // Made-up fingers can vanish without an Ended phase. The pinch is closed here, otherwise its
    // hold would remain and the next pinch would measure from an old distance.
    if (_wasMoveLastFrame || _wasZoomingLastFrame) {
        _wasZoomingLastFrame = false;
        if (_wasMoveLastFrame) {
            _wasMoveLastFrame = false;
            ReleaseHold();
        }
        if (_touchPhase == engine::TouchPhase::Moved) {
            _touchPhase = engine::TouchPhase::Ended;
        }
    }
    MouseStep();
}

void ViewerCameraManager::TouchStep() {
    const int count = Input::touchCount();
    if (count == 0) {
        // With no finger down the phase returns to Canceled, which makes Tick test the interface
        // again. The release below also covers a gesture whose Ended phase was not handled, for
        // example because the finger left the screen area.
        _touchPhase = engine::TouchPhase::Canceled;
        _wasZoomingLastFrame = false;
        if (_wasMoveLastFrame) {
            _wasMoveLastFrame = false;
            ReleaseHold();
        }
        return;
    }
    if (count == 1) {
        SingleTouchStep();
        return;
    }
    if (count == 2) {
        PinchStep(Input::GetTouch(0), Input::GetTouch(1));
    }
}

void ViewerCameraManager::SingleTouchStep() {
    _mousePos = PointerPosition();
    if (OutsideScreen(_mousePos)) {
        return;
    }
    // Makes a second finger that comes down again measure its distance anew, instead of zooming by
    // the jump from the old one.
    _wasZoomingLastFrame = false;
    _touch0 = Input::GetTouch(0);
    switch (_touch0.phase) {
    case engine::TouchPhase::Began:
        _touchPhase = engine::TouchPhase::Began;
        _firstPanPosition = ToVector3(_touch0.position);
        _lastPanPosition = _mousePos;
        break;
    case engine::TouchPhase::Moved:
        // A pan starts only beyond PanStartDistance, so a tap with a slight tremor keeps the phase
        // Began.
        if (!_wasMoveLastFrame && _touchPhase == engine::TouchPhase::Began &&
            Distance(ToVector3(_touch0.position), _firstPanPosition) > PanStartDistance) {
            _cameraMove = true;
            _touchPhase = engine::TouchPhase::Moved;
            // The start point moves up to the finger, so the distance spent on crossing the
            // threshold does not appear as a jump.
            _lastPanPosition = _mousePos;
            _wasMoveLastFrame = true;
            TakeHold();
        }
        if (_cameraMove) {
            // Last minus current moves the camera against the finger, so the picture follows it.
            PanCamera(_lastPanPosition - _mousePos);
            _lastPanPosition = _mousePos;
        }
        break;
    case engine::TouchPhase::Ended:
        _cameraMove = false;
        if (_wasMoveLastFrame) {
            _wasMoveLastFrame = false;
            ReleaseHold();
        }
        // A tap is still Began here and stays so, which tells it from a finished drag.
        if (_touchPhase == engine::TouchPhase::Moved) {
            _touchPhase = engine::TouchPhase::Ended;
        }
        break;
    case engine::TouchPhase::Stationary:
    case engine::TouchPhase::Canceled:
        break;
    }
}

void ViewerCameraManager::PinchStep(const engine::Touch& first, const engine::Touch& second) {
    // The pointer follows the first finger, also for the fingers a desktop backend makes up.
    _mousePos = ToVector3(first.position);
    if (OutsideScreen(_mousePos)) {
        return;
    }
    _touch0 = first;
    _touch1 = second;
    const bool began0 = _touch0.phase == engine::TouchPhase::Began;
    const bool began1 = _touch1.phase == engine::TouchPhase::Began;
    // A pinch may start when a second finger lands before the first has begun to pan, or when both
    // land in one frame. During a pan the flag is already set, so the pinch goes on under the hold
    // taken then.
    if (!_wasMoveLastFrame) {
        if ((began0 || began1) && (_touchPhase == engine::TouchPhase::Began || (began0 && began1))) {
            TakeHold();
            _wasMoveLastFrame = true;
        } else {
            return;
        }
    }
    _touchPhase = engine::TouchPhase::Moved;
    _newZoomPositions = {_touch0.position, _touch1.position};
    // The first frame of a pinch has no earlier distance to compare with, so it records the
    // positions and zooms from the next frame on.
    if (_wasZoomingLastFrame) {
        _newDistance = (_touch0.position - _touch1.position).Magnitude();
        // The world point under the first finger is read before the zoom, and the camera then
        // moves by the shift, so the point stays under the finger. If it was at x = 2 and the same
        // pixel shows 1.5 afterwards, the camera moves by 0.5. The pan bounds can cut this short.
        _lastMouseWordPosition = ScreenToWorld(_mousePos);
        // Scaled by the coefficient, so the same finger movement changes the size half as much at
        // 0.5 as at 1.
        const float speed = (_gameConfig ? _gameConfig->CameraOrthoZoomSpeedTouch : 0.1f) * ZoomCoef();
        ZoomCamera(_newDistance - _oldDistance, speed);
        PanCameraToPos(_lastMouseWordPosition - ScreenToWorld(_mousePos));
        _lastZoomPositions = _newZoomPositions;
        _oldDistance = _newDistance;
        _distance = Distance(_lastPanPosition, _mousePos);
        // The last pan position is updated only when a pan happens, so small movements add up
        // until they pass the threshold.
        if (_distance > PinchPanDistance) {
            PanCamera(_lastPanPosition - _mousePos);
            _lastPanPosition = _mousePos;
        }
    } else {
        _lastZoomPositions = _newZoomPositions;
        _wasZoomingLastFrame = true;
        _lastPanPosition = _mousePos;
        _oldDistance = (_touch0.position - _touch1.position).Magnitude();
    }
    const bool ended0 = _touch0.phase == engine::TouchPhase::Ended;
    const bool ended1 = _touch1.phase == engine::TouchPhase::Ended;
    if (!ended0 && !ended1) {
        return;
    }
    _wasZoomingLastFrame = false;
    if (ended0 && ended1) {
        _wasMoveLastFrame = false;
        ReleaseHold();
        _touchPhase = engine::TouchPhase::Ended;
    } else {
        // One finger stays down: the hold is kept and panning resumes from that finger's position,
        // which avoids a jump from one finger to the other.
        _lastPanPosition = ToVector3(ended0 ? _touch1.position : _touch0.position);
    }
}

void ViewerCameraManager::MouseStep() {
    _mousePos = Input::mousePosition();
    if (OutsideScreen(_mousePos)) {
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        _touchPhase = engine::TouchPhase::Began;
        _lastPanPosition = _mousePos;
    }
    // A press that began over the interface left the phase Canceled: dragging it off the interface
    // must not pan from a stale start point.
    if (Input::GetMouseButton(0) && _touchPhase != engine::TouchPhase::Canceled) {
        _distance = Distance(_lastPanPosition, _mousePos);
        if (_distance > PanStartDistance) {
            _cameraMove = true;
            _lastPanPosition = _mousePos;
        }
        if (_cameraMove) {
            PanCamera(_lastPanPosition - _mousePos);
            _lastPanPosition = _mousePos;
        }
        // _distance was measured before the pan moved the last position, so it still holds this
        // frame's full step.
        if (_touchPhase == engine::TouchPhase::Began && _distance > MouseMoveDistance) {
            _touchPhase = engine::TouchPhase::Moved;
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        _cameraMove = false;
        if (_touchPhase == engine::TouchPhase::Moved) {
            _touchPhase = engine::TouchPhase::Ended;
        }
    }
    // On the release frame GetMouseButtonUp is true, so Ended lasts for that frame and the phase
    // falls back to Canceled on the next one.
    if (!Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0) && !Input::GetMouseButtonUp(0)) {
        _touchPhase = engine::TouchPhase::Canceled;
    }
    const float axis = Input::GetAxis("Mouse ScrollWheel");
    if (std::fabs(axis) > MinZoomOffset) {
        // The same correction as in a pinch, with the mouse pointer as the fixed point. The speed
        // is not scaled by the coefficient here: an axis value of 0.1 at speed 0.4 changes the
        // size by 0.04 at any zoom.
        _lastMouseWordPosition = ScreenToWorld(_mousePos);
        ZoomCamera(axis, _gameConfig ? _gameConfig->CameraOrthoZoomSpeedMouse : 0.4f);
        PanCameraToPos(_lastMouseWordPosition - ScreenToWorld(_mousePos));
    }
}

// Callers set _wasMoveLastFrame when they take the hold and clear it when they release it. A new
// caller must keep that pairing, or the image is activated twice or left active.
void ViewerCameraManager::TakeHold() {
    if (UIBlackoutImage* blur = _blur.Get()) {
        blur->ActivateOnlyRaw();
    }
}

void ViewerCameraManager::ReleaseHold() {
    if (UIBlackoutImage* blur = _blur.Get()) {
        blur->DeactivateOnlyRaw(false);
    }
}

bool ViewerCameraManager::TutorialRunning() const {
    // The null test comes first, so a true result also means that _tutorialManager may be
    // dereferenced.
    return _tutorialManager != nullptr && TutorialManager::Activate();
}
