#pragma once

#include "engine/scene/Component.h"

namespace engine {

// The ears of the scene: the mixer is heard only while at least one listener is active and enabled.
// The volume and pause switches are global, as there is one output.
class AudioListener : public Component {
public:
    // 0..1, scales everything heard.
    static float volume();
    static void SetVolume(float volume);
    // While paused nothing plays and no sound advances.
    static bool pause();
    static void SetPause(bool paused);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
