#pragma once

#include "engine/base/Vector2.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Subscription.h"

#include <array>
#include <string>
#include <vector>

namespace engine::detail {

// The queued events and the applied frame behind Input and InputFeed.
class InputState {
public:
    enum class EventKind { Touch, MousePosition, MouseButton, Scroll, Key, Text };
    struct Event {
        EventKind kind = EventKind::Touch;
        int id = 0; // finger, button or key
        Vector2 value;
        TouchPhase phase = TouchPhase::Began;
        bool down = false;
        std::string text;
    };

    static InputState& Get();

    // Queues an event and makes sure the Input phase hook is in place.
    void Queue(Event event);
    // The Input phase: ages the previous frame and applies the queue.
    void ApplyFrame();
    void Reset();
    // Installs the Input phase hook (again after an engine reset) and the reset handler.
    void EnsureHooked();

    struct TrackedTouch {
        Touch touch;
        bool reported = true; // false: a later finger while multi-touch is off
    };

    std::vector<TrackedTouch> touches;
    bool multiTouch = true;
    Vector2 mousePosition;
    std::array<bool, 3> mouseHeld{};
    std::array<bool, 3> mouseDown{};
    std::array<bool, 3> mouseUp{};
    Vector2 scroll;
    static constexpr int KeyCount = static_cast<int>(KeyCode::Count);
    std::array<bool, KeyCount> keyHeld{};
    std::array<bool, KeyCount> keyDown{};
    std::array<bool, KeyCount> keyUp{};
    std::string text;

private:
    InputState() = default;
    // False when the event must wait for the next frame.
    bool ApplyTouch(const Event& event);
    TrackedTouch* Find(int fingerId);

    std::vector<Event> _queue;
    bool _resetHandlerAdded = false;
    Subscription _frameHook;
};

} // namespace engine::detail
