#include "gallery/sharing/VideoCamera.h"

void VideoCamera::Start() {
    // The scene may frame the camera on the picture later; that framing then wins.
    if (engine::Camera* camera = Camera.Get()) {
        camera->SetOrthographicSize(_videoOrthographicSize);
    }
}

void VideoCamera::SetVideoOrthographicSize(int width, int height, bool watermark) {
    (void)width;
    (void)height;
    _watermarkShown = watermark && _watermark != nullptr;
    if (engine::Camera* camera = Camera.Get()) {
        camera->SetEnabled(true);
    }
}

void VideoCamera::SetDefaultOrthographicSize() {
    _watermarkShown = false;
    if (engine::Camera* camera = Camera.Get()) {
        camera->SetEnabled(false);
    }
}
