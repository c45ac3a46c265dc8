/*
 * Plays clips through an AudioSource and reads the result from the shared mixer, which Pull
 * renders by hand. One object carries both the listener and the source, so deactivating or
 * destroying it takes away both at once. Pull also moves playback forward, so a check depends on
 * how many frames were pulled before it.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;

// Mono at the mixer's default rate, so one output frame uses one sample and the levels can be
// compared exactly.
std::shared_ptr<AudioClip> Constant(float value, int frames) {
    auto clip = AudioClip::Create("constant", frames, 1, AudioMixer::DefaultSampleRate);
    clip->SetData(std::vector<float>(static_cast<std::size_t>(frames), value), 0);
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        object = engine::GameObject::Create("Audio");
        object->AddComponent<engine::AudioListener>();
        source = object->AddComponent<AudioSource>();
    }

    // The left channel of the next `frames` frames of the shared mixer.
    std::vector<float> Pull(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        AudioMixer::Shared().Render(out.data(), frames);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) {
            left.push_back(out[i * 2]);
        }
        return left;
    }

    engine::testing::EngineHarness harness;
    engine::GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysItsClipWithOneShotsOverIt) {
    source->SetClip(Constant(0.25f, 4));
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // The source's volume applies to the one-shot too: 0.25 * 0.5 + 0.5 * 0.5 = 0.375.
    source->PlayOneShot(Constant(0.5f, 2));
    EXPECT_EQ(Pull(2), (std::vector<float>{0.375f, 0.375f}));
    EXPECT_NEAR(source->time(), 2.0f / AudioMixer::DefaultSampleRate, 1e-7);

    source->SetVolume(1.0f);
    // Two of the four clip frames are left, followed by one silent frame.
    EXPECT_EQ(Pull(3), (std::vector<float>{0.25f, 0.25f, 0.0f}))
        << "the one-shot ended; the volume reached the clip";
    EXPECT_FALSE(source->isPlaying()) << "the clip played to its end";
    EXPECT_EQ(AudioMixer::Shared().voiceCount(), 0);
}

TEST_F(AudioSourceTest, LoopPauseStopAndMute) {
    source->SetClip(Constant(0.5f, 2));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Constant(0.25f, 100));
    Pull(5);
    EXPECT_TRUE(source->isPlaying());

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Pull(1), (std::vector<float>{0.0f})) << "pause holds the one-shots too";
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->SetMute(true);
    EXPECT_EQ(Pull(1), (std::vector<float>{0.0f}));
    source->SetMute(false);
    // The looped clip and the one-shot together at full volume: 0.5 + 0.25.
    EXPECT_EQ(Pull(1), (std::vector<float>{0.75f}));

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioMixer::Shared().voiceCount(), 0) << "Stop ends the one-shots as well";
}

TEST_F(AudioSourceTest, DeactivationStopsAndPlayOnAwakeRestarts) {
    source->SetClip(Constant(0.5f, 1000));
    // Acts when the object becomes active again, which is what restarts the clip further down.
    source->SetPlayOnAwake(true);
    source->Play();
    source->PlayOneShot(Constant(0.25f, 1000));
    object->SetActive(false);
    EXPECT_EQ(AudioMixer::Shared().voiceCount(), 0);

    engine::testing::LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not active"));
    EXPECT_EQ(Pull(1), (std::vector<float>{0.0f})) << "the listener went with the object";

    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // 0.5 alone: the clip starts again, but the one-shot that was cut off does not come back, or
    // this would be 0.75.
    EXPECT_EQ(Pull(1), (std::vector<float>{0.5f}));

    source->SetClip(Constant(0.1f, 10));
    EXPECT_FALSE(source->isPlaying()) << "a new clip stops the old one";
    // Both object and source dangle from here on, so what follows may ask the mixer but not them.
    engine::Object::DestroyImmediate(object);
    EXPECT_EQ(AudioMixer::Shared().listenerCount(), 0);
}

TEST_F(AudioSourceTest, MissingClipsAreWarnings) {
    engine::testing::LogCapture log;
    source->Play();
    source->PlayOneShot(nullptr);
    auto clip = Constant(0.5f, 10);
    // The shared_ptr still points to the clip, but its samples are gone, so PlayOneShot treats it
    // like a missing one. That makes three warnings: no clip set, a null clip and a destroyed
    // clip.
    engine::Object::DestroyImmediate(clip.get());
    source->PlayOneShot(clip);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
    EXPECT_EQ(AudioMixer::Shared().voiceCount(), 0);
}

} // namespace
