#pragma once

#include "colouring/tutorial/ITutorialCamera.h"
#include "engine/scene/Ref.h"

namespace engine {
class Container;
}
class CameraManager;
class ViewerCameraManager;

// The colouring screen's camera as the tutorial drives it: the gestures' zoom coefficient and the
// camera animation.
class TutorialCamera : public ITutorialCamera {
public:
    void Construct(engine::Container& container);

    float ZoomCoef() const override;
    void SetZoomCoef(float value) override;
    float MinZoomCoef() const override;
    void AnimateOut(float zoomCoef) override;

private:
    ViewerCameraManager* _pinchZoom = nullptr;
    engine::Ref<CameraManager> _cameraManager;
};
