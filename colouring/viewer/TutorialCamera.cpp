/*
 * Passes the tutorial's zoom reads and writes to ViewerCameraManager and its zoom-out animation to
 * CameraManager. Both are looked up as optional, so without them the reads give fixed values and
 * the writes do nothing.
 */
#include "colouring/viewer/TutorialCamera.h"

#include "colouring/camera/CameraManager.h"
#include "colouring/camera/ViewerCameraManager.h"
#include "engine/di/Container.h"

void TutorialCamera::Construct(engine::Container& container) {
    _pinchZoom = container.TryResolve<ViewerCameraManager>();
    _cameraManager = container.TryResolve<CameraManager>();
}

float TutorialCamera::ZoomCoef() const {
    return _pinchZoom ? _pinchZoom->ZoomCoef() : 1.0f;
}

void TutorialCamera::SetZoomCoef(float value) {
    if (_pinchZoom) {
        _pinchZoom->SetZoomCoef(value);
    }
}

// The fallback of 0 lies below ZoomCoef's fallback of 1, so without a camera the zoom never reads
// as being at its minimum.
float TutorialCamera::MinZoomCoef() const {
    return _pinchZoom ? _pinchZoom->MinZoomCoef() : 0.0f;
}

void TutorialCamera::AnimateOut(float zoomCoef) {
    if (CameraManager* camera = _cameraManager.Get()) {
        camera->OnZooming(false, zoomCoef, -1.0f, 1.0f);
        camera->OnTranslate(false, {0.0f, 0.0f}, -1.0f);
    }
}
