#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/di/SignalSubscription.h"
#include "engine/input/Touch.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"

#include <array>
#include <vector>

namespace engine {
class Camera;
class Container;
class GameObject;
class SignalBus;
class Transform;
} // namespace engine

class CameraManager;
class GameConfig;
class TutorialManager;
class UIBlackoutImage;
struct ShowSharingMenuSignal;

// Turns touches and the mouse into pans and zooms of the picture camera, owns the zoom coefficient
// (orthographic size over the largest allowed size: 1 fully zoomed out) and keeps the gesture state
// from which the viewer decides whether a release is a tap. One per colouring scene; main thread only.
class ViewerCameraManager : public engine::IInitializable, public engine::ITickable {
public:
    // How far a single touch travels before it becomes a pan, and how far two fingers moving together
    // travel before they pan the picture, in screen pixels.
    static constexpr float PanStartDistance = 50.0f;
    static constexpr float PinchPanDistance = 8.0f;
    // A mouse press that moves more than this is a drag, not a tap.
    static constexpr float MouseMoveDistance = 0.1f;
    static constexpr float MinZoomOffset = 0.001f;

    ViewerCameraManager();
    ~ViewerCameraManager() override;
    ViewerCameraManager(const ViewerCameraManager&) = delete;
    ViewerCameraManager& operator=(const ViewerCameraManager&) = delete;

    // Raised with the coefficient after every zoom (the written value when ZoomCoef is set).
    engine::Event<float> onZooming;

    // GameConfig, CameraManager and SignalBus are required; UIBlackoutImage, TutorialManager and the
    // picture camera (engine::Camera) are optional.
    void Construct(engine::Container& container);
    // The picture camera; unset, Initialize takes the main camera.
    void SetCamera(engine::Camera* camera);
    engine::Camera* camera() const;

    void Initialize() override;
    void Tick() override;

    float ZoomCoef() const;
    // Size := value x largest, clamped into the limits; onZooming hears the unclamped value.
    void SetZoomCoef(float value);
    float MinZoomCoef() const;
    // x: smallest size (most zoomed in), y: largest size (fully zoomed out), scaled to this screen.
    engine::Vector2 CameraMinMaxOrthoZoom() const { return _cameraMinMaxOrthoZoom; }
    engine::Transform* transform() const;
    engine::TouchPhase TouchPhase() const { return _touchPhase; }

    // A UI raycast target lies under the pointer.
    bool IsPointerOverUIObject();

    // `offset` in screen pixels (z ignored); nothing while the tutorial runs.
    void PanCamera(engine::Vector3 offset);
    // Moves the camera by a world vector and clamps it into CameraTranslateMinMaxValue.
    void PanCameraToPos(engine::Vector3 moveToPosition);
    // A positive offset zooms in.
    void ZoomCamera(float offset, float speed);

    void StopHandle() { _onAnimation = true; }
    void StartHandle() { _onAnimation = false; }

    // Read by tests and the screen's diagnostics.
    bool sharingActivate() const { return _sharingActivate; }
    bool onAnimation() const { return _onAnimation; }
    bool cameraMove() const { return _cameraMove; }
    float speedMooving() const { return _speedMooving; }

private:
    void OnSharingZoomin() { _sharingActivate = true; }
    void OnSharingZoomoutFinished() { _sharingActivate = false; }
    void OnShowSharingMenu(const ShowSharingMenuSignal& signal);

    // Whether this frame runs the touch step (a device with a touch screen) or the mouse step.
    static bool UseTouchInput();
    // The pointer position: the first touch on a touch screen while one is down, else the mouse.
    engine::Vector3 PointerPosition() const;
    static bool OutsideScreen(engine::Vector3 position);
    engine::Vector3 ScreenToWorld(engine::Vector3 screen) const;

    void TouchStep();
    void SingleTouchStep();
    void PinchStep(const engine::Touch& first, const engine::Touch& second);
    void MouseStep();
    void TakeHold();
    void ReleaseHold();
    bool TutorialRunning() const;

    GameConfig* _gameConfig = nullptr;
    engine::Ref<UIBlackoutImage> _blur;
    TutorialManager* _tutorialManager = nullptr;
    engine::Ref<CameraManager> _cameraManager;
    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<engine::Camera> _camera;
    std::vector<engine::SignalSubscription> _subscriptions;

    engine::TouchPhase _touchPhase = engine::TouchPhase::Canceled;
    bool _cameraMove = false;
    bool _wasMoveLastFrame = false;
    bool _wasZoomingLastFrame = false;
    engine::Vector3 _firstPanPosition;
    engine::Vector3 _lastPanPosition;
    engine::Vector3 _mousePos;
    engine::Vector3 _lastMouseWordPosition;
    engine::Vector3 _newPosition;
    std::array<engine::Vector2, 2> _lastZoomPositions{};
    std::array<engine::Vector2, 2> _newZoomPositions{};
    float _oldDistance = 0.0f;
    float _newDistance = 0.0f;
    float _distance = 0.0f;
    engine::Touch _touch0;
    engine::Touch _touch1;
    engine::Vector2 _cameraMinMaxOrthoZoom{0.1f, 3.0f};
    float _speedMooving = 0.0f;
    bool _sharingActivate = false;
    bool _onAnimation = false;
    engine::PointerEventData _eventDataCurrentPosition;
    std::vector<engine::GameObject*> _raycastsResults;
};
