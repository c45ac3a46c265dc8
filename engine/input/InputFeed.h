#pragma once

#include "engine/base/Vector2.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <string_view>

namespace engine {

// How a backend or a test gives the engine its input. Calls queue events; the engine applies the queue
// in the next Input phase of Engine::Step, in the order the calls were made. Positions are screen
// pixels with the origin at the bottom left, y up (a backend whose y runs down passes height - y).
//
// Per-frame state (Began/Ended phases, key and button down/up, wheel, text) lasts exactly one frame.
// Events that would be lost by arriving in the same frame are spread over frames: a finger that goes
// down and up between two frames reports Began in one frame and Ended in the next; a key or button
// pressed and released between two frames reads Down and Up in the same frame.
// Main thread only (a backend's event pump).
class InputFeed {
public:
    // Optional marker before a frame's events; a backend may call it each frame before its event pump.
    // Queued events are never dropped by it.
    static void BeginFrame();

    // A finger event: Began (down), Moved, Ended (up) or Canceled. Stationary needs no call: a finger
    // that is down and gets no event in a frame reads Stationary. A Moved or Ended for a finger that
    // is not down is ignored; a Began for a finger already down restarts it.
    static void AddTouch(int fingerId, Vector2 position, TouchPhase phase);

    static void SetMouse(Vector2 position);
    // Buttons 0..2; others are ignored.
    static void SetMouseButton(int button, bool down);
    // Wheel steps (y > 0: up); several calls in a frame add up.
    static void AddScroll(Vector2 delta);

    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Press and release: reads Down and Up in one frame (the back key of a test).
    static void TapKey(KeyCode key);
    // UTF-8 text typed (a text-input event).
    static void AddText(std::string_view utf8);
};

} // namespace engine
