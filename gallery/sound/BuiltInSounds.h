#pragma once

#include "core/enums/GameEnums.h"
#include "engine/audio/AudioClip.h"

#include <memory>

// Sounds made in code, for the entries of the sound table whose clip resource does not exist: short
// enveloped tones at 44.1 kHz mono, one per member, named "BuiltIn/<member>".
class BuiltInSounds {
public:
    static constexpr int Frequency = 44100;

    // A fresh clip; null only when the clip cannot be made.
    static std::shared_ptr<engine::AudioClip> Create(GameEnums::Sounds sound);
};
