/*
 * Packs each backend call into an event and appends it to the InputState queue, so nothing game
 * code reads changes until the next Input phase. Button and key numbers are checked here because
 * the code that applies the events uses them as array indices without a further check.
 */
#include "engine/input/InputFeed.h"

#include "engine/input/InputState.h"

#include <string>

namespace engine {
namespace {

using detail::InputState;

void Queue(InputState::Event event) {
    InputState::Get().Queue(std::move(event));
}

} // namespace

// Does nothing: the Input phase itself takes the queue and clears the per-frame state.
void InputFeed::BeginFrame() {}

void InputFeed::AddTouch(int fingerId, Vector2 position, TouchPhase phase) {
    InputState::Event event;
    event.kind = InputState::EventKind::Touch;
    event.id = fingerId;
    event.value = position;
    event.phase = phase;
    Queue(std::move(event));
}

void InputFeed::SetMouse(Vector2 position) {
    InputState::Event event;
    event.kind = InputState::EventKind::MousePosition;
    event.value = position;
    Queue(std::move(event));
}

void InputFeed::SetMouseButton(int button, bool down) {
    // Only 0, 1 and 2 pass.
    if (button < 0 || button >= 3) {
        return;
    }
    InputState::Event event;
    event.kind = InputState::EventKind::MouseButton;
    event.id = button;
    event.down = down;
    Queue(std::move(event));
}

void InputFeed::AddScroll(Vector2 delta) {
    InputState::Event event;
    event.kind = InputState::EventKind::Scroll;
    event.value = delta;
    Queue(std::move(event));
}

void InputFeed::PressKey(KeyCode key) {
    if (key <= KeyCode::None || key >= KeyCode::Count) {
        return;
    }
    InputState::Event event;
    event.kind = InputState::EventKind::Key;
    event.id = static_cast<int>(key);
    event.down = true;
    Queue(std::move(event));
}

void InputFeed::ReleaseKey(KeyCode key) {
    if (key <= KeyCode::None || key >= KeyCode::Count) {
        return;
    }
    InputState::Event event;
    event.kind = InputState::EventKind::Key;
    event.id = static_cast<int>(key);
    event.down = false;
    Queue(std::move(event));
}

void InputFeed::TapKey(KeyCode key) {
    // The press must come first: it marks the key as held, and the release reports Up only for a
    // held key. Reversed, the key would stay held. A key already held gets no new Down, just the
    // Up.
    PressKey(key);
    ReleaseKey(key);
}

void InputFeed::AddText(std::string_view utf8) {
    if (utf8.empty()) {
        return;
    }
    InputState::Event event;
    event.kind = InputState::EventKind::Text;
    event.text = std::string(utf8);
    Queue(std::move(event));
}

} // namespace engine
