#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

#include <vector>

namespace engine {
class Camera;
class Container;
class SignalBus;
class Transform;
} // namespace engine

class CoroutineManager;
class ViewerCameraManager;

// Animates the picture camera: the zoom coefficient and the camera position towards targets, the
// framing of the result menu's preview and back, and the framing of the finished picture. Gives the
// screen scale coefficient from which the gestures take their zoom limits. A scene component of the
// colouring screen; its animations run on the scene's CoroutineManager (on itself without one).
class CameraManager : public engine::Component {
public:
    // Where the end page centres the camera.
    static constexpr float EndGamePositionY = -3.5f;

    // ViewerCameraManager, CoroutineManager and SignalBus; the handlers are subscribed here.
    void Construct(engine::Container& container);

    // Zooms towards finishValue (clamped into [0, 1]) at speed x coef; a speed below 0 is the default.
    void OnZooming(bool zoomin, float finishValue, float speed, float coef);
    void OnZoomingStop();
    // Moves the camera to (x, y) at its current depth in 1 / speed seconds; below 0 the default speed.
    void OnTranslate(bool zoomin, engine::Vector2 finishValue, float speed);
    void OnTranslateStop();

    // horizontalResolution / (screen width / screen height) / t.
    float GetScaleCoef() const;
    engine::Vector3 GetPreviewPosition() const { return _previewPosition; }

    bool IsZooming() const { return _currentZoomingCoroutine.IsRunning(); }
    bool IsTranslating() const { return _currentTranslateCoroutine.IsRunning(); }

    // Configuration (the scene's values). A camera set after waking takes the preview position at once.
    void SetCamera(engine::Camera* camera);
    void SetVerticalCoefs(float verticalCoef, float verticalCoefTable) {
        _verticalCoef = verticalCoef;
        _verticalCoefTable = verticalCoefTable;
    }
    void SetHorizontalResolution(float value) { horizontalResolution = value; }
    void SetScaleDivisor(float value) { t = value; }
    void SetPreviewSpeeds(float zoomingSpeed, float translateSpeed) {
        _previewZoomingSpeed = zoomingSpeed;
        _previewTranslateSpeed = translateSpeed;
    }

    // The preview position again from the camera and the screen (done on waking).
    void ComputePreviewPosition();

    bool completeImage() const { return _completeImage; }
    bool IsPreviewFraming() const { return _currentZoomCoroutine.IsRunning(); }
    bool IsEndGameFraming() const { return _currentZoonEndCoroutine.IsRunning(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PreviewActivate();
    void PreviewDeactivate();
    void CompleteImage() { _completeImage = true; }
    void ContinueColoringImage();
    void EndGameZoomAndPosition();

    engine::Task PreviewZoomCoroutine(bool zoomin, float finishValue, float speed);
    engine::Task PreviewTranslateCoroutine(engine::Vector2 finishValue, float speed);
    engine::Task PreviewFramingCoroutine(bool zoomin, float zoom, engine::Vector3 position);
    engine::Task EndGameCoroutine();
    engine::TaskHandle Run(engine::Task task);
    engine::Transform* MainCameraTransform() const;

    engine::Ref<engine::Camera> _camera;
    float _verticalCoef = 0.75f;
    float _verticalCoefTable = 0.68f;
    float horizontalResolution = 1920.0f;
    engine::Vector3 _previewPosition;
    float _previewZoomingSpeed = 1.0f;
    float _previewTranslateSpeed = 1.0f;
    float t = 200.0f;
    ViewerCameraManager* _pinchZoom = nullptr;
    engine::Ref<CoroutineManager> _coroutineManager;
    engine::SignalBus* _signalBus = nullptr;
    float _currentZoomKoef = 1.0f;
    engine::Vector3 _currentCameraPosition;
    engine::TaskHandle _currentZoomCoroutine;
    engine::TaskHandle _currentZoomingCoroutine;
    engine::TaskHandle _currentTranslateCoroutine;
    engine::TaskHandle _currentZoonEndCoroutine;
    bool _completeImage = false;
    bool _awoken = false;
    std::vector<engine::SignalSubscription> _subscriptions;
};
