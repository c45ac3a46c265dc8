#pragma once

#include <vector>

namespace engine {

// Decoded sound: interleaved float samples in [-1, 1]. Immutable once shared with the mixer, so a voice
// keeps playing what it started with even when its clip changes or is destroyed.
struct AudioPcm {
    std::vector<float> samples; // frames * channels
    int channels = 1;
    int frequency = 44100;
    int frames = 0;
};

} // namespace engine
