#pragma once

#include "core/enums/GameEnums.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

// One variant of the completion celebration: its animation, its confetti and its sound. Configured by
// the scene content (BuildCelebration); the variant's clip calls PlayParticles through a clip event.
class ResultAnimator : public engine::Component {
public:
    static constexpr const char* DefaultTriggerName = "trigger";

    void Configure(engine::Animator* animator, engine::ParticleSystem* confettiParticles,
                   GameEnums::Sounds sound);
    void SetTriggerName(std::string triggerName) { _triggerName = std::move(triggerName); }

    // Sets the animation trigger when an animator is configured.
    void Play();
    // Plays the confetti when configured.
    void PlayParticles();

    engine::Animator* animator() const { return _animator.Get(); }
    engine::ParticleSystem* confettiParticles() const { return _confettiParticles.Get(); }
    const std::string& triggerName() const { return _triggerName; }
    GameEnums::Sounds sound() const { return _sound; }

private:
    engine::Ref<engine::Animator> _animator;
    std::string _triggerName = DefaultTriggerName;
    engine::Ref<engine::ParticleSystem> _confettiParticles;
    GameEnums::Sounds _sound = GameEnums::Sounds::CompleteColoring;
};
