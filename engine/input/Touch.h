#pragma once

#include "engine/base/Vector2.h"

namespace engine {

enum class TouchPhase {
    Began,      // the finger went down this frame
    Moved,      // it moved this frame
    Stationary, // it is down and did not move this frame
    Ended,      // it lifted this frame (reported for this one frame)
    Canceled,   // the system took it away this frame (reported for this one frame)
};

// One finger as the frame sees it. Positions are screen pixels, origin at the bottom left, y up.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
