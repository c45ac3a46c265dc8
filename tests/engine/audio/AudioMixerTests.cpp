/*
 * Renders the AudioMixer by hand into small buffers and compares the samples, with no audio device
 * involved. Voices are started from short clips, and a Render call moves the running ones on by
 * the frames it produces, so the order of the render calls decides which samples a check sees. The
 * fixture registers a listener first, because without one the output is silent.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using engine::AudioMixer;
using engine::AudioPcm;

std::shared_ptr<const AudioPcm> Mono(std::vector<float> samples, int frequency = 48000) {
    auto pcm = std::make_shared<AudioPcm>();
    // Read before the move below, which leaves the parameter without its samples.
    pcm->frames = static_cast<int>(samples.size());
    pcm->samples = std::move(samples);
    pcm->channels = 1;
    pcm->frequency = frequency;
    return pcm;
}

// Left channel of a stereo render.
std::vector<float> RenderLeft(AudioMixer& mixer, int frames) {
    // Filled with 99 so that a Render that adds to the buffer, or leaves silent frames unwritten,
    // shows up in the result.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    mixer.Render(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(out[i * 2], out[i * 2 + 1]) << "a mono voice reaches both channels";
        left.push_back(out[i * 2]);
    }
    return left;
}

class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixerTest() { mixer.AddListener(); }
    AudioMixer mixer{48000, 2};
};

TEST_F(AudioMixerTest, SumsVoicesWithTheirVolumesAndClips) {
    mixer.Start(Mono(std::vector<float>(4, 0.25f)), {.volume = 1.0f, .loop = true});
    // 0.25 * 1 + 0.5 * 0.5 = 0.5. Both voices loop, so the four-sample clips do not run out in the
    // later renders.
    const auto half = mixer.Start(Mono(std::vector<float>(4, 0.5f)), {.volume = 0.5f, .loop = true});
    EXPECT_EQ(RenderLeft(mixer, 2), (std::vector<float>{0.5f, 0.5f}));

    mixer.SetVolume(half, 0.0f);
    EXPECT_EQ(RenderLeft(mixer, 1), (std::vector<float>{0.25f}));

    mixer.SetMasterVolume(0.5f);
    EXPECT_EQ(RenderLeft(mixer, 1), (std::vector<float>{0.125f}));

    mixer.SetMasterVolume(1.0f);
    // The sum would be 0.25 + 4 * 0.9 = 3.85; the voice at volume 0 adds nothing.
    for (int i = 0; i < 4; ++i) {
        mixer.Start(Mono(std::vector<float>(4, 0.9f)), {.loop = true});
    }
    EXPECT_EQ(RenderLeft(mixer, 1), (std::vector<float>{1.0f})) << "the sum is clipped";
}

TEST_F(AudioMixerTest, OneShotEndsAndLoopWraps) {
    const auto once = mixer.Start(Mono({0.1f, 0.2f, 0.3f}), {});
    EXPECT_EQ(RenderLeft(mixer, 5), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.0f, 0.0f}));
    EXPECT_FALSE(mixer.IsActive(once));
    EXPECT_EQ(mixer.voiceCount(), 0);
    EXPECT_FALSE(mixer.Position(once));

    const auto looped = mixer.Start(Mono({0.1f, 0.2f, 0.3f}), {.loop = true});
    EXPECT_EQ(RenderLeft(mixer, 7), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));
    EXPECT_TRUE(mixer.IsActive(looped));
    // Seven frames are two rounds of three plus one, so the position is one frame in, given in
    // seconds.
    EXPECT_DOUBLE_EQ(*mixer.Position(looped), 1.0 / 48000);

    mixer.SetLoop(looped, false);
    RenderLeft(mixer, 3);
    EXPECT_FALSE(mixer.IsActive(looped)) << "a loop switched off ends at the clip's end";
}

TEST_F(AudioMixerTest, ResamplesToTheOutputRateAndAppliesPitch) {
    mixer.Start(Mono({0.0f, 0.5f, 1.0f}, 24000), {});
    // At half the output rate the voice moves 0.5 samples per frame and blends neighbours. The
    // last frame is at 2.5, halfway between 1.0 and the silence after the clip, which gives 0.5.
    const auto slow = RenderLeft(mixer, 6);
    const std::vector<float> expected{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.5f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(slow[i], expected[i], 1e-6) << i;
    }
    EXPECT_EQ(mixer.voiceCount(), 0);

    mixer.Start(Mono({0.1f, 0.2f, 0.3f, 0.4f}), {.pitch = 2.0f});
    // Pitch 2 moves two samples per frame: 0.1, 0.3, then the end.
    EXPECT_EQ(RenderLeft(mixer, 3), (std::vector<float>{0.1f, 0.3f, 0.0f}));
}

TEST_F(AudioMixerTest, SilentWithoutListenerFrozenWhilePaused) {
    const auto voice = mixer.Start(Mono({0.1f, 0.2f, 0.3f, 0.4f}), {});
    mixer.RemoveListener();
    EXPECT_EQ(RenderLeft(mixer, 1), (std::vector<float>{0.0f}));
    mixer.AddListener();
    EXPECT_EQ(RenderLeft(mixer, 1), (std::vector<float>{0.2f})) << "the voice went on without a listener";

    mixer.SetPaused(true);
    EXPECT_EQ(RenderLeft(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
    mixer.SetPaused(false);
    // This pauses one voice where the call above paused the whole mixer; in neither case is a
    // sample consumed, so 0.3 comes next.
    mixer.SetPaused(voice, true);
    EXPECT_EQ(RenderLeft(mixer, 1), (std::vector<float>{0.0f}));
    mixer.SetPaused(voice, false);
    EXPECT_EQ(RenderLeft(mixer, 1), (std::vector<float>{0.3f})) << "pauses hold the voice where it was";
}

TEST_F(AudioMixerTest, StereoVoicesKeepTheirSidesAndBadInputIsHarmless) {
    auto stereo = std::make_shared<AudioPcm>();
    stereo->samples = {0.1f, -0.1f, 0.2f, -0.2f};
    stereo->frames = 2;
    stereo->channels = 2;
    stereo->frequency = 48000;
    mixer.Start(stereo, {});
    std::vector<float> out(4);
    mixer.Render(out.data(), 2);
    EXPECT_EQ(out, (std::vector<float>{0.1f, -0.1f, 0.2f, -0.2f}));

    // Voice id 0 means that nothing was started; a null clip and one without frames both give it.
    EXPECT_EQ(mixer.Start(nullptr, {}), 0u);
    EXPECT_EQ(mixer.Start(Mono({}), {}), 0u);
    mixer.Stop(12345);
    mixer.Render(nullptr, 10);
    // A NaN would spread through the whole sum, since adding to NaN gives NaN, so it must not get
    // into the mix.
    const auto odd = mixer.Start(Mono({0.5f}), {.volume = std::numeric_limits<float>::quiet_NaN()});
    EXPECT_EQ(RenderLeft(mixer, 1), (std::vector<float>{0.0f})) << "a NaN volume is silence";
    EXPECT_FALSE(mixer.IsActive(odd));
}

} // namespace

namespace {

TEST_F(AudioMixerTest, TheMeterCountsOnlyFramesThatWereHeard) {
    mixer.Start(Mono({0.5f, 0.5f, 0.0f, 0.5f}), {});
    RenderLeft(mixer, 10);
    EXPECT_EQ(mixer.renderedFrames(), 10u);
    EXPECT_EQ(mixer.audibleFrames(), 3u); // the silent sample and the frames after the end are not
    mixer.RemoveListener();
    mixer.Start(Mono({0.5f, 0.5f}), {});
    RenderLeft(mixer, 4); // no listener: nothing is heard
    EXPECT_EQ(mixer.audibleFrames(), 3u);
    mixer.Reset();
    EXPECT_EQ(mixer.renderedFrames(), 0u);
}

} // namespace
