#pragma once

namespace engine {

// Where a text sits in its rectangle. Belongs to the UI toolkit's text component; it lives here until
// engine/ui exists, and moves there unchanged.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

} // namespace engine
