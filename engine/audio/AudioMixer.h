#pragma once

#include "engine/audio/AudioPcm.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {

// The software mixer every audio source plays through. The main thread starts and steers voices; an
// output (the SDL audio callback, or a test) pulls mixed frames with Render from any thread. Each voice
// is resampled linearly to the output rate (times its pitch); mono voices reach every output channel.
// The sum is scaled by the master volume and clipped to [-1, 1]. Nothing is heard while no listener is
// active, and nothing advances while the mixer is paused.
class AudioMixer {
public:
    using VoiceId = std::uint64_t; // 0 is never a voice

    struct VoiceSettings {
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
    };

    static constexpr int DefaultSampleRate = 48000;
    static constexpr int DefaultChannels = 2;

    // The one the engine's sources use; Engine::Reset clears it.
    static AudioMixer& Shared();

    AudioMixer(int sampleRate = DefaultSampleRate, int channels = DefaultChannels);

    // The backend sets the format its device accepted. Values out of range are refused (logged).
    void SetOutputFormat(int sampleRate, int channels);
    int sampleRate() const { return _sampleRate.load(); }
    int channels() const { return _channels.load(); }

    // 0 for a null or empty pcm.
    VoiceId Start(std::shared_ptr<const AudioPcm> pcm, VoiceSettings settings);
    void Stop(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    void SetLoop(VoiceId voice, bool loop);
    void SetPaused(VoiceId voice, bool paused);
    // True until the voice is stopped or, not looping, has played to its end (also while paused).
    bool IsActive(VoiceId voice) const;
    // Seconds into the voice's sound; nullopt once it is not active.
    std::optional<double> Position(VoiceId voice) const;
    int voiceCount() const;

    // The listener's settings: volume 0..1 scales everything; a paused mixer renders silence and
    // holds every voice where it is.
    void SetMasterVolume(float volume);
    float masterVolume() const { return _masterVolume.load(); }
    void SetPaused(bool paused) { _paused.store(paused); }
    bool paused() const { return _paused.load(); }
    void AddListener() { _listeners.fetch_add(1); }
    void RemoveListener();
    int listenerCount() const { return _listeners.load(); }

    // Writes `frames` frames of interleaved samples in the output format into `out` (overwriting it).
    void Render(float* out, int frames);

    // What the output has pulled so far: every frame, and the frames in which some channel was above
    // AudibleLevel (a meter for the debug report and the window tests). Reset clears them.
    static constexpr float AudibleLevel = 1.0e-4f;
    std::uint64_t renderedFrames() const { return _renderedFrames.load(); }
    std::uint64_t audibleFrames() const { return _audibleFrames.load(); }

    // No voices, no listeners, volume 1, not paused, default format.
    void Reset();

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioPcm> pcm;
        double position = 0.0; // frames into pcm
        VoiceSettings settings;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    // False once a voice that does not loop has passed its end.
    static bool MixVoice(Voice& voice, float* out, int frames, int channels, int sampleRate, float gain);

    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
    VoiceId _nextId = 1;
    std::atomic<int> _sampleRate = DefaultSampleRate;
    std::atomic<int> _channels = DefaultChannels;
    std::atomic<float> _masterVolume = 1.0f;
    std::atomic<bool> _paused = false;
    std::atomic<int> _listeners = 0;
    std::atomic<std::uint64_t> _renderedFrames = 0;
    std::atomic<std::uint64_t> _audibleFrames = 0;
};

} // namespace engine
