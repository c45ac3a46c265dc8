/*
 * Keeps one variant's animator, confetti and sound, and passes play calls on only while the
 * referenced object is there; Play just sets the trigger, and the confetti follows from the clip.
 */
#include "colouring/result/ResultAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"

void ResultAnimator::Configure(engine::Animator* animator, engine::ParticleSystem* confettiParticles,
                               GameEnums::Sounds sound) {
    _animator = animator;
    _confettiParticles = confettiParticles;
    _sound = sound;
}

void ResultAnimator::Play() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(_triggerName);
    }
}

void ResultAnimator::PlayParticles() {
    if (engine::ParticleSystem* particles = _confettiParticles.Get()) {
        particles->Play();
    }
}
