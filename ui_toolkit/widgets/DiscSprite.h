#pragma once

#include <memory>

namespace engine {
struct UIBitmap;
}

// A white disc `pixels` across with a one-pixel soft edge, for round buttons and dots to tint. One
// shared bitmap per size.
std::shared_ptr<const engine::UIBitmap> DiscSprite(int pixels);
