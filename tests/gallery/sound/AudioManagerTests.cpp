/*
 * Checks the sound service across scene loads: one-shot sounds with their guard time, the single
 * music track, and the signals that announce it. Opening a scene builds a container with the
 * configuration, the settings store and the audio installer, and the tests then resolve the
 * manager from that container. One-shots go through static calls that find the running instance,
 * while music goes through the manager and its one audio source. Results are read from the shared
 * mixer's voice count, the source's clip and playing state, and the collected signals. The manager
 * and the settings are process-wide, so the fixture resets both before and after each test.
 */
#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineHarness.h"
#include "gallery/sound/AudioInstaller.h"
#include "gallery/sound/AudioManager.h"
#include "gallery/sound/AudioSignals.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Sounds = GameEnums::Sounds;

// Makes a mono clip at 1000 samples a second, so 0.3 seconds becomes 300 samples. The test needs
// only the length and the pointer identity; no sample data is written.
std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name, float seconds) {
    constexpr int rate = 1000;
    return engine::AudioClip::Create(name, static_cast<int>(seconds * rate), 1, rate);
}

// Goes through every scene the manager lists, so a duplicate service object would be found
// whichever of them holds it.
int CountRootsNamed(const std::string& name) {
    int count = 0;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) {
            count += root->name() == name ? 1 : 0;
        }
    }
    return count;
}

// Scenes "A" and "B", each installing the configuration, the model store and the sound service. The
// frame delta is 0.1 s, so one frame is one step of the guard-time cases.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        RuntimeGameConfig::Instance().ResetForTests();
        AudioManager::ResetForTests();
        // Two of the three table cases are set up here: Button names a resource registered below,
        // ColoringRight names one that is not registered. ColoringWrong gets no entry, which is
        // the third case.
        config->Sounds.Set(Sounds::Button, "Sounds/Button");
        config->Sounds.Set(Sounds::ColoringRight, "Sounds/ColoringRight");
        engine::Resources::RegisterAsset("Sounds/Button", [this] { return click; });
        for (const char* scene : {"A", "B"}) {
            engine::SceneManager::RegisterScene(scene, [this](engine::Scene&) { Build(); });
        }
    }
    ~AudioManagerTest() override {
        AudioManager::ResetForTests();
        RuntimeGameConfig::Instance().ResetForTests();
    }

    // Runs on each scene load and makes a fresh container with its own signal bus, but binds the
    // same configuration and store objects, so settings changed by a test hold in both scenes.
    void Build() {
        engine::SceneContext::Create([this](engine::SceneContext& context) {
            context.AddInstaller([this](engine::Container& container) {
                container.BindSignalBus();
                container.Bind<GameConfig>().FromInstance(config).AsSingle();
                container.Bind<RuntimeGameConfig>().FromInstance(&RuntimeGameConfig::Instance()).AsSingle();
                // Overwritten by each build, so it refers to the container of the scene opened
                // last. Anything resolved earlier from another scene's container should not be
                // expected to follow.
                container_ = &container;
            });
            context.AddInstaller<AudioInstaller>();
        });
    }

    // Loading is asynchronous, so two frames are run before resolving; that also moves the clock
    // on by 0.2 s. Returns null if no scene has been built by then.
    AudioManager* Open(const std::string& scene) {
        engine::SceneManager::LoadSceneAsync(scene);
        harness.RunFrames(2);
        return container_ ? container_->Resolve<AudioManager>() : nullptr;
    }

    SettingsModel& settings() { return RuntimeGameConfig::Instance().Settings(); }
    static int voices() { return engine::AudioMixer::Shared().voiceCount(); }

    engine::testing::EngineHarness harness{0.1f};
    std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
    std::shared_ptr<engine::AudioClip> click = MakeClip("click", 0.3f);
    engine::Container* container_ = nullptr;
};

TEST_F(AudioManagerTest, TemplateInstanceIsTheRunServiceAndSurvivesSceneLoads) {
    AudioManager* first = Open("A");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_NE(first->audioListener(), nullptr);
    EXPECT_NE(first->audioSource(), nullptr);

    // The second scene runs the same installer again. It has to pick up the running manager
    // instead of adding another, hence the same pointer and a single root object with the prefab's
    // name.
    AudioManager* second = Open("B");
    EXPECT_EQ(second, first);
    EXPECT_EQ(CountRootsNamed(AudioManager::PrefabName), 1);
}

TEST_F(AudioManagerTest, StaticPlayWithoutInstanceDoesNothing) {
    // No scene is opened, so there is no instance, and the static calls must cope with that
    // themselves.
    AudioManager::PlayOneShot(Sounds::Button);
    AudioManager::Pause();
    AudioManager::UnPause();
    EXPECT_EQ(voices(), 0);
}

TEST_F(AudioManagerTest, PressDuringTheClipIsSilentAndAfterItPlaysAgain) {
    ASSERT_NE(Open("A"), nullptr);
    AudioManager::PlayOneShot(Sounds::Button);
    EXPECT_EQ(voices(), 1);
    harness.RunFrames(1); // 0.1 s later, the 0.3 s click still plays
    AudioManager::PlayOneShot(Sounds::Button);
    EXPECT_EQ(voices(), 1);
    harness.RunFrames(3); // 0.4 s after the first press
    AudioManager::PlayOneShot(Sounds::Button);
    // The count is 2 although the first click's 0.3 s are over, so finished one-shots still count
    // here. A rise in the number therefore means that a new voice was started.
    EXPECT_EQ(voices(), 2);
}

TEST_F(AudioManagerTest, DifferentSoundsNeverBlockEachOther) {
    ASSERT_NE(Open("A"), nullptr);
    AudioManager::PlayOneShot(Sounds::Button);
    // Both calls fall in the same frame, so the second can only be heard if the guard time is kept
    // per sound.
    AudioManager::PlayOneShot(Sounds::ColoringRight);
    EXPECT_EQ(voices(), 2);
}

TEST_F(AudioManagerTest, SoundsOffIsSilentButStillTakesTheGuardTime) {
    ASSERT_NE(Open("A"), nullptr);
    settings().Sounds = false;
    AudioManager::PlayOneShot(Sounds::Button);
    EXPECT_EQ(voices(), 0);

    settings().Sounds = true;
    // No time has passed since the silent press, so the click's 0.3 s are still held. After four
    // frames, 0.4 s, the next press is heard.
    AudioManager::PlayOneShot(Sounds::Button);
    EXPECT_EQ(voices(), 0) << "the silent press still holds the click";
    harness.RunFrames(4);
    AudioManager::PlayOneShot(Sounds::Button);
    EXPECT_EQ(voices(), 1);
}

TEST_F(AudioManagerTest, SoundTableDecidesWhatPlays) {
    AudioManager* manager = Open("A");
    ASSERT_NE(manager, nullptr);
    // Configured resource: that clip.
    EXPECT_EQ(manager->ClipFor(Sounds::Button), click);
    // Entry naming no resource: the built-in clip, the same one each time.
    auto chime = manager->ClipFor(Sounds::ColoringRight);
    ASSERT_NE(chime, nullptr);
    EXPECT_EQ(manager->ClipFor(Sounds::ColoringRight), chime);
    // No entry: nothing.
    EXPECT_EQ(manager->ClipFor(Sounds::ColoringWrong), nullptr);
    AudioManager::PlayOneShot(Sounds::ColoringWrong);
    EXPECT_EQ(voices(), 0);
}

// Collects the music signals.
struct MusicSignals {
    // Both handlers capture this, so the object must stay where it was built. The vectors are
    // declared before the subscriptions, so they exist before a handler can run and are destroyed
    // after the subscriptions have ended.
    explicit MusicSignals(engine::SignalBus& bus)
        : play(bus.Subscribe<OnPlayAudioClipSignal>(
              [this](const OnPlayAudioClipSignal& s) { played.push_back(s.Clip); })),
          stop(bus.Subscribe<OnStopAudioClipSignal>(
              [this](const OnStopAudioClipSignal& s) { stopped.push_back(s.Clip); })) {}
    std::vector<std::shared_ptr<engine::AudioClip>> played, stopped;
    engine::SignalSubscription play, stop;
};

TEST_F(AudioManagerTest, MusicPlaysOneClipAtATimeAndAnnouncesIt) {
    AudioManager* manager = Open("A");
    ASSERT_NE(manager, nullptr);
    // The bus belongs to the scene's container, so the scene must be open before subscribing, and
    // subscribing must come before the first PlayAudio for its signal to be collected.
    MusicSignals signals(*container_->Resolve<engine::SignalBus>());
    auto first = MakeClip("first", 1.0f);
    auto second = MakeClip("second", 1.0f);

    manager->PlayAudio(first);
    manager->PlayAudio(second);
    EXPECT_EQ(manager->audioSource()->clip(), second);
    EXPECT_TRUE(manager->audioSource()->isPlaying());
    EXPECT_EQ(voices(), 1) << "the first track was stopped";
    EXPECT_EQ(signals.played, (std::vector{first, second}));

    // A null clip is ignored: the signal count stays at two.
    manager->PlayAudio(nullptr);
    EXPECT_EQ(signals.played.size(), 2u);
}

TEST_F(AudioManagerTest, MusicsOffPlaysNothingButStillAnnouncesTheTrack) {
    AudioManager* manager = Open("A");
    ASSERT_NE(manager, nullptr);
    MusicSignals signals(*container_->Resolve<engine::SignalBus>());
    settings().Musics = false;
    auto track = MakeClip("track", 1.0f);

    // With music off the source is not even given the clip, yet listeners still hear which track
    // was chosen.
    manager->PlayAudio(track);
    EXPECT_EQ(voices(), 0);
    EXPECT_EQ(manager->audioSource()->clip(), nullptr);
    EXPECT_EQ(signals.played, (std::vector{track}));
}

TEST_F(AudioManagerTest, StopAudioOfAClipStopsOnlyTheCurrentOne) {
    AudioManager* manager = Open("A");
    ASSERT_NE(manager, nullptr);
    MusicSignals signals(*container_->Resolve<engine::SignalBus>());
    auto track = MakeClip("track", 1.0f);
    auto other = MakeClip("other", 1.0f);

    // Before any track is played the source's clip is null as well, so a plain comparison of the
    // two would report a match.
    EXPECT_FALSE(manager->StopAudio(nullptr)) << "no clip is current: a null clip must not match";
    manager->PlayAudio(track);
    EXPECT_FALSE(manager->StopAudio(other));
    EXPECT_TRUE(manager->audioSource()->isPlaying());
    EXPECT_TRUE(signals.stopped.empty());

    EXPECT_TRUE(manager->StopAudio(track));
    EXPECT_FALSE(manager->audioSource()->isPlaying());
    // This differs from StopAudio without an argument, which also clears the clip, as the listener
    // test shows.
    EXPECT_EQ(manager->audioSource()->clip(), track) << "the clip stays set";
    EXPECT_EQ(signals.stopped, (std::vector{track}));
}

TEST_F(AudioManagerTest, PauseAndStopFollowTheListener) {
    AudioManager* manager = Open("A");
    ASSERT_NE(manager, nullptr);
    engine::AudioSource* source = manager->audioSource();
    auto track = MakeClip("track", 1.0f);
    manager->PlayAudio(track);

    AudioManager::Pause();
    EXPECT_FALSE(source->isPlaying());
    AudioManager::UnPause();
    EXPECT_TRUE(source->isPlaying());

    // From here the listener decides: with it disabled, both Pause and StopAudio return without
    // effect, and the track must still be playing when the listener comes back.
    manager->audioListener()->SetEnabled(false);
    AudioManager::Pause();
    manager->StopAudio();
    EXPECT_TRUE(source->isPlaying()) << "without an enabled listener nothing is changed";

    manager->audioListener()->SetEnabled(true);
    manager->StopAudio();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), nullptr);
}

TEST_F(AudioManagerTest, LeavingASceneStopsTheMusicAndTheServiceGoesOn) {
    AudioManager* manager = Open("A");
    ASSERT_NE(manager, nullptr);
    // Five seconds far outlast the 0.2 s that opening the next scene takes, so the track cannot
    // simply have run out.
    manager->PlayAudio(MakeClip("track", 5.0f));
    ASSERT_TRUE(manager->audioSource()->isPlaying());

    ASSERT_EQ(Open("B"), manager);
    EXPECT_EQ(manager->audioSource()->clip(), nullptr);
    AudioManager::PlayOneShot(Sounds::Button);
    // One voice means the click alone: the music's voice went away with the scene change.
    EXPECT_EQ(voices(), 1);
}

} // namespace
