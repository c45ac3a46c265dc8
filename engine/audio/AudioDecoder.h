#pragma once

#include "engine/audio/AudioPcm.h"
#include "engine/audio/AudioType.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// Decodes WAV, Ogg Vorbis (and MPEG audio where the system library has it) from memory through
// libsndfile. The decoded size is bounded: the frame count in a header never sizes an allocation.
class AudioDecoder {
public:
    // The most samples (frames * channels) a clip may decode to: 256 MiB of floats.
    static constexpr std::int64_t MaxSamples = 64LL * 1024 * 1024;
    static constexpr int MaxChannels = 8;

    struct Result {
        std::optional<AudioPcm> pcm;
        AudioType detected = AudioType::UNKNOWN;
        std::string error; // set when pcm is empty
    };

    // `expected` UNKNOWN accepts any supported encoding; another type refuses bytes of a different one.
    static Result Decode(std::span<const std::uint8_t> bytes, AudioType expected);
};

} // namespace engine
