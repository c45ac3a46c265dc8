#pragma once

// What the ad policy needs from the screens above it: whether the tutorial picture runs (no banner
// then) and the music to pause while a rewarded video plays. The composition root binds it; without a
// binding the policy sees no tutorial and pauses nothing.
class IAdsEnvironment {
public:
    virtual ~IAdsEnvironment() = default;
    virtual bool IsTutorialRunning() const = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
};
