#pragma once

#include <memory>

namespace engine {
class Sprite;
}

// The title artwork of the celebration variants, drawn in code (white-rimmed flat shapes with smooth
// edges), centred pivots.
namespace CelebrationSprites {

enum class Shape { Star, Heart, Ring };

// `pixels` a side; one world unit is `pixelsPerUnit` pixels. Shared: callers must not change it.
std::shared_ptr<engine::Sprite> Make(Shape shape, int pixels = 128, float pixelsPerUnit = 40.0f);

} // namespace CelebrationSprites
