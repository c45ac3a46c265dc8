#pragma once

#include "engine/base/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

// One pointer (a finger, or the mouse with id -1) as the event system tracks it. Positions are screen
// pixels, origin bottom left.
struct PointerEventData {
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    // The object under the pointer (the top raycast target), now and at the press.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> pointerPressRaycast;
    // The object that took the press (handled pointer-down, or the click handler above the hit).
    Ref<GameObject> pointerPress;
    // The object that takes the drag.
    Ref<GameObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    // A potential-drag handler may clear it to start the drag at once.
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;
    // Set by a handler that consumed the event.
    bool used = false;
};

} // namespace engine
