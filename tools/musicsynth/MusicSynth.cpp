/*
 * Turns a track description into stereo sound and a cover picture by arithmetic alone. Synthesize
 * first writes a score as three lists of timed notes (pads, basses, and arpeggio with melody),
 * then adds each note into a left and a right buffer, sends each buffer through its own reverb,
 * and scales and fades the result. Chords and melody are kept as scale degrees; Degree turns them
 * into semitones and MidiToHz into a pitch. The music's random choices come from one generator
 * seeded by the track, so the order of the draws is part of the result. Cover starts a generator
 * of its own.
 */
#include "tools/musicsynth/MusicSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace musicsynth {

namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

// MIDI note 69 is 440 Hz and 12 semitones double the pitch: 81 gives 880 Hz, 57 gives 220 Hz.
float MidiToHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

// A small deterministic generator (the tool must make the same files everywhere).
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : _state(seed * 2654435761u + 1u) {}
    std::uint32_t Next() {
        _state = _state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the lowest 8 are dropped
        // and 24 remain.
        return _state >> 8;
    }
    // hiExclusive must be greater than lo; if they were equal the remainder would be taken by
    // zero. Range(-2, 3) gives -2 to 2.
    int Range(int lo, int hiExclusive) {
        return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hiExclusive - lo));
    }
    float Unit() { return static_cast<float>(Next() & 0xffff) / 65535.0f; }

private:
    std::uint32_t _state;
};

const std::array<int, 7> Major{0, 2, 4, 5, 7, 9, 11};
const std::array<int, 7> Minor{0, 2, 3, 5, 7, 8, 10};

// The semitone of a scale degree (any integer, octaves included) above the tonic.
int Degree(const TrackSpec& spec, int degree) {
    const auto& scale = spec.minor ? Minor : Major;
    // Integer division truncates toward zero, so a negative degree is shifted by 6 first to round
    // down. Degree 9 in major is octave 1, step 2, so 12 + 4 = 16 semitones; degree -1 is octave
    // -1, step 6, so -12 + 11 = -1.
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    const int step = degree - octave * 7;
    return octave * 12 + scale[static_cast<std::size_t>(step)];
}

struct Note {
    double start;  // seconds
    double length; // seconds
    float midi;
    float velocity; // 0..1
    // Read only for the notes list; pads and basses have samplers of their own and ignore it.
    Voice voice;
};

// Attack, decay to a sustain level, release after the note's length.
float Envelope(double t, double length, float attack, float decay, float sustain, float release) {
    if (t < 0.0) {
        return 0.0f;
    }
    float level;
    if (t < attack) {
        level = static_cast<float>(t / attack);
    } else if (t < attack + decay) {
        level = 1.0f - (1.0f - sustain) * static_cast<float>((t - attack) / decay);
    } else {
        level = sustain;
    }
    // The release multiplies whatever level the curve has reached, so a note shorter than its
    // attack and decay still fades without a jump. A sustain level of 0.3 with a release of 0.3 s
    // is down to 0.15 after 0.15 s.
    if (t > length) {
        const double after = t - length;
        if (after > release) {
            return 0.0f;
        }
        level *= 1.0f - static_cast<float>(after / release);
    }
    return level;
}

// One sample of a voice at time t into the note.
float VoiceSample(Voice voice, double t, double length, float hz) {
    const float phase = TwoPi * hz * static_cast<float>(t);
    switch (voice) {
    case Voice::Pluck: {
        // Bright at the start, mellowing: upper partials decay faster.
        const float e = Envelope(t, length, 0.004f, 0.25f, 0.25f, 0.25f);
        const float d = static_cast<float>(std::exp(-t * 3.0));
        return e *
               (std::sin(phase) + 0.45f * d * std::sin(2.0f * phase) + 0.2f * d * d * std::sin(3.0f * phase));
    }
    case Voice::Bell: {
        // Two-operator FM with a slowly closing index: a soft mallet.
        const float e = Envelope(t, length, 0.003f, 0.6f, 0.0f, 0.4f);
        // The sustain level above is 0, so a bell is silent after about 0.6 s however long its
        // note is. The modulator runs at 3.5 times the pitch, not a whole multiple, which puts
        // overtones off the harmonic series.
        const float index = 1.8f * static_cast<float>(std::exp(-t * 4.0));
        return e * std::sin(phase + index * std::sin(3.5f * phase));
    }
    case Voice::Piano: {
        const float e = Envelope(t, length, 0.006f, 0.9f, 0.3f, 0.3f);
        const float index = 1.1f * static_cast<float>(std::exp(-t * 2.5));
        return e * (std::sin(phase + index * std::sin(phase)) + 0.15f * std::sin(2.0f * phase));
    }
    }
    return 0.0f;
}

float PadSample(double t, double length, float hz) {
    // Three slightly detuned sines per note, slow attack: a warm, still chord.
    const float e = Envelope(t, length, 0.6f, 0.4f, 0.8f, 0.9f);
    const float base = TwoPi * hz * static_cast<float>(t);
    // The third sine sits about an octave up. Dividing by 2.05, the sum of the weights 1, 0.8 and
    // 0.25, keeps the result within the envelope.
    return e * (std::sin(base) + std::sin(base * 1.003f) * 0.8f + std::sin(base * 0.997f * 2.0f) * 0.25f) /
           2.05f;
}

float BassSample(double t, double length, float hz) {
    const float e = Envelope(t, length, 0.01f, 0.3f, 0.6f, 0.15f);
    const float phase = TwoPi * hz * static_cast<float>(t);
    return e * (std::sin(phase) + 0.3f * std::sin(2.0f * phase));
}

// A Schroeder room: four combs into two all-passes, per channel with different lengths.
class Reverb {
public:
    explicit Reverb(int sampleRate, float spread) {
        const std::array<float, 4> combs{0.0297f, 0.0371f, 0.0411f, 0.0437f};
        const std::array<float, 2> passes{0.005f, 0.0017f};
        for (std::size_t i = 0; i < combs.size(); ++i) {
            // Line lengths are delays in samples: at 44100 Hz the first comb holds 1309 with a
            // spread of 1 and 1401 with 1.07. The sample rate must give even the shortest line one
            // sample or more, since Process takes a remainder by the line's size.
            _combs[i].assign(static_cast<std::size_t>(sampleRate * combs[i] * spread), 0.0f);
        }
        for (std::size_t i = 0; i < passes.size(); ++i) {
            _passes[i].assign(static_cast<std::size_t>(sampleRate * passes[i] * spread), 0.0f);
        }
    }
    float Process(float in) {
        float sum = 0.0f;
        for (std::size_t i = 0; i < _combs.size(); ++i) {
            std::vector<float>& line = _combs[i];
            // Each line is a ring: the slot holds what was stored one full line ago, so it is read
            // before it is overwritten. The feedback of 0.78 is below 1, so the echoes die away.
            float& slot = line[_combAt[i]];
            const float out = slot;
            slot = in + out * 0.78f;
            _combAt[i] = (_combAt[i] + 1) % line.size();
            sum += out;
        }
        float x = sum * 0.25f;
        for (std::size_t i = 0; i < _passes.size(); ++i) {
            std::vector<float>& line = _passes[i];
            float& slot = line[_passAt[i]];
            const float delayed = slot;
            // The same 0.7 is used with opposite signs, which lets all frequencies through at
            // equal strength and only smears them in time. The second pass takes the first one's
            // output.
            const float out = -0.7f * x + delayed;
            slot = x + 0.7f * out;
            _passAt[i] = (_passAt[i] + 1) % line.size();
            x = out;
        }
        return x;
    }

private:
    std::array<std::vector<float>, 4> _combs;
    std::array<std::size_t, 4> _combAt{};
    std::array<std::vector<float>, 2> _passes;
    std::array<std::size_t, 2> _passAt{};
};

// The melody of one phrase (two bars): chord tones on strong beats, passing tones between, a rhythm
// picked from a few patterns (in eighths of a bar).
std::vector<std::pair<int, int>> Phrase(const TrackSpec& spec, Lcg& random, int chordA, int chordB) {
    // Every pattern adds up to 16 eighths, two bars, and has a note starting at 8, so none is held
    // across the change from chordA to chordB. A new pattern has to keep both.
    static const std::vector<std::vector<int>> rhythms = {
        {2, 2, 2, 2, 4, 4}, {3, 1, 2, 2, 3, 1, 4}, {2, 1, 1, 4, 2, 2, 4},
        {4, 2, 2, 2, 2, 4}, {1, 1, 2, 4, 2, 2, 4},
    };
    (void)spec;
    const std::vector<int>& rhythm =
        rhythms[static_cast<std::size_t>(random.Range(0, static_cast<int>(rhythms.size())))];
    std::vector<std::pair<int, int>> notes; // (scale degree, eighths)
    int degree = chordA + 7 + 2 * random.Range(0, 3);
    int at = 0;
    for (int length : rhythm) {
        const int chord = at < 8 ? chordA : chordB;
        const bool strong = at % 4 == 0;
        if (strong) {
            // Nearest chord tone (root, third or fifth) to where the line is.
            int best = degree;
            int bestDistance = 99;
            for (int octave = 0; octave <= 2; ++octave) {
                for (int tone : {0, 2, 4}) {
                    const int candidate = chord + tone + 7 * octave;
                    const int distance = std::abs(candidate - degree);
                    // Strictly less, so a tie goes to the lower tone: over chord 0 from degree 8,
                    // the tones 7 and 9 are equally near and 7 wins.
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = candidate;
                    }
                }
            }
            degree = best;
        } else {
            degree += random.Range(-2, 3);
        }
        // Keeps the steps from wandering out of the melody's register; in major, degrees 5 to 16
        // are 9 to 28 semitones above the tonic.
        degree = std::clamp(degree, 5, 16);
        notes.emplace_back(degree, length);
        at += length;
    }
    return notes;
}

} // namespace

const std::vector<TrackSpec>& PackagedTracks() {
    // Built once, on the first call, and valid until the program ends. The values follow the order
    // of TrackSpec's fields, so a field added in the middle of that struct shifts them.
    static const std::vector<TrackSpec> tracks = {
        {"morning_meadow",
         "Morning Meadow",
         60,
         false,
         {0, 4, 5, 3},
         92.0f,
         16,
         Voice::Pluck,
         11,
         0xffd37a,
         0x5fae6e},
        {"evening_lanterns",
         "Evening Lanterns",
         57,
         true,
         {0, 5, 2, 6},
         78.0f,
         14,
         Voice::Piano,
         23,
         0xf2a65a,
         0x3b2d6b},
        {"paper_boats",
         "Paper Boats",
         65,
         false,
         {0, 5, 1, 4},
         104.0f,
         18,
         Voice::Bell,
         37,
         0x9ed8f0,
         0x2f6fb0},
    };
    return tracks;
}

// Needs a bpm above 0 and a progression that is not empty, since chordAt takes a remainder by its
// length.
Pcm Synthesize(const TrackSpec& spec, int sampleRate) {
    const double beat = 60.0 / spec.bpm;
    const double bar = 4.0 * beat;
    const double eighth = beat / 2.0;
    Lcg random(spec.seed);
    std::vector<Note> notes;
    std::vector<Note> pads;
    std::vector<Note> basses;

    const int chords = static_cast<int>(spec.progression.size());
    const auto chordAt = [&](int barIndex) {
        return spec.progression[static_cast<std::size_t>(barIndex % chords)];
    };

    // Pads and bass under every bar; the last bar's chord is the tonic, held.
    for (int b = 0; b < spec.bars; ++b) {
        const int chord = b == spec.bars - 1 ? 0 : chordAt(b);
        const double start = b * bar;
        const double length = b == spec.bars - 1 ? 2.0 * bar : bar;
        for (int tone : {0, 2, 4}) {
            pads.push_back({start, length,
                            static_cast<float>(spec.rootMidi + Degree(spec, chord + tone) - 12), 0.55f,
                            Voice::Pluck});
        }
        const float root = static_cast<float>(spec.rootMidi + Degree(spec, chord) - 24);
        basses.push_back({start, beat * 1.5, root, 0.8f, Voice::Pluck});
        basses.push_back({start + beat * 2.0, beat * 0.9, root, 0.6f, Voice::Pluck});
        basses.push_back({start + beat * 3.0, beat * 0.9, root + 7.0f, 0.55f, Voice::Pluck});
        // A soft arpeggio in the middle register from the second bar on.
        if (b > 0 && b < spec.bars - 1) {
            const std::array<int, 8> pattern{0, 2, 4, 7, 4, 2, 4, 2};
            for (std::size_t i = 0; i < pattern.size(); ++i) {
                notes.push_back({start + static_cast<double>(i) * eighth, eighth * 0.9,
                                 static_cast<float>(spec.rootMidi + Degree(spec, chord + pattern[i])), 0.18f,
                                 Voice::Pluck});
            }
        }
    }

    // The melody: phrases A, A', B, A over pairs of bars, starting after two bars and ending before the
    // last.
    std::vector<std::vector<std::pair<int, int>>> phrases;
    // Both phrases are drawn here, before the draws for the note velocities further down. Changing
    // the order or number of draws changes the music of a given seed.
    for (int p = 0; p < 2; ++p) {
        phrases.push_back(Phrase(spec, random, chordAt(2 * p), chordAt(2 * p + 1)));
    }
    const std::array<int, 4> form{0, 0, 1, 0};
    int formAt = 0;
    // With 16 bars the phrases start at bars 2, 4, 6, 8, 10 and 12 (counted from 0), leaving the
    // last two bars to the accompaniment.
    for (int b = 2; b + 1 < spec.bars - 1; b += 2) {
        std::vector<std::pair<int, int>> phrase =
            phrases[static_cast<std::size_t>(form[static_cast<std::size_t>(formAt % 4)])];
        // The repeat varies its end.
        if (formAt % 4 == 1 && !phrase.empty()) {
            // Lands on the root of the second bar's chord, an octave up. phrase is a copy, so the
            // stored one keeps its own ending for later repeats.
            phrase.back().first = chordAt(b + 1) + 7;
        }
        double at = b * bar;
        for (const auto& [degree, length] : phrase) {
            const float midi = static_cast<float>(spec.rootMidi + Degree(spec, degree));
            // A note sounds for 92 percent of its slot while at moves on by the whole slot, so
            // notes are parted but stay on the beat.
            notes.push_back({at, length * eighth * 0.92, midi, 0.5f + 0.15f * random.Unit(), spec.lead});
            at += length * eighth;
        }
        ++formAt;
    }

    const double total = spec.bars * bar + 2.5; // the held tonic and the room's tail
    const std::size_t frames = static_cast<std::size_t>(total * sampleRate);
    std::vector<float> left(frames, 0.0f);
    std::vector<float> right(frames, 0.0f);

    const auto render = [&](const std::vector<Note>& list, float gain, auto&& sample, float pan) {
        for (const Note& note : list) {
            const float hz = MidiToHz(note.midi);
            const std::size_t from = static_cast<std::size_t>(note.start * sampleRate);
            // The extra 1.2 s covers the longest release, the pad's 0.9 s. The min keeps notes
            // that ring past the end, as the held last chord does, from writing beyond the
            // buffers.
            const std::size_t to =
                std::min(frames, static_cast<std::size_t>((note.start + note.length + 1.2) * sampleRate));
            for (std::size_t i = from; i < to; ++i) {
                const double t = static_cast<double>(i - from) / sampleRate;
                const float s = sample(note, t, hz) * note.velocity * gain;
                left[i] += s * (1.0f - pan);
                right[i] += s * (1.0f + pan);
            }
        }
    };
    render(
        pads, 0.16f, [](const Note& n, double t, float hz) { return PadSample(t, n.length, hz); }, 0.0f);
    render(
        basses, 0.3f, [](const Note& n, double t, float hz) { return BassSample(t, n.length, hz); }, -0.1f);
    render(
        notes, 0.33f, [](const Note& n, double t, float hz) { return VoiceSample(n.voice, t, n.length, hz); },
        0.15f);

    Reverb roomLeft(sampleRate, 1.0f);
    // Longer delay lines on the right make the two echoes differ, which gives the room its width.
    Reverb roomRight(sampleRate, 1.07f);
    Pcm pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = 2;
    pcm.samples.resize(frames * 2);
    float peak = 0.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        const float wetL = roomLeft.Process(left[i]);
        const float wetR = roomRight.Process(right[i]);
        pcm.samples[2 * i] = left[i] * 0.8f + wetL * 0.35f;
        pcm.samples[2 * i + 1] = right[i] * 0.8f + wetR * 0.35f;
        peak = std::max({peak, std::abs(pcm.samples[2 * i]), std::abs(pcm.samples[2 * i + 1])});
    }
    // Peak at -2 dBFS, with short fades so the loop point never clicks.
    const float gain = peak > 0.0f ? 0.79f / peak : 1.0f;
    const std::size_t fade = static_cast<std::size_t>(0.02 * sampleRate);
    const std::size_t fadeOut = static_cast<std::size_t>(1.5 * sampleRate);
    // A second pass, because the gain depends on the peak of the whole mix: a peak of 1.58 gives a
    // gain of 0.5.
    for (std::size_t i = 0; i < frames; ++i) {
        float g = gain;
        if (i < fade) {
            g *= static_cast<float>(i) / static_cast<float>(fade);
        }
        // At 44100 Hz this covers the last 66150 frames, down to a factor of 1/66150 on the final
        // one; the fade-in above covers 882 and starts from 0.
        if (i + fadeOut > frames) {
            g *= static_cast<float>(frames - i) / static_cast<float>(fadeOut);
        }
        pcm.samples[2 * i] *= g;
        pcm.samples[2 * i + 1] *= g;
    }
    return pcm;
}

std::vector<std::uint8_t> Cover(const TrackSpec& spec, int size) {
    const auto channel = [](std::uint32_t colour, int shift) {
        return static_cast<float>((colour >> shift) & 0xff);
    };
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size * size * 3));
    Lcg random(spec.seed + 99);
    const float cx = 0.3f + 0.4f * random.Unit();
    const float cy = 0.3f + 0.4f * random.Unit();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / static_cast<float>(size);
            const float v = (y + 0.5f) / static_cast<float>(size);
            // Rows are bottom-up: v = 0 is the bottom colour.
            float r = channel(spec.coverBottom, 16) * (1.0f - v) + channel(spec.coverTop, 16) * v;
            float g = channel(spec.coverBottom, 8) * (1.0f - v) + channel(spec.coverTop, 8) * v;
            float b = channel(spec.coverBottom, 0) * (1.0f - v) + channel(spec.coverTop, 0) * v;
            // Soft concentric rings, like sound spreading.
            const float d = std::hypot(u - cx, v - cy);
            const float ring = 0.5f + 0.5f * std::cos(d * 40.0f);
            const float light = 0.12f * ring * std::exp(-d * 2.5f);
            // The light adds up to 0.12 * 255, about 31, so the sum is capped before the cast to a
            // byte.
            r = std::min(255.0f, r + 255.0f * light);
            g = std::min(255.0f, g + 255.0f * light);
            b = std::min(255.0f, b + 255.0f * light);
            const std::size_t at = static_cast<std::size_t>((y * size + x) * 3);
            rgb[at] = static_cast<std::uint8_t>(r);
            rgb[at + 1] = static_cast<std::uint8_t>(g);
            rgb[at + 2] = static_cast<std::uint8_t>(b);
        }
    }
    return rgb;
}

} // namespace musicsynth
