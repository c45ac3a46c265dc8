#pragma once

#include "engine/audio/AudioPcm.h"
#include "engine/audio/AudioType.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace engine {

// A sound held decoded in memory as float PCM. Made with Create (silence to fill with SetData) or by
// decoding bytes or a file; Destroy releases the samples (voices already playing finish what they had).
class AudioClip : public Object {
public:
    // Null (error logged) for a non-positive length or frequency, or channels outside 1..8.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    // Null (error logged with the reason) when the bytes are not a sound of `type` (UNKNOWN: any).
    static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, AudioType type,
                                             std::string name);
    // Files above MaxFileBytes are refused before they are read.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path,
                                           AudioType type = AudioType::UNKNOWN);
    static constexpr std::uintmax_t MaxFileBytes = 256ULL * 1024 * 1024;

    explicit AudioClip(std::string name, AudioPcm pcm);

    // Frames per channel.
    int samples() const { return _pcm ? _pcm->frames : 0; }
    int channels() const { return _pcm ? _pcm->channels : 0; }
    int frequency() const { return _pcm ? _pcm->frequency : 0; }
    // Seconds.
    float length() const;

    // Interleaved samples from frame `offsetSamples` on; false (nothing copied) when out of range.
    bool GetData(std::span<float> data, int offsetSamples) const;
    // Replaces samples from frame `offsetSamples` on; values are clamped to [-1, 1]. Voices that already
    // play the clip keep the old samples.
    bool SetData(std::span<const float> data, int offsetSamples);

    // What the mixer plays; null once destroyed.
    std::shared_ptr<const AudioPcm> pcm() const { return _pcm; }

protected:
    void ReleaseResources() override { _pcm.reset(); }

private:
    std::shared_ptr<const AudioPcm> _pcm;
};

} // namespace engine
