#pragma once

#include "core/enums/GameEnums.h"

#include <memory>

namespace engine {
class Texture;
}

// The boosters' artwork, drawn in code at `size` pixels square with soft edges: a filled disc (the
// buttons' and badges' shape, white to be tinted) and each kind's icon in its own colours.
std::shared_ptr<const engine::Texture> DiscBitmap(int size);
std::shared_ptr<const engine::Texture> BoosterIcon(GameEnums::Symboltems kind, int size);
// A cross on a disc, white to be tinted: the windows' close button.
std::shared_ptr<const engine::Texture> CloseIcon(int size);
