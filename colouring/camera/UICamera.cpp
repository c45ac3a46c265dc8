/*
 * Stores one camera reference and hands it out on request.
 */
#include "colouring/camera/UICamera.h"

#include "engine/render/Camera.h"

engine::Camera* UICamera::Camera() const {
    return _camera.Get();
}

void UICamera::SetCamera(engine::Camera* camera) {
    _camera = camera;
}
