/*
 * Builds sound clips from silence, encoded bytes or a file, and copies samples in and out of them.
 * Load reads a file and hands its bytes to Decode, which leaves the format work to AudioDecoder.
 * The samples sit behind a shared pointer to const data: SetData swaps in a changed copy, so a
 * holder of the old pointer keeps unchanged samples. Once ReleaseResources has dropped the
 * pointer, length gives 0 and GetData and SetData return false.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDecoder.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    // The product is taken in 64 bits because it can pass the range of an int: 1,000,000,000
    // samples in 8 channels make 8,000,000,000.
    if (lengthSamples <= 0 || frequency <= 0 || channels < 1 || channels > AudioDecoder::MaxChannels ||
        static_cast<std::int64_t>(lengthSamples) * channels > AudioDecoder::MaxSamples) {
        Log::Error("AudioClip \"" + name + "\": bad length, channel count or frequency");
        return nullptr;
    }
    AudioPcm pcm;
    pcm.channels = channels;
    pcm.frequency = frequency;
    pcm.frames = lengthSamples;
    pcm.samples.assign(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f);
    return Object::Create<AudioClip>(std::move(name), std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, AudioType type,
                                             std::string name) {
    AudioDecoder::Result result = AudioDecoder::Decode(bytes, type);
    if (!result.pcm) {
        Log::Error("AudioClip \"" + name + "\": " + result.error);
        return nullptr;
    }
    return Object::Create<AudioClip>(std::move(name), std::move(*result.pcm));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path, AudioType type) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The error code overloads report a missing path here instead of throwing.
    if (error || !std::filesystem::is_regular_file(path, error)) {
        Log::Error("AudioClip: cannot read " + path.string());
        return nullptr;
    }
    if (size > MaxFileBytes) {
        Log::Error("AudioClip: " + path.string() + " is larger than a sound file may be");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    // A file that became shorter since its size was taken fails here. An empty one passes, as 0
    // bytes are read, and is refused by Decode.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Log::Error("AudioClip: cannot read " + path.string());
        return nullptr;
    }
    return Decode(bytes, type, path.stem().string());
}

AudioClip::AudioClip(std::string name, AudioPcm pcm)
    : Object(std::move(name)), _pcm(std::make_shared<const AudioPcm>(std::move(pcm))) {}

float AudioClip::length() const {
    return _pcm && _pcm->frequency > 0
               ? static_cast<float>(_pcm->frames) / static_cast<float>(_pcm->frequency)
               : 0.0f;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    if (!_pcm || offsetSamples < 0 || offsetSamples > _pcm->frames) {
        return false;
    }
    // Offsets count frames while the vector counts single samples: in a stereo clip of 10 frames,
    // offset 8 starts at sample 16 and leaves room for 4 values.
    const std::size_t start =
        static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(_pcm->channels);
    // The offset check above keeps `start` within the vector, so the unsigned subtraction cannot
    // wrap.
    if (data.size() > _pcm->samples.size() - start) {
        return false;
    }
    std::copy_n(_pcm->samples.begin() + static_cast<std::ptrdiff_t>(start), data.size(), data.begin());
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (!_pcm || offsetSamples < 0 || offsetSamples > _pcm->frames) {
        return false;
    }
    const std::size_t start =
        static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(_pcm->channels);
    if (data.size() > _pcm->samples.size() - start) {
        return false;
    }
    // Copy on write: the mixer may be reading the current samples on the audio thread.
    auto next = std::make_shared<AudioPcm>(*_pcm);
    // NaN and infinities become silence, since clamp would let a NaN through to the mix.
    std::transform(data.begin(), data.end(), next->samples.begin() + static_cast<std::ptrdiff_t>(start),
                   [](float value) { return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f; });
    _pcm = std::move(next);
    return true;
}

} // namespace engine
