/*
 * Plays the end-of-picture celebration and checks which variant appears, what it sounds like and
 * what is drawn. PlayResultSignal or a direct Play makes the manager show itself, draw a random
 * slot, show that variant, play its sound and set its animation trigger; the animation then starts
 * the confetti and brings in the title. Most tests go through a rig that injects the manager
 * before waking it and runs one frame, after which the manager is hidden. Tests that need a
 * certain variant reseed the shared generator to a seed found beforehand.
 */
#include "colouring/result/CelebrationBuilder.h"
#include "colouring/result/ResultAnimator.h"
#include "colouring/result/ResultManager.h"
#include "colouring/signals/ViewerSignals.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"
#include "engine/di/SignalBus.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace {

// The celebration as the colouring screen holds it: built under an inactive holder, injected by the
// screen's context, then woken (a scene build defers Awake the same way).
struct CelebrationRig {
    // Each frame advances 0.05 s, so the frame counts in the tests translate directly into
    // animation time: 4 frames are 0.2 s.
    engine::testing::EngineHarness harness{0.05f};
    engine::GameObject* holder = nullptr;
    ResultManager* manager = nullptr;
    std::unique_ptr<engine::Context> context;
    engine::SignalBus* bus = nullptr;
    // The manager draws from this same object, not from a copy, which is why reseeding it later
    // steers the next choice. The fixed seed makes runs repeatable.
    engine::Random random{11};
    std::vector<GameEnums::Sounds> sounds;

    // Green mode is set before anything is built because the manager reads it on waking. The
    // builder is a parameter so that tests can swap in hand-made variants.
    explicit CelebrationRig(
        bool greenMode = false,
        const std::function<ResultManager*(engine::Transform*)>& build = BuildCelebration) {
        RuntimeGameConfig::Instance().Settings().SetGreenMode(greenMode);
        holder = engine::GameObject::Create("Viewer");
        holder->SetActive(false);
        manager = build(holder->GetTransform());
        manager->SetRandom(random);
        manager->SetSoundPlayer([this](GameEnums::Sounds sound) { sounds.push_back(sound); });
        context = std::make_unique<engine::Context>("Viewer");
        context->AddInstaller([this](engine::Container& c) {
            c.BindSignalBus();
            c.DeclareSignal<PlayResultSignal>();
            c.Bind<RuntimeGameConfig>().FromInstance(&RuntimeGameConfig::Instance());
            c.Bind<ResultManager>().FromInstance(manager);
        });
        context->Start();
        bus = context->container().Resolve<engine::SignalBus>();
        // Waking has to follow the context's start: by then the manager has been injected and can
        // subscribe to the bus.
        holder->SetActive(true);
        // One frame lets Start run, which switches the manager off until a celebration is due.
        harness.RunFrames(1);
    }

    ~CelebrationRig() {
        context.reset();
        // The settings object is shared by the whole process, so green mode is put back for the
        // tests that follow.
        RuntimeGameConfig::Instance().Settings().SetGreenMode(false);
    }

    std::vector<ResultAnimator*> Variants() const {
        std::vector<ResultAnimator*> out;
        for (const auto& slot : manager->animators()) {
            // An empty slot, or one whose variant was destroyed, comes out as null and keeps its
            // position in the list.
            out.push_back(slot.Get());
        }
        return out;
    }
    std::vector<ResultAnimator*> Shown() const {
        std::vector<ResultAnimator*> out;
        for (ResultAnimator* v : Variants()) {
            // Looks at the variant's own active flag, so a variant can count as shown while the
            // manager above it is off.
            if (v && v->GetGameObject()->activeSelf()) {
                out.push_back(v);
            }
        }
        return out;
    }
    bool ManagerShown() const { return manager->GetGameObject()->activeSelf(); }
};

// A manager over hand-made variants: `slots` of them, the ones marked false left empty.
std::function<ResultManager*(engine::Transform*)> HandMade(std::vector<bool> slots) {
    // The slot list is captured by value because the returned function runs after HandMade has
    // returned.
    return [slots](engine::Transform* parent) {
        auto* root = engine::GameObject::Create("ResultManager", parent);
        std::vector<ResultAnimator*> variants;
        int n = 0;
        for (bool filled : slots) {
            ResultAnimator* variant = nullptr;
            if (filled) {
                auto* object =
                    engine::GameObject::Create("Variant" + std::to_string(n), root->GetTransform());
                variant = object->AddComponent<ResultAnimator>();
                // Without an animator or particles, Play on this variant does nothing, so such a
                // rig exercises the manager's choice alone.
                variant->Configure(nullptr, nullptr, GameEnums::Sounds::Applause);
            }
            variants.push_back(variant);
            // Counts empty slots as well, so the number in a variant's name is its slot index.
            ++n;
        }
        auto* manager = root->AddComponent<ResultManager>();
        manager->SetAnimators(variants);
        return manager;
    };
}

} // namespace

TEST(ResultManager, CompletionShowsOneVariantWithItsSoundAndItsAnimationThrowsTheConfetti) {
    CelebrationRig rig;
    ASSERT_EQ(rig.Variants().size(), 3u);
    EXPECT_FALSE(rig.ManagerShown()) << "off from the first frame";
    EXPECT_TRUE(rig.Shown().empty());
    EXPECT_TRUE(rig.manager->isListening());

    rig.bus->Fire<PlayResultSignal>();
    EXPECT_TRUE(rig.ManagerShown());
    ASSERT_EQ(rig.Shown().size(), 1u);
    ResultAnimator* chosen = rig.Shown().front();
    EXPECT_EQ(rig.sounds, std::vector<GameEnums::Sounds>{chosen->sound()});
    // The trigger is still pending here because no frame has run; the next frame consumes it and
    // enters "Celebrate".
    EXPECT_TRUE(chosen->animator()->IsTriggerSet(ResultAnimator::DefaultTriggerName));

    auto* title = chosen->GetTransform()->Find("Title");
    ASSERT_NE(title, nullptr);
    // Showing a variant does not start its confetti. A clip event does that later, so it must
    // still be idle here.
    EXPECT_FALSE(chosen->confettiParticles()->isPlaying());
    rig.harness.RunFrames(1);
    EXPECT_EQ(chosen->animator()->currentState(), "Celebrate");
    EXPECT_NEAR(title->localScale().x, 0.0f, 1e-5f);
    rig.harness.RunFrames(4); // 0.2 s: past the confetti's clip event
    EXPECT_TRUE(chosen->confettiParticles()->isPlaying());
    EXPECT_GT(chosen->confettiParticles()->particleCount(), 0);
    rig.harness.RunFrames(10); // 0.7 s: the title is in
    EXPECT_NEAR(title->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(title->GetComponent<engine::SpriteRenderer>()->color().a, 1.0f, 1e-4f);
    EXPECT_NEAR(title->localEulerAngles().z, 0.0f, 1e-2f);
    EXPECT_EQ(rig.Shown().size(), 1u);
}

TEST(ResultManager, EachVariantComesUpAboutEquallyAndOnlyItsOwnSoundPlays) {
    CelebrationRig rig;
    const std::map<std::string, GameEnums::Sounds> soundOf = {
        {"StarBurst", GameEnums::Sounds::ThumbsUp},
        {"ConfettiRain", GameEnums::Sounds::Applause},
        {"SparkleRing", GameEnums::Sounds::PremiumSuccess}};
    std::map<std::string, int> shown;
    constexpr int Plays = 600;
    // Plays follow each other without frames, so each one must itself hide the variant left by the
    // previous one. With 600 plays, each variant is expected 200 times and may land between 140
    // and 260. The standard deviation is about 11.5, so a fair draw stays well inside.
    for (int i = 0; i < Plays; ++i) {
        rig.sounds.clear();
        rig.manager->Play();
        const auto visible = rig.Shown();
        ASSERT_EQ(visible.size(), 1u) << "play " << i;
        const std::string name = visible.front()->GetGameObject()->name();
        ASSERT_EQ(rig.sounds, std::vector<GameEnums::Sounds>{soundOf.at(name)});
        ++shown[name];
    }
    ASSERT_EQ(shown.size(), 3u);
    for (const auto& [name, count] : shown) {
        EXPECT_NEAR(count, Plays / 3, 60) << name;
    }
}

TEST(ResultManager, GreenModeAtWakingMeansNoCelebrationForTheWholeScreen) {
    CelebrationRig rig(true);
    EXPECT_FALSE(rig.manager->isListening());
    // Turning green mode off now must not bring the celebration back: the choice was made on
    // waking, and the manager did not subscribe.
    RuntimeGameConfig::Instance().Settings().SetGreenMode(false);
    rig.bus->Fire<PlayResultSignal>();
    rig.harness.RunFrames(20);
    EXPECT_FALSE(rig.ManagerShown());
    EXPECT_TRUE(rig.Shown().empty());
    EXPECT_TRUE(rig.sounds.empty());
}

TEST(ResultManager, NoVariantsDoesNothingAndAnEmptySlotStopsAfterShowingItself) {
    {
        // With no slots at all, the manager returns before showing itself, unlike the empty-slot
        // case below.
        CelebrationRig rig(false, HandMade({}));
        rig.bus->Fire<PlayResultSignal>();
        EXPECT_FALSE(rig.ManagerShown());
        EXPECT_TRUE(rig.sounds.empty());
    }
    {
        CelebrationRig rig(false, HandMade({true, false}));
        // Find a draw that lands on the empty slot, with a twin generator.
        uint32_t seed = 1;
        // Range(0, 2) gives 0 or 1, and slot 1 is the empty one. This relies on the manager's
        // first draw after reseeding using the same range; an extra draw before it would make the
        // seed point elsewhere.
        while (engine::Random(seed).Range(0, 2) != 1) {
            ++seed;
        }
        rig.random.InitState(seed);
        ResultAnimator* filled = rig.Variants()[0];
        // Hand-made variants start active and nothing has hidden this one yet. That gives the
        // later check its meaning: a manager that hid the variants before testing the drawn slot
        // would fail it.
        ASSERT_TRUE(filled->GetGameObject()->activeSelf());
        rig.bus->Fire<PlayResultSignal>();
        EXPECT_TRUE(rig.ManagerShown()) << "it shows itself before it draws";
        EXPECT_TRUE(filled->GetGameObject()->activeSelf()) << "the other variants are left as they were";
        EXPECT_TRUE(rig.sounds.empty());

        // A variant destroyed since counts as an empty slot too.
        engine::Object::DestroyImmediate(filled->GetGameObject());
        // Both slots are now without a variant, so whichever one is drawn, the play must stay
        // silent.
        for (int i = 0; i < 20; ++i) {
            rig.manager->Play();
        }
        EXPECT_TRUE(rig.sounds.empty());
    }
}

TEST(ResultManager, ACelebrationBeforeTheFirstFrameIsNotSwitchedOffByStart) {
    // There is no rig here to set this, and a manager woken in green mode would behave
    // differently.
    RuntimeGameConfig::Instance().Settings().SetGreenMode(false);
    engine::testing::EngineHarness harness(0.05f);
    engine::Random random(3);
    ResultManager* manager = BuildCelebration(nullptr);
    manager->SetRandom(random);
    std::vector<GameEnums::Sounds> sounds;
    manager->SetSoundPlayer([&](GameEnums::Sounds s) { sounds.push_back(s); });
    // Called before any frame, hence before Start. Start normally hides the manager, but it has to
    // leave a celebration already under way alone.
    manager->Play();
    // Enough frames for Start to run after the celebration has begun.
    harness.RunFrames(2);
    EXPECT_TRUE(manager->GetGameObject()->activeSelf());
    EXPECT_EQ(sounds.size(), 1u);
}

TEST(ResultAnimator, PlayAndPlayParticlesDoNothingWithoutTheirParts) {
    engine::testing::EngineHarness harness;
    auto* object = engine::GameObject::Create("Variant");
    auto* variant = object->AddComponent<ResultAnimator>();
    // Neither an animator nor particles are set yet, so both calls must return quietly instead of
    // using a null pointer.
    variant->Play();
    variant->PlayParticles();
    auto* animator = object->AddComponent<engine::Animator>();
    auto* particles = engine::GameObject::Create("Confetti", object->GetTransform())
                          ->AddComponent<engine::ParticleSystem>();
    variant->Configure(animator, particles, GameEnums::Sounds::Applause);
    // The configured name replaces the default one, so "go" is set and "trigger" stays clear.
    variant->SetTriggerName("go");
    variant->Play();
    EXPECT_TRUE(animator->IsTriggerSet("go"));
    EXPECT_FALSE(animator->IsTriggerSet("trigger"));
    variant->PlayParticles();
    EXPECT_TRUE(particles->isPlaying());
}

TEST(ResultManager, OnlyTheChosenVariantIsDrawnAndItsTitleEndsOpaqueAtItsPlace) {
    // A new rig for each variant keeps one variant's leftovers out of the next one's picture.
    for (int wanted = 0; wanted < 3; ++wanted) {
        SCOPED_TRACE(wanted);
        CelebrationRig rig;
        auto target = engine::Object::Create<engine::RenderTexture>(180, 320);
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5.0f);
        camera->SetTargetTexture(target);
        camera->SetBackgroundColor(engine::Color::Black());
        // The first frame is drawn before the signal, to show that variants waiting for their turn
        // leave the black background untouched.
        camera->Render();
        for (int i = 0; i < 180 * 320; ++i) {
            const engine::Color32 p = target->PixelData()[i];
            ASSERT_EQ(p.r + p.g + p.b, 0) << "nothing is drawn before the completion";
        }

        uint32_t seed = 1;
        // Searches for a seed whose first Range(0, 3) draw is the wanted slot; the manager makes
        // the same draw once its generator is reseeded. The assertion on the chosen variant below
        // confirms that the two agree.
        while (engine::Random(seed).Range(0, 3) != wanted) {
            ++seed;
        }
        rig.random.InitState(seed);
        rig.bus->Fire<PlayResultSignal>();
        // 15 frames of 0.05 s make 0.75 s, just past the point where the title has reached full
        // size and opacity.
        rig.harness.RunFrames(15);
        ASSERT_EQ(rig.Shown().size(), 1u);
        ResultAnimator* chosen = rig.Shown().front();
        ASSERT_EQ(chosen, rig.Variants()[static_cast<size_t>(wanted)]);
        // CELEBRATION_PNG=<folder> saves each variant's frame with its confetti, to look at.
        camera->Render();
        // With the variable unset, no file is written and the test goes on as usual.
        if (const char* folder = std::getenv("CELEBRATION_PNG")) {
            const auto png = engine::ImageCodec::EncodePng(
                180, 320, std::span<const engine::Color32>(target->PixelData(), 180 * 320), false);
            std::ofstream(std::string(folder) + "/" + chosen->GetGameObject()->name() + ".png",
                          std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
        // Confetti off, so the title alone is sampled: its centre shows the body colour of its own art
        // (star gold, heart red, ring blue), fully opaque, over whatever else could be there.
        chosen->confettiParticles()->Stop();
        // Drawn again because the target still holds the frame with confetti.
        camera->Render();
        auto* title = chosen->GetTransform()->Find("Title")->GetComponent<engine::SpriteRenderer>();
        const engine::Vector3 at = camera->WorldToScreenPoint(title->GetTransform()->position());
        // Pixels are stored row by row, 180 to a row, so screen point (90, 160) is element 160 *
        // 180 + 90 = 28890. The casts drop the fraction to pick the pixel containing the point.
        const engine::Color32 centre =
            target->PixelData()[static_cast<size_t>(at.y) * 180 + static_cast<size_t>(at.x)];
        // The expected colour is read from the title's own texture, so the check holds for each
        // variant without a table of colours.
        const engine::Color32 body = title->sprite()->texture()->GetPixel32(64, 64);
        // A partly transparent title would mix with the black background and come out darker; a
        // difference of 3 leaves room for rounding.
        EXPECT_NEAR(centre.r, body.r, 3);
        EXPECT_NEAR(centre.g, body.g, 3);
        EXPECT_NEAR(centre.b, body.b, 3);
        // Guards the comparison itself: if the sampled art were black, an undrawn title over the
        // black background would match it too.
        EXPECT_GT(body.r + body.g + body.b, 200);
    }
}
