/*
 * Synthesises the fallback clips sample by sample. Create looks up the recipe for a sound, sizes a
 * zeroed mono buffer from its length and lets Render add one note after another before the buffer
 * goes to the clip. Overlapping notes are summed and nothing clamps the result, so a recipe's
 * amplitudes have to keep the sum within -1 to 1. One noise generator runs through all notes of a
 * clip, so bursts differ from each other while the clip comes out the same each time.
 */
#include "gallery/sound/BuiltInSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace {

enum class Wave { Sine, Square, Triangle, Noise };

// One enveloped tone: a short linear attack, then an exponential decay over the rest of its length.
struct Note {
    // Start and duration are in seconds, from the beginning of the clip; what reaches past the
    // clip's length is cut off by Render.
    float start = 0.0f;
    float duration = 0.1f;
    float frequency = 440.0f;
    float amplitude = 0.3f;
    Wave wave = Wave::Sine;
    // Frequency at the end, for glides; 0 keeps the start frequency.
    float endFrequency = 0.0f;
};

struct Recipe {
    float length = 0.1f;
    std::vector<Note> notes;
};

// About 176 samples at 44.1 kHz. A note rises from zero over them, which avoids a click at its
// start.
constexpr float AttackSeconds = 0.004f;

Recipe RecipeFor(GameEnums::Sounds sound) {
    using S = GameEnums::Sounds;
    switch (sound) {
    case S::Button: // soft click
        // In order: start, duration, frequency, amplitude, wave, end frequency. The pitch falls
        // from 1800 to 900 Hz and is 1350 Hz halfway.
        return {0.06f, {{0.0f, 0.06f, 1800.0f, 0.25f, Wave::Sine, 900.0f}}};
    case S::SelectItem: // light pop
        return {0.1f, {{0.0f, 0.1f, 880.0f, 0.3f, Wave::Sine, 1320.0f}}};
    case S::SelectBuster: // two quick notes
        return {
            0.2f,
            {{0.0f, 0.09f, 660.0f, 0.28f, Wave::Triangle}, {0.08f, 0.12f, 990.0f, 0.28f, Wave::Triangle}}};
    case S::ColoringRight: // rising two-note chime
        return {0.3f, {{0.0f, 0.15f, 784.0f, 0.3f}, {0.1f, 0.2f, 1047.0f, 0.3f}}};
    case S::ColoringWrong: // low buzz
        return {0.25f, {{0.0f, 0.25f, 110.0f, 0.18f, Wave::Square, 98.0f}}};
    case S::OpenImage: // upward arpeggio
        return {0.35f,
                {{0.0f, 0.15f, 523.0f, 0.25f}, {0.1f, 0.15f, 659.0f, 0.25f}, {0.2f, 0.15f, 784.0f, 0.25f}}};
    case S::CompleteColoring: // short fanfare ending on a held chord
        // The last three notes start together at 0.45 and form the chord; their amplitudes add up
        // to 0.2 + 0.12 + 0.12 = 0.44.
        return {1.2f,
                {{0.0f, 0.16f, 523.0f, 0.2f, Wave::Triangle},
                 {0.15f, 0.16f, 659.0f, 0.2f, Wave::Triangle},
                 {0.3f, 0.16f, 784.0f, 0.2f, Wave::Triangle},
                 {0.45f, 0.75f, 1047.0f, 0.2f, Wave::Triangle},
                 {0.45f, 0.75f, 659.0f, 0.12f},
                 {0.45f, 0.75f, 784.0f, 0.12f}}};
    case S::PremiumSuccess: // sparkle
        return {0.6f,
                {{0.0f, 0.2f, 1047.0f, 0.2f},
                 {0.1f, 0.2f, 1319.0f, 0.2f},
                 {0.2f, 0.2f, 1568.0f, 0.2f},
                 {0.3f, 0.3f, 2093.0f, 0.2f}}};
    case S::Switcher: // tick
        return {0.05f, {{0.0f, 0.05f, 600.0f, 0.15f, Wave::Square}}};
    case S::ThumbsUp: // two bright notes
        return {0.4f, {{0.0f, 0.18f, 659.0f, 0.28f}, {0.15f, 0.25f, 880.0f, 0.28f}}};
    case S::Applause: // a run of noise bursts
    {
        Recipe recipe{1.5f, {}};
        for (int i = 0; i < 24; ++i) {
            // The i % 3 term makes the spacing uneven: 0, 0.068, 0.136, 0.165 and so on. The last
            // burst, i = 23, starts at 1.291 with amplitude 0.12 and ends at 1.371, inside the 1.5
            // seconds.
            const float start = 0.055f * static_cast<float>(i) + 0.013f * static_cast<float>(i % 3);
            recipe.notes.push_back({start, 0.08f, 0.0f, 0.35f - 0.01f * static_cast<float>(i), Wave::Noise});
        }
        return recipe;
    }
    }
    // A sound without a recipe gets the defaults, 0.1 seconds and no notes: a silent clip, not a
    // null one.
    return {};
}

// A fixed-seed generator, so every run makes the same applause.
struct Lcg {
    std::uint32_t state = 0x2545F491u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly. Dividing by 2^23 gives 0 to just under 2, and the
        // subtraction moves that to -1 up to just under 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

float Sample(Wave wave, double phase, Lcg& noise) {
    // The phase counts cycles, so just its fraction matters for the shape; Noise ignores it and
    // draws the next value.
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle));
    case Wave::Square:
        return cycle < 0.5 ? 1.0f : -1.0f;
    case Wave::Triangle:
        // Rises from -1 at 0 to 1 at 0.5 and falls back again; 0.25 and 0.75 both give 0.
        return static_cast<float>(cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle);
    case Wave::Noise:
        return noise.Next();
    }
    return 0.0f;
}

void Render(const Note& note, std::vector<float>& samples, Lcg& noise) {
    const int rate = BuiltInSounds::Frequency;
    const int first = static_cast<int>(note.start * static_cast<float>(rate));
    const int count = static_cast<int>(note.duration * static_cast<float>(rate));
    const float endFrequency = note.endFrequency > 0.0f ? note.endFrequency : note.frequency;
    double phase = 0.0;
    for (int i = 0; i < count && first + i < static_cast<int>(samples.size()); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Runs from 0 to just under 1. At 0.5 the envelope below is exp(-2.3) * 0.5, about 0.05.
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        const float attack = std::min(1.0f, t / AttackSeconds);
        // Decays to about 1% by the end of the note, so notes never end on a click.
        const float envelope = attack * std::exp(-4.6f * progress) * (1.0f - progress);
        samples[first + i] += note.amplitude * envelope * Sample(note.wave, phase, noise);
        // Adding up each sample's share of a cycle keeps the wave continuous while the frequency
        // glides; 440 Hz adds about 0.01 per sample.
        phase += (note.frequency + (endFrequency - note.frequency) * progress) / rate;
    }
}

std::string NameOf(GameEnums::Sounds sound) {
    for (const auto& entry : GameEnums::GetValues<GameEnums::Sounds>()) {
        if (entry.value == sound) {
            return std::string(entry.name);
        }
    }
    return std::to_string(static_cast<int>(sound));
}

} // namespace

std::shared_ptr<engine::AudioClip> BuiltInSounds::Create(GameEnums::Sounds sound) {
    const Recipe recipe = RecipeFor(sound);
    const int frames = static_cast<int>(recipe.length * static_cast<float>(Frequency));
    auto clip = engine::AudioClip::Create("BuiltIn/" + NameOf(sound), frames, 1, Frequency);
    if (!clip) {
        return nullptr;
    }
    std::vector<float> samples(static_cast<std::size_t>(frames), 0.0f);
    Lcg noise;
    for (const Note& note : recipe.notes) {
        Render(note, samples, noise);
    }
    clip->SetData(samples, 0);
    return clip;
}
