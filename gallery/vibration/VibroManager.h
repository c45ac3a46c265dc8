#pragma once

namespace engine {
class Container;
}
class RuntimeGameConfig;

// Answers taps on the picture with a short vibration: light for a right tap, heavier for a wrong one,
// each switched by its own setting. Plain service of the colouring scene.
class VibroManager {
public:
    void Construct(engine::Container& container);

    // Right tap: a light vibration when VibrationRight is on.
    void PlayVibroLight();
    // Wrong tap: a heavier vibration when VibrationWrong is on.
    void PlayVibroHeavy();

private:
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
};
