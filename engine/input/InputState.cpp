/*
 * Turns queued input events into the snapshot that Input reads for one frame. Queueing an event
 * installs the frame hook if needed; ApplyFrame then ages the old snapshot, applies the queue in
 * order and puts back touch events that must wait for another frame. Held buttons, held keys and
 * the mouse position carry over, while down and up flags, scroll and text start afresh.
 */
#include "engine/input/InputState.h"

#include "engine/scene/Engine.h"

#include <algorithm>

namespace engine::detail {
namespace {

// The Input phase runs this before the backend's own hooks (order 0) drain the main-thread queue, so
// actions posted there already see this frame's input.
constexpr int HookOrder = -100;

} // namespace

InputState& InputState::Get() {
    static InputState state;
    return state;
}

void InputState::EnsureHooked() {
    // The flag is not cleared by Reset, so the handler is added once however often the engine
    // resets.
    if (!_resetHandlerAdded) {
        _resetHandlerAdded = true;
        Engine::AddResetHandler([] { InputState::Get().Reset(); });
    }
    // The hook is checked on each call and added again if its subscription has gone.
    if (!_frameHook.IsSubscribed()) {
        _frameHook = Engine::AddPhaseHook(
            FramePhase::Input, [] { InputState::Get().ApplyFrame(); }, HookOrder);
    }
}

void InputState::Queue(Event event) {
    EnsureHooked();
    _queue.push_back(std::move(event));
}

InputState::TrackedTouch* InputState::Find(int fingerId) {
    auto it = std::find_if(touches.begin(), touches.end(),
                           [fingerId](const TrackedTouch& t) { return t.touch.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

// Returns false when the event must wait for a later frame, and true when it was applied or
// ignored.
bool InputState::ApplyTouch(const Event& event) {
    TrackedTouch* tracked = Find(event.id);
    if (event.phase == TouchPhase::Began) {
        if (tracked && tracked->touch.phase == TouchPhase::Began) {
            return false; // down twice in a frame: the second waits
        }
        if (tracked) {
            tracked->touch = Touch{event.id, event.value, Vector2::Zero(), TouchPhase::Began};
            return true;
        }
        // With multi-touch off only a finger that goes down while no other is tracked is reported.
        const bool reported = multiTouch || touches.empty();
        // The flag is fixed when the finger goes down. With multi-touch off, fingers 1 and 2 get
        // true and false; if 1 lifts and 3 goes down while 2 is still tracked, the list isn't
        // empty, so 3 is unreported too.
        touches.push_back({Touch{event.id, event.value, Vector2::Zero(), TouchPhase::Began}, reported});
        return true;
    }
    // A lifted finger stays in the list until the next frame, so its phase has to be checked as
    // well.
    if (!tracked || tracked->touch.phase == TouchPhase::Ended ||
        tracked->touch.phase == TouchPhase::Canceled) {
        return true; // not down: ignored
    }
    if (event.phase == TouchPhase::Stationary) {
        return true;
    }
    const bool beganNow = tracked->touch.phase == TouchPhase::Began;
    if ((event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled) && beganNow) {
        return false; // keep Began visible for one frame
    }
    // Moves within a frame add up: from x = 10, events at 12 and 15 give deltas 2 and 3, so the
    // total is 5.
    tracked->touch.deltaPosition = tracked->touch.deltaPosition + (event.value - tracked->touch.position);
    tracked->touch.position = event.value;
    // A finger that moves in the frame it went down updates its position but still reads Began.
    if (!beganNow) {
        tracked->touch.phase = event.phase;
    }
    return true;
}

void InputState::ApplyFrame() {
    // Age the previous frame.
    std::erase_if(touches, [](const TrackedTouch& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    // Lifted fingers must be removed before this loop, which would turn their phase into
    // Stationary and keep them in the list.
    for (auto& tracked : touches) {
        tracked.touch.phase = TouchPhase::Stationary;
        tracked.touch.deltaPosition = Vector2::Zero();
    }
    mouseDown.fill(false);
    mouseUp.fill(false);
    keyDown.fill(false);
    keyUp.fill(false);
    scroll = Vector2::Zero();
    text.clear();

    std::vector<Event> queue;
    // The loop runs over a local copy, so queueing during it can't invalidate the iteration.
    queue.swap(_queue);
    std::vector<Event> deferred;
    std::vector<int> deferredFingers;
    for (auto& event : queue) {
        if (event.kind == EventKind::Touch) {
            // Once a finger's event waits, its later events wait behind it.
            const bool waiting =
                std::find(deferredFingers.begin(), deferredFingers.end(), event.id) != deferredFingers.end();
            // Waiting is per finger: if finger 7 queues Began and Ended and finger 8 then moves,
            // only 7's Ended is held back to the next frame.
            if (waiting || !ApplyTouch(event)) {
                deferredFingers.push_back(event.id);
                deferred.push_back(std::move(event));
            }
            continue;
        }
        switch (event.kind) {
        case EventKind::MousePosition:
            mousePosition = event.value;
            break;
        case EventKind::MouseButton: {
            const auto b = static_cast<std::size_t>(event.id);
            // Down and Up are set only on a change. Press and release in one frame set both and
            // leave the button not held; a second press while held sets nothing.
            if (event.down && !mouseHeld[b]) {
                mouseDown[b] = true;
            } else if (!event.down && mouseHeld[b]) {
                mouseUp[b] = true;
            }
            mouseHeld[b] = event.down;
            break;
        }
        case EventKind::Scroll:
            scroll = scroll + event.value;
            break;
        case EventKind::Key: {
            const auto k = static_cast<std::size_t>(event.id);
            // The same rule as for buttons, so repeated presses of a held key give a single Down.
            if (event.down && !keyHeld[k]) {
                keyDown[k] = true;
            } else if (!event.down && keyHeld[k]) {
                keyUp[k] = true;
            }
            keyHeld[k] = event.down;
            break;
        }
        case EventKind::Text:
            text += event.text;
            break;
        case EventKind::Touch:
            break;
        }
    }
    // Events queued while applying (none today) stay behind the deferred ones.
    deferred.insert(deferred.end(), std::make_move_iterator(_queue.begin()),
                    std::make_move_iterator(_queue.end()));
    // Deferred events lead the next frame's queue, ahead of anything queued later.
    _queue = std::move(deferred);
}

// Clears the input but leaves the frame hook and the handler flag as they are, since those belong
// to the engine connection.
void InputState::Reset() {
    _queue.clear();
    touches.clear();
    multiTouch = true;
    mousePosition = Vector2::Zero();
    mouseHeld.fill(false);
    mouseDown.fill(false);
    mouseUp.fill(false);
    scroll = Vector2::Zero();
    keyHeld.fill(false);
    keyDown.fill(false);
    keyUp.fill(false);
    text.clear();
}

} // namespace engine::detail
