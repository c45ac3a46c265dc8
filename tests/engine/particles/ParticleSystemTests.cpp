/*
 * Checks ParticleSystem through its particle list and, in the last test, through rendered pixels.
 * A system is created with its settings, started with Play and advanced by running harness frames
 * of a fixed length, so ages and positions can be worked out by hand. Fixed seeds make bursts
 * repeatable, and where rounding of summed frame times matters the comparisons allow a small
 * tolerance.
 */
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

// Spreads the values over ranges, so particles differ from each other, but switches the automatic
// seed off so that a given seed repeats the same burst. Fields not set here keep their defaults.
ParticleSettings Burst(int count, uint32_t seed) {
    ParticleSettings s;
    s.burstCount = count;
    s.lifetimeMin = 1.0f;
    s.lifetimeMax = 2.0f;
    s.spawnExtents = {0.5f, 0.5f, 0.0f};
    s.velocityMin = {-1.0f, 1.0f, 0.0f};
    s.velocityMax = {1.0f, 3.0f, 0.0f};
    s.radialSpeedMin = 0.5f;
    s.radialSpeedMax = 1.0f;
    s.rotationSpeedMin = -90.0f;
    s.rotationSpeedMax = 90.0f;
    s.colors = {Color::Red(), Color::Green(), Color::Blue()};
    s.autoRandomSeed = false;
    s.randomSeed = seed;
    return s;
}

// Returns the system idle; the caller has to call Play.
ParticleSystem* MakeSystem(const ParticleSettings& settings, Vector3 at = {}) {
    GameObject* object = GameObject::Create("Particles");
    object->GetTransform()->SetPosition(at);
    auto* system = object->AddComponent<ParticleSystem>();
    system->SetSettings(settings);
    return system;
}

} // namespace

TEST(ParticleSystem, BurstMakesEveryParticleAndEachDiesAtItsLifetime) {
    engine::testing::EngineHarness harness(0.1f);
    ParticleSystem* system = MakeSystem(Burst(50, 7), {3.0f, 4.0f, 0.0f});
    EXPECT_FALSE(system->isPlaying());
    system->Play();
    ASSERT_TRUE(system->isPlaying());
    ASSERT_EQ(system->particleCount(), 50);
    float longest = 0.0f;
    for (const auto& p : system->particles()) {
        EXPECT_GE(p.lifetime, 1.0f);
        EXPECT_LE(p.lifetime, 2.0f);
        longest = std::max(longest, p.lifetime);
        const bool listed = p.color == Color::Red() || p.color == Color::Green() || p.color == Color::Blue();
        EXPECT_TRUE(listed);
        // Box of half extent 0.5 around the emitter.
        EXPECT_LE(std::abs(p.position.x - 3.0f), 0.5f + 1e-5f);
        EXPECT_LE(std::abs(p.position.y - 4.0f), 0.5f + 1e-5f);
    }
    // A copy, because dead particles leave the live list while the expected counts need every
    // lifetime from birth.
    const std::vector<ParticleSystem::Particle> born = system->particles();
    const auto* store = system->particles().data();

    harness.RunFrames(15); // 1.5 s: exactly the particles that live longer remain
    const auto outliving = [&](float t) {
        return std::count_if(born.begin(), born.end(), [t](const auto& p) { return p.lifetime > t; });
    };
    // Fifteen steps of 0.1 may not add up to exactly 1.5, so a particle that dies right at that
    // moment could count either way. The two bounds allow for it: those outliving 1.5001 s must
    // remain, those not outliving 1.4999 s must be gone.
    EXPECT_GE(system->particleCount(), outliving(1.5f + 1e-4f));
    EXPECT_LE(system->particleCount(), outliving(1.5f - 1e-4f));
    // With lifetimes between 1 and 2 s, some particles should be dead by now and some alive;
    // otherwise the bounds above would prove little.
    EXPECT_GT(system->particleCount(), 0);
    EXPECT_LT(system->particleCount(), 50);
    EXPECT_EQ(system->particles().data(), store) << "the store is not reallocated while simulating";

    int frames = 15;
    // Lifetimes end by 2 s, about 20 frames, so the limit of 100 just keeps a system that fails to
    // stop from hanging the test.
    while (system->isPlaying() && frames < 100) {
        harness.RunFrames(1);
        ++frames;
    }
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);
    // It ends in the frame in which the longest-lived particle reached its lifetime.
    EXPECT_GE(frames * 0.1f + 1e-4f, longest);
    // For a longest lifetime of 1.83 s the system ends in frame 19: 1.9 is past 1.83 but less than
    // one frame beyond it.
    EXPECT_LT(frames * 0.1f, longest + 0.1f + 1e-4f);
}

TEST(ParticleSystem, MotionFollowsVelocityAndGravityStepByStep) {
    engine::testing::EngineHarness harness(0.1f);
    ParticleSettings s;
    s.burstCount = 1;
    // Equal minimum and maximum fix the value whatever the seed is.
    s.lifetimeMin = s.lifetimeMax = 5.0f;
    s.velocityMin = s.velocityMax = {1.0f, 0.0f, 0.0f};
    s.gravity = {0.0f, -2.0f, 0.0f};
    s.rotationSpeedMin = s.rotationSpeedMax = 30.0f;
    ParticleSystem* system = MakeSystem(s);
    system->Play();
    // The starting angle is not fixed by these settings, so the turn is checked as a difference.
    const float startTurn = system->particles()[0].rotation;
    harness.RunFrames(10);
    ASSERT_EQ(system->particleCount(), 1);
    const auto& p = system->particles()[0];
    // Velocity first, then position, each frame: y = -sum(k = 1..10) 2 * 0.1 * k * 0.1 = -1.1.
    EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
    // Moving before updating the velocity would give 45 * 0.02 = 0.9 instead of 55 * 0.02 = 1.1,
    // so this line guards the order of the two steps.
    EXPECT_NEAR(p.position.y, -1.1f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -2.0f, 1e-4f);
    EXPECT_NEAR(p.rotation - startTurn, 30.0f, 1e-3f);
    EXPECT_NEAR(p.age, 1.0f, 1e-4f);
}

TEST(ParticleSystem, ASeedGivesTheSameBurstAndAnotherSeedADifferentOne) {
    engine::testing::EngineHarness harness(0.05f);
    ParticleSystem* a = MakeSystem(Burst(40, 123));
    ParticleSystem* b = MakeSystem(Burst(40, 123));
    ParticleSystem* c = MakeSystem(Burst(40, 124));
    a->Play();
    b->Play();
    c->Play();
    // Five frames are 0.25 s, well below the shortest lifetime of 1 s. All 40 particles are
    // therefore still alive in each system, and the loop may index c by the count of a.
    harness.RunFrames(5);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    bool differs = false;
    for (int i = 0; i < a->particleCount(); ++i) {
        // Compared exactly, with no tolerance: the same seed and the same steps must give
        // identical values.
        EXPECT_TRUE(a->particles()[i].position == b->particles()[i].position);
        EXPECT_TRUE(a->particles()[i].color == b->particles()[i].color);
        differs = differs || !(a->particles()[i].position == c->particles()[i].position);
    }
    EXPECT_TRUE(differs);

    // A fixed seed replays the same burst; an automatic one draws from the default generator.
    a->Play();
    ParticleSystem* fresh = MakeSystem(Burst(40, 123));
    fresh->Play();
    EXPECT_TRUE(a->particles()[0].position == fresh->particles()[0].position);
    ParticleSettings automatic = Burst(10, 0);
    automatic.autoRandomSeed = true;
    // A second generator with the same state predicts the next value of the default one. Nothing
    // else may draw from the default generator between this line and Play, or the seeds would
    // differ.
    Random::Default().InitState(5);
    const uint32_t expectedSeed = Random(5).NextUInt();
    ParticleSystem* drawn = MakeSystem(automatic);
    drawn->Play();
    EXPECT_EQ(drawn->lastSeed(), expectedSeed);
}

TEST(ParticleSystem, DrawsWhilePlayingAndNothingOnceStopped) {
    engine::testing::EngineHarness harness(0.02f);
    auto target = Object::Create<RenderTexture>(64, 64);
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(2.0f);
    camera->SetTargetTexture(target);
    camera->SetBackgroundColor(Color::Black());

    ParticleSettings s;
    s.burstCount = 20;
    // Ten seconds is far longer than the few frames run here, so no particle dies of age and an
    // empty picture after Stop is due to Stop.
    s.lifetimeMin = s.lifetimeMax = 10.0f;
    s.spawnExtents = {1.0f, 1.0f, 0.0f};
    s.gravity = {};
    s.sizeMin = s.sizeMax = 0.5f;
    s.colors = {Color::White()};
    s.autoRandomSeed = false;
    ParticleSystem* system = MakeSystem(s);

    // Renders anew on each call, then counts pixels with a strong red channel: white particles
    // pass, the black background does not.
    auto litPixels = [&] {
        camera->Render();
        int lit = 0;
        for (int i = 0; i < 64 * 64; ++i) {
            lit += target->PixelData()[i].r > 128;
        }
        return lit;
    };
    EXPECT_EQ(litPixels(), 0) << "not played yet";
    system->Play();
    harness.RunFrames(1);
    EXPECT_GT(litPixels(), 100);
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    // Stop removes the particles at once instead of letting them live out their time, with no
    // frame needed.
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_EQ(litPixels(), 0);
    harness.RunFrames(3);
    EXPECT_EQ(litPixels(), 0) << "stopped stays stopped";
}
