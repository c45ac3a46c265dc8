/*
 * Assembles the celebration's objects in code from three descriptions of a look. Each look becomes
 * a root with a title sprite and a particle object below it, plus an animator whose controller is
 * generated for that look. Control later runs from the manager to the chosen variant's trigger,
 * into the show clip, and from the clip's event back to the variant's confetti. Object names,
 * state names and the trigger name tie these pieces together, so they have to change in step.
 */
#include "colouring/result/CelebrationBuilder.h"

#include "colouring/result/CelebrationSprites.h"
#include "colouring/result/ResultAnimator.h"
#include "colouring/result/ResultManager.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Above the picture's renderers, the confetti over the title.
constexpr int TitleSortingOrder = 100;
constexpr int ConfettiSortingOrder = 101;
constexpr const char* IdleState = "Idle";
constexpr const char* ShowState = "Celebrate";
constexpr float ConfettiAt = 0.15f;

// Holds what differs between variants; the object tree, the timing and the scale and fade curves
// are shared by all three.
struct VariantLook {
    const char* name;
    GameEnums::Sounds sound;
    CelebrationSprites::Shape shape;
    // Where the title rests and how it turns on its way in.
    float titleY;
    // Starting z angle in degrees; 0 means the show clip gets no rotation track.
    float spinFrom;
    engine::ParticleSettings confetti;
    // Where the confetti starts, relative to the variant.
    engine::Vector3 confettiOrigin;
};

std::vector<engine::Color> Festive() {
    return {{1.0f, 0.30f, 0.35f, 1.0f},
            {1.0f, 0.80f, 0.15f, 1.0f},
            {0.25f, 0.75f, 1.0f, 1.0f},
            {0.45f, 0.90f, 0.40f, 1.0f},
            {0.85f, 0.45f, 1.0f, 1.0f}};
}

// The confetti origin matches titleY at 0.5, so the burst spreads from the title's centre. Moving
// one without the other separates them.
VariantLook StarBurst() {
    engine::ParticleSettings s;
    s.burstCount = 60;
    s.lifetimeMin = 1.0f;
    s.lifetimeMax = 1.8f;
    s.radialSpeedMin = 3.0f;
    s.radialSpeedMax = 7.0f;
    s.gravity = {0.0f, -4.0f, 0.0f};
    s.damping = 0.5f;
    s.rotationSpeedMin = -360.0f;
    s.rotationSpeedMax = 360.0f;
    s.sizeMin = 0.12f;
    s.sizeMax = 0.25f;
    s.colors = {{1.0f, 0.85f, 0.2f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.6f, 0.1f, 1.0f}};
    return {"StarBurst", GameEnums::Sounds::ThumbsUp, CelebrationSprites::Shape::Star, 0.5f, -90.0f,
            s,           {0.0f, 0.5f, 0.0f}};
}

// Pieces start at y 5.3, just beyond the top edge of a view of size 5, and gravity brings them
// down through it. The spread comes from spawnExtents and the velocity range instead of a radial
// speed.
VariantLook ConfettiRain() {
    engine::ParticleSettings s;
    s.burstCount = 120;
    s.lifetimeMin = 2.5f;
    s.lifetimeMax = 3.5f;
    s.spawnExtents = {2.8f, 0.3f, 0.0f};
    s.velocityMin = {-0.6f, -1.0f, 0.0f};
    s.velocityMax = {0.6f, 0.6f, 0.0f};
    s.gravity = {0.0f, -3.0f, 0.0f};
    s.damping = 0.6f;
    s.rotationSpeedMin = -540.0f;
    s.rotationSpeedMax = 540.0f;
    s.sizeMin = 0.14f;
    s.sizeMax = 0.22f;
    s.aspect = 0.5f;
    s.colors = Festive();
    s.fadeOut = 0.2f;
    return {"ConfettiRain",    GameEnums::Sounds::Applause, CelebrationSprites::Shape::Heart, 0.8f, 0.0f, s,
            {0.0f, 5.3f, 0.0f}};
}

// With no gravity the pieces drift outwards from a radius of 2; the fastest and longest-lived one
// covers at most 1.5 * 1.6 = 2.4 units.
VariantLook SparkleRing() {
    engine::ParticleSettings s;
    s.burstCount = 48;
    s.lifetimeMin = 0.8f;
    s.lifetimeMax = 1.6f;
    s.spawnRadius = 2.0f;
    s.radialSpeedMin = 0.5f;
    s.radialSpeedMax = 1.5f;
    s.gravity = {0.0f, 0.0f, 0.0f};
    s.rotationSpeedMin = 90.0f;
    s.rotationSpeedMax = 270.0f;
    s.sizeMin = 0.08f;
    s.sizeMax = 0.18f;
    s.colors = {{1.0f, 1.0f, 1.0f, 1.0f}, {0.55f, 0.9f, 1.0f, 1.0f}, {1.0f, 0.9f, 0.45f, 1.0f}};
    s.fadeOut = 0.6f;
    return {"SparkleRing",
            GameEnums::Sounds::PremiumSuccess,
            CelebrationSprites::Shape::Ring,
            0.5f,
            180.0f,
            s,
            {0.0f, 0.5f, 0.0f}};
}

// Idle holds the title hidden; the celebration scales it in with an overshoot, fades it in, turns it
// to rest and throws the confetti early in the clip.
std::shared_ptr<engine::AnimatorController> MakeController(const VariantLook& look) {
    using engine::AnimatedProperty;
    using engine::AnimationCurve;
    using engine::Keyframe;

    // Repeats the hidden scale and alpha that BuildVariant gives the title, so entering idle
    // causes no visible change.
    auto idle = std::make_shared<engine::AnimationClip>(IdleState);
    idle->AddTrack("Title", AnimatedProperty::LocalScaleX, AnimationCurve::Constant(0, 0, 0));
    idle->AddTrack("Title", AnimatedProperty::LocalScaleY, AnimationCurve::Constant(0, 0, 0));
    idle->AddTrack("Title", AnimatedProperty::ColorA, AnimationCurve::Constant(0, 0, 0));

    auto show = std::make_shared<engine::AnimationClip>(ShowState);
    // Grows to 1.2 at 0.35 and settles at 1 at 0.5. The fade below ends at 0.3, so the title is
    // already opaque when the overshoot peaks.
    const AnimationCurve pop({Keyframe(0.0f, 0.0f), Keyframe(0.35f, 1.2f), Keyframe(0.5f, 1.0f)});
    show->AddTrack("Title", AnimatedProperty::LocalScaleX, pop);
    show->AddTrack("Title", AnimatedProperty::LocalScaleY, pop);
    show->AddTrack("Title", AnimatedProperty::ColorA, AnimationCurve::Linear(0.0f, 0.0f, 0.3f, 1.0f));
    // The turn ends at 0.5 together with the scale, so the title comes to rest in one moment. A
    // look with spinFrom 0 keeps the object's own angle.
    if (look.spinFrom != 0.0f) {
        show->AddTrack("Title", AnimatedProperty::LocalEulerZ,
                       AnimationCurve::EaseInOut(0.0f, look.spinFrom, 0.5f, 0.0f));
    }
    // The ResultAnimator is added to the root only after this controller is built, so the callback
    // looks it up when the event fires. At 0.15 the title is half faded in.
    show->AddEvent(ConfettiAt, [](engine::Animator& animator) {
        if (auto* result = animator.GetComponent<ResultAnimator>()) {
            result->PlayParticles();
        }
    });

    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState(IdleState, idle);
    controller->AddState(ShowState, show);
    // This is the same constant a ResultAnimator starts with as its trigger name; a variant given
    // another name would not leave idle. No transition leads back, so the title stays shown after
    // the clip.
    controller->AddTriggerTransition(IdleState, ShowState, ResultAnimator::DefaultTriggerName);
    return controller;
}

ResultAnimator* BuildVariant(engine::Transform* parent, const VariantLook& look) {
    auto* root = engine::GameObject::Create(look.name, parent);

    // The clips address this child by the name "Title", so renaming it here alone would leave
    // their tracks without a target.
    auto* title = engine::GameObject::Create("Title", root->GetTransform());
    title->GetTransform()->SetLocalPosition({0.0f, look.titleY, 0.0f});
    // Only x and y start at zero, because the clips animate just those two; z has to be 1 from the
    // start.
    title->GetTransform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    auto* sprite = title->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(CelebrationSprites::Make(look.shape));
    sprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    sprite->SetSortingOrder(TitleSortingOrder);

    auto* confetti = engine::GameObject::Create("Confetti", root->GetTransform());
    confetti->GetTransform()->SetLocalPosition(look.confettiOrigin);
    auto* particles = confetti->AddComponent<engine::ParticleSystem>();
    particles->SetSettings(look.confetti);
    particles->SetSortingOrder(ConfettiSortingOrder);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(MakeController(look));
    auto* result = root->AddComponent<ResultAnimator>();
    // Hands over the animator and the particles directly, which is what lets Play and
    // PlayParticles work without searching the tree.
    result->Configure(animator, particles, look.sound);
    return result;
}

} // namespace

ResultManager* BuildCelebration(engine::Transform* parent) {
    auto* root = engine::GameObject::Create("ResultManager", parent);
    std::vector<ResultAnimator*> variants;
    for (const VariantLook& look : {StarBurst(), ConfettiRain(), SparkleRing()}) {
        auto* variant = BuildVariant(root->GetTransform(), look);
        // Off until chosen, so a hidden variant never draws or animates.
        variant->GetGameObject()->SetActive(false);
        variants.push_back(variant);
    }
    auto* manager = root->AddComponent<ResultManager>();
    manager->SetAnimators(variants);
    return manager;
}
