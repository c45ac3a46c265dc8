#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Clips the drawing and the pointer hits of its descendants to its own rect.
class RectMask2D : public Component {};

} // namespace engine
