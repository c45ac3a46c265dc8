#pragma once

#include "ads_analytics/IAdsEnvironment.h"

// The ad policy's view of the screens above it: the tutorial gate and the music player.
class AdsEnvironment : public IAdsEnvironment {
public:
    bool IsTutorialRunning() const override;
    void PauseMusic() override;
    void ResumeMusic() override;
};
