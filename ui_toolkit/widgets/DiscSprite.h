#pragma once

#include <memory>

namespace engine {
class Texture;
}

// A white disc `pixels` across with a one-pixel soft edge, for round buttons and dots to tint. One
// shared texture per size.
std::shared_ptr<const engine::Texture> DiscSprite(int pixels);
