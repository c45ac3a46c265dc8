#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// This frame's input, read by game code. It changes only in the engine's Input phase, where the events
// queued through InputFeed since the previous frame are applied; between two Input phases every read
// gives the same answer. Main thread only.
class Input {
public:
    // Fingers down this frame (with multi-touch off: the first finger only).
    static int touchCount();
    // Null-safe: an index out of range gives a default Touch (and logs an error).
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();

    // On by default; the start-up turns it off so only the first finger counts: later fingers stay
    // unreported for their whole life, also after the first one lifts.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Screen pixels, origin at the bottom left (z is 0).
    static Vector3 mousePosition();
    // Buttons 0 (left), 1 (right), 2 (middle); others read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel movement this frame; y > 0 scrolls up.
    static Vector2 mouseScrollDelta();
    // A named input axis of this frame. "Mouse ScrollWheel" is the vertical wheel movement, one unit
    // per wheel step (y > 0 up). An unknown name reads 0 and logs an error.
    static float GetAxis(std::string_view axisName);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // UTF-8 text typed this frame.
    static const std::string& inputString();

    // Everything back to "no input", multi-touch on, queued events dropped (the engine's Reset does it).
    static void ResetToDefaults();
};

} // namespace engine
