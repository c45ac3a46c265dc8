#pragma once

#include <memory>

namespace engine {
class Texture;
}

// The tutorial overlay's artwork, drawn in code at `size` pixels square with soft edges.
// A pointing hand (index finger up, white with a dark outline) whose fingertip is the top centre.
std::shared_ptr<const engine::Texture> PointingHandIcon(int size);
// An arrow bending back to the left, white to be tinted: the overlay's back button.
std::shared_ptr<const engine::Texture> BackArrowIcon(int size);
