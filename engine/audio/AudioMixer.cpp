/*
 * Mixes all playing voices into one interleaved float buffer. Start adds a voice and returns the
 * id by which the other methods find it; Render adds up the voices through MixVoice, drops those
 * that have ended and clamps the sum. One mutex guards the voice list, and Render holds it for the
 * whole block, so a change to a voice takes effect between blocks. Master volume, global pause,
 * listener count and frame counters are atomics and need no lock.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float MaxPitch = 3.0f;

// Infinity counts as invalid too and gives silence, not full volume.
float ClampVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

// A pitch of 0 or below would freeze or reverse a voice; the sources only play forwards.
float ClampPitch(float pitch) {
    // NaN or infinity falls back to normal speed.
    return std::isfinite(pitch) ? std::clamp(pitch, 0.01f, MaxPitch) : 1.0f;
}

} // namespace

// Created on first use and never deleted, so it stays usable while other statics are destroyed.
// The reset handler is registered once, together with the creation.
AudioMixer& AudioMixer::Shared() {
    static AudioMixer* mixer = [] {
        auto* created = new AudioMixer();
        Engine::AddResetHandler([created] { created->Reset(); });
        return created;
    }();
    return *mixer;
}

AudioMixer::AudioMixer(int sampleRate, int channels) {
    SetOutputFormat(sampleRate, channels);
}

void AudioMixer::SetOutputFormat(int sampleRate, int channels) {
    if (sampleRate < 1000 || sampleRate > 384000 || channels < 1 || channels > 8) {
        Log::Error("AudioMixer: unsupported output format " + std::to_string(sampleRate) + " Hz, " +
                   std::to_string(channels) + " channels");
        return;
    }
    // Render reads both values under the same lock, so it cannot pair a new rate with an old
    // channel count.
    std::lock_guard lock(_mutex);
    _sampleRate.store(sampleRate);
    _channels.store(channels);
}

// Returns 0 and adds nothing for sound data that cannot be played. The checks matter later:
// MixVoice takes a remainder by the frame count and the channel count, and Position divides by the
// frequency.
AudioMixer::VoiceId AudioMixer::Start(std::shared_ptr<const AudioPcm> pcm, VoiceSettings settings) {
    if (!pcm || pcm->frames <= 0 || pcm->channels < 1 || pcm->frequency <= 0) {
        return 0;
    }
    settings.volume = ClampVolume(settings.volume);
    settings.pitch = ClampPitch(settings.pitch);
    std::lock_guard lock(_mutex);
    Voice voice;
    voice.id = _nextId++;
    voice.pcm = std::move(pcm);
    voice.settings = settings;
    _voices.push_back(std::move(voice));
    return _voices.back().id;
}

// An id whose voice has already ended matches nothing, so stopping it again does no harm. The
// setters below ignore such ids as well.
void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(_mutex);
    std::erase_if(_voices, [voice](const Voice& candidate) { return candidate.id == voice; });
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(_mutex);
    if (Voice* found = Find(voice)) {
        found->settings.volume = ClampVolume(volume);
    }
}

void AudioMixer::SetPitch(VoiceId voice, float pitch) {
    std::lock_guard lock(_mutex);
    if (Voice* found = Find(voice)) {
        found->settings.pitch = ClampPitch(pitch);
    }
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(_mutex);
    if (Voice* found = Find(voice)) {
        found->settings.loop = loop;
    }
}

void AudioMixer::SetPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(_mutex);
    if (Voice* found = Find(voice)) {
        found->settings.paused = paused;
    }
}

bool AudioMixer::IsActive(VoiceId voice) const {
    std::lock_guard lock(_mutex);
    return Find(voice) != nullptr;
}

std::optional<double> AudioMixer::Position(VoiceId voice) const {
    std::lock_guard lock(_mutex);
    const Voice* found = Find(voice);
    if (found == nullptr) {
        return std::nullopt;
    }
    // Positions count source frames, so this gives seconds of the clip whatever the pitch: frame
    // 22050 of a 44100 Hz sound is 0.5.
    return found->position / found->pcm->frequency;
}

int AudioMixer::voiceCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_voices.size());
}

void AudioMixer::SetMasterVolume(float volume) {
    _masterVolume.store(ClampVolume(volume));
}

// Lowers the count but never below 0, which matters when a listener is disabled after Reset has
// already cleared it. A failed exchange reloads `current`, so the loop tests the fresh value each
// time.
void AudioMixer::RemoveListener() {
    int current = _listeners.load();
    while (current > 0 && !_listeners.compare_exchange_weak(current, current - 1)) {
    }
}

void AudioMixer::Render(float* out, int frames) {
    if (out == nullptr || frames <= 0) {
        return;
    }
    std::lock_guard lock(_mutex);
    const int channels = _channels.load();
    const int sampleRate = _sampleRate.load();
    const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    // Voices are added onto the buffer, so it must start as silence; while paused, this silence is
    // the output.
    std::fill_n(out, count, 0.0f);
    if (_paused.load()) {
        _renderedFrames.fetch_add(static_cast<std::uint64_t>(frames));
        return;
    }
    // Voices advance without a listener, as they would in a scene whose ears are off.
    const float gain = _listeners.load() > 0 ? _masterVolume.load() : 0.0f;
    // The predicate does the mixing as well: each voice is mixed once and erased when MixVoice
    // reports its end. A paused voice skips the mixing, so it stays in the list at its position.
    std::erase_if(_voices, [&](Voice& voice) {
        return !voice.settings.paused && !MixVoice(voice, out, frames, channels, sampleRate, gain);
    });
    std::uint64_t audible = 0;
    for (int frame = 0; frame < frames; ++frame) {
        bool heard = false;
        // Clamping waits until all voices are in, since loud ones may cancel out: 0.8 + 0.7 - 0.6
        // gives 0.9, where clamping after each step would give 0.4. A frame counts as audible
        // once, however many of its channels are heard.
        for (int channel = 0; channel < channels; ++channel) {
            float& sample = out[static_cast<std::size_t>(frame * channels + channel)];
            sample = std::clamp(sample, -1.0f, 1.0f);
            heard = heard || std::abs(sample) > AudibleLevel;
        }
        audible += heard ? 1 : 0;
    }
    _renderedFrames.fetch_add(static_cast<std::uint64_t>(frames));
    _audibleFrames.fetch_add(audible);
}

// Adds one voice to the buffer, resampling by linear interpolation, and returns false once a voice
// that does not loop has ended. The caller holds the mutex.
bool AudioMixer::MixVoice(Voice& voice, float* out, int frames, int channels, int sampleRate, float gain) {
    const AudioPcm& pcm = *voice.pcm;
    // Source frames to move per output frame: a 22050 Hz sound on a 44100 Hz output at pitch 1
    // moves by 0.5, at pitch 2 by 1.
    const double step = static_cast<double>(pcm.frequency) / sampleRate * voice.settings.pitch;
    const float level = gain * voice.settings.volume;
    const double length = pcm.frames;
    const int sourceChannels = pcm.channels;
    for (int frame = 0; frame < frames; ++frame) {
        if (voice.position >= length) {
            if (!voice.settings.loop) {
                return false;
            }
            // The remainder keeps the overshoot, so the loop stays in time, and it covers steps
            // longer than the clip: with length 2, position 5.5 becomes 1.5.
            voice.position = std::fmod(voice.position, length);
        }
        const int index = static_cast<int>(voice.position);
        const float fraction = static_cast<float>(voice.position - index);
        // The sample after the last one is the first again for a loop, silence otherwise.
        const int nextIndex = index + 1 < pcm.frames ? index + 1 : (voice.settings.loop ? 0 : -1);
        // A silent voice skips the sample work but still moves on below, so it is at the right
        // place when the volume returns.
        if (level > 0.0f) {
            for (int channel = 0; channel < channels; ++channel) {
                // Mono goes to every output channel. Otherwise source channels repeat in turn:
                // stereo on 4 outputs gives 0, 1, 0, 1. With fewer outputs than source channels,
                // the extra source channels are not heard.
                const int source = sourceChannels == 1 ? 0 : channel % sourceChannels;
                const float a = pcm.samples[static_cast<std::size_t>(index) * sourceChannels + source];
                const float b =
                    nextIndex < 0
                        ? 0.0f
                        : pcm.samples[static_cast<std::size_t>(nextIndex) * sourceChannels + source];
                // At position 2.5 the fraction is 0.5, so the result lies halfway between frames 2
                // and 3.
                out[static_cast<std::size_t>(frame) * channels + channel] += level * (a + (b - a) * fraction);
            }
        }
        voice.position += step;
    }
    // A voice that reaches its end exactly with the block is dropped now rather than at the next
    // Render.
    return voice.settings.loop || voice.position < length;
}

// Stops every voice and restores the default format, volume and counters. Ids are not restarted,
// so one kept from before the reset does not match a new voice.
void AudioMixer::Reset() {
    {
        std::lock_guard lock(_mutex);
        _voices.clear();
        _sampleRate.store(DefaultSampleRate);
        _channels.store(DefaultChannels);
    }
    _masterVolume.store(1.0f);
    _paused.store(false);
    _listeners.store(0);
    _renderedFrames.store(0);
    _audibleFrames.store(0);
}

// The caller must hold the mutex, and for as long as it uses the pointer: Start and Render can
// move or erase voices.
AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
    for (Voice& candidate : _voices) {
        if (candidate.id == voice) {
            return &candidate;
        }
    }
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
    for (const Voice& candidate : _voices) {
        if (candidate.id == voice) {
            return &candidate;
        }
    }
    return nullptr;
}

} // namespace engine
