#pragma once

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Container;
}
class GameConfig;

// On a rectangle of the main canvas: measures the width of the interface once per installation (the
// preference first_resolution keeps it) and hands it to the configuration as the side of the player's
// own previews.
class ScreenSize : public engine::Component {
public:
    void Construct(engine::Container& container);

protected:
    void Start() override;

private:
    engine::Task Measure();

    GameConfig* _gameConfig = nullptr;
};
