/*
 * Synthesizes the packaged tracks and judges the samples themselves: length, peak, level over
 * time, faded ends and exact repeatability.
 */
#include "tools/musicsynth/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

// Level in dB of full scale over a window of the left channel.
double WindowRms(const musicsynth::Pcm& pcm, double from, double seconds) {
    // Positions are frames of two interleaved samples, hence size() / 2 and 2 * i. The result is
    // linear: a steady 0.5 gives 0.5, and a window past the end gives 0.
    const std::size_t a = static_cast<std::size_t>(from * pcm.sampleRate);
    const std::size_t b =
        std::min(pcm.samples.size() / 2, static_cast<std::size_t>((from + seconds) * pcm.sampleRate));
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) {
        sum += pcm.samples[2 * i] * pcm.samples[2 * i];
    }
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

TEST(MusicSynthTest, EveryPackagedTrackIsAFullLengthUnclippedPieceThatKeepsPlaying) {
    const auto& tracks = musicsynth::PackagedTracks();
    ASSERT_GE(tracks.size(), 3u);
    std::set<std::string> keys;
    for (const musicsynth::TrackSpec& track : tracks) {
        keys.insert(track.key);
        const musicsynth::Pcm pcm = musicsynth::Synthesize(track, 22050);
        EXPECT_GE(pcm.seconds(), 30.0) << track.key;
        EXPECT_LE(pcm.seconds(), 60.0) << track.key;
        float peak = 0.0f;
        for (float s : pcm.samples) {
            // Needed before the peak, since std::max(peak, NaN) keeps peak and would hide the bad
            // sample.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LT(peak, 0.95f) << track.key;
        EXPECT_GT(peak, 0.5f) << track.key;
        // Sound throughout, no gap of silence in the body; the ends fade.
        for (double t = 1.0; t + 3.0 < pcm.seconds(); t += 2.0) {
            // The windows adjoin: a 30 second track is measured from 1 to 27 seconds, clear of the
            // fades.
            EXPECT_GT(WindowRms(pcm, t, 2.0), 0.02) << track.key << " at " << t;
        }
        EXPECT_LT(WindowRms(pcm, pcm.seconds() - 0.05, 0.05), 0.01) << track.key;
        EXPECT_LT(std::abs(pcm.samples[0]), 0.01f) << track.key;
    }
    // The set folds duplicates, so equal sizes mean unique keys.
    EXPECT_EQ(keys.size(), tracks.size());
}

TEST(MusicSynthTest, TheSameTrackMakesTheSameSamples) {
    const musicsynth::TrackSpec& track = musicsynth::PackagedTracks().front();
    // Compared without tolerance, so any state carried from one call into the next would show.
    EXPECT_EQ(musicsynth::Synthesize(track, 8000).samples, musicsynth::Synthesize(track, 8000).samples);
    const std::vector<std::uint8_t> cover = musicsynth::Cover(track, 32);
    EXPECT_EQ(cover.size(), 32u * 32u * 3u);
}

} // namespace
