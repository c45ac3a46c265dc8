#pragma once

#include "engine/scene/Engine.h"

// The game's run-wide objects back to a fresh run's state, so runs of the game in one process (tests,
// benches) do not see each other. Each run-wide singleton registers its own reset with the engine when
// it is first made.
inline void ResetGameRunState() {
    engine::Engine::ResetRunState();
}
