#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
}

// Holds the UI camera of the colouring screen; windows built from templates set their canvas's world
// camera to it.
class UICamera : public engine::Component {
public:
    engine::Camera* Camera() const;
    void SetCamera(engine::Camera* camera);

private:
    engine::Ref<engine::Camera> _camera;
};
