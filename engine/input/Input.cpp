/*
 * Answers game code's input queries from the shared InputState, which the engine's Input phase
 * updates once a frame. Touch queries skip fingers marked as unreported, and button and key
 * queries check their range before indexing the state's arrays.
 */
#include "engine/input/Input.h"

#include "engine/base/Log.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {

detail::InputState& State() {
    return detail::InputState::Get();
}

bool ValidButton(int button) {
    return button >= 0 && button < 3;
}

// Both bounds are exclusive: None and Count are not keys, and Count would index past the last one.
bool ValidKey(KeyCode key) {
    return key > KeyCode::None && key < KeyCode::Count;
}

} // namespace

int Input::touchCount() {
    int count = 0;
    for (const auto& tracked : State().touches) {
        // A finger that ended this frame still counts, since it stays in the list until the next
        // Input phase.
        count += tracked.reported ? 1 : 0;
    }
    return count;
}

Touch Input::GetTouch(int index) {
    int seen = 0;
    for (const auto& tracked : State().touches) {
        // The counter advances only on reported fingers. With an unreported finger followed by
        // reported B and C, index 1 skips the first, passes B at 0 and returns C. A negative index
        // matches nothing and reaches the error below.
        if (tracked.reported && seen++ == index) {
            return tracked.touch;
        }
    }
    Log::Error("Input::GetTouch: index " + std::to_string(index) + " out of range");
    return Touch{};
}

std::vector<Touch> Input::touches() {
    std::vector<Touch> result;
    for (const auto& tracked : State().touches) {
        if (tracked.reported) {
            result.push_back(tracked.touch);
        }
    }
    return result;
}

bool Input::multiTouchEnabled() {
    return State().multiTouch;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    // Hooking also registers the reset handler, so an engine reset restores this setting even if
    // no event was ever queued.
    State().EnsureHooked();
    State().multiTouch = enabled;
}

Vector3 Input::mousePosition() {
    const Vector2 p = State().mousePosition;
    return {p.x, p.y, 0.0f};
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().mouseHeld[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().mouseDown[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().mouseUp[static_cast<std::size_t>(button)];
}

Vector2 Input::mouseScrollDelta() {
    return State().scroll;
}

float Input::GetAxis(std::string_view axisName) {
    if (axisName == "Mouse ScrollWheel") {
        return State().scroll.y;
    }
    Log::Error("Input::GetAxis: no axis named " + std::string(axisName));
    return 0.0f;
}

bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && State().keyHeld[static_cast<std::size_t>(key)];
}

bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && State().keyDown[static_cast<std::size_t>(key)];
}

bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && State().keyUp[static_cast<std::size_t>(key)];
}

bool Input::anyKeyDown() {
    // Mouse buttons count as keys here, so both arrays are searched.
    for (bool down : State().keyDown) {
        if (down) {
            return true;
        }
    }
    for (bool down : State().mouseDown) {
        if (down) {
            return true;
        }
    }
    return false;
}

const std::string& Input::inputString() {
    // This refers to the live buffer, which the next Input phase clears; copy it to keep the text
    // longer.
    return State().text;
}

void Input::ResetToDefaults() {
    State().Reset();
}

} // namespace engine
