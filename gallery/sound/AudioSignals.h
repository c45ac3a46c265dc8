#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>

// A music clip was started (also while music is switched off, so the music rows show it as playing).
struct OnPlayAudioClipSignal {
    std::shared_ptr<engine::AudioClip> Clip;
};
// A music clip was stopped.
struct OnStopAudioClipSignal {
    std::shared_ptr<engine::AudioClip> Clip;
};
