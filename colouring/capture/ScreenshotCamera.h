#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// Holds the camera set aside for thumbnail and export captures. What it sees, its clear colour and its
// culling are scene content of the colouring screen.
class ScreenshotCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> Camera;
};
