#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The game's own background music, synthesised: each track is a chord progression played by a soft pad,
// a bass line, an arpeggio and a melody made of phrases over the chords (repeated and varied), every
// note shaped by an envelope, all through a small room reverb. Deterministic: a track's seed makes the
// same samples on every machine.
namespace musicsynth {

enum class Voice { Pluck, Bell, Piano };

struct TrackSpec {
    std::string key;   // catalogue key and file stem
    std::string title; // shown in the music menu
    int rootMidi = 60; // the key's tonic
    bool minor = false;
    std::vector<int> progression; // scale degrees (0-based) of the chords, one per bar
    float bpm = 90.0f;
    int bars = 16;
    Voice lead = Voice::Pluck;
    std::uint32_t seed = 1;
    // The cover: two colours of a soft gradient with rings.
    std::uint32_t coverTop = 0xffffff;
    std::uint32_t coverBottom = 0x000000;
};

struct Pcm {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<float> samples; // interleaved
    double seconds() const {
        return samples.empty() ? 0.0 : static_cast<double>(samples.size()) / channels / sampleRate;
    }
};

// The catalogue of packaged tracks.
const std::vector<TrackSpec>& PackagedTracks();

Pcm Synthesize(const TrackSpec& spec, int sampleRate = 44100);

// A square RGB24 cover, rows bottom-up.
std::vector<std::uint8_t> Cover(const TrackSpec& spec, int size);

} // namespace musicsynth
