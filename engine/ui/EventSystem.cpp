/*
 * Turns one frame of touch or mouse input into calls on handler components. Process updates a
 * Pointer per finger, with id -1 for the mouse, and drives it through Press, Move and Release,
 * each of which raycasts again at the pointer's current position. The Pointer carries the hovered,
 * pressed and dragged objects between frames, so a later step acts on the targets chosen by an
 * earlier one. Those targets are weak in effect: each is fetched again and tested for null before
 * use, because handlers may destroy objects.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

} // namespace

EventSystem* EventSystem::current() {
    auto& systems = Systems();
    // Entries whose object is gone are dropped first, since the loop below dereferences every one
    // it visits.
    std::erase_if(systems, [](const Ref<EventSystem>& r) { return !r; });
    // Walks from the back, so the most recently enabled system wins and an older one takes over
    // when it goes.
    for (auto it = systems.rbegin(); it != systems.rend(); ++it) {
        if ((*it)->isActiveAndEnabled()) {
            return it->Get();
        }
    }
    return nullptr;
}

void EventSystem::OnEnable() {
    UISystem::EnsureInstalled();
    Systems().emplace_back(this);
}

void EventSystem::OnDisable() {
    std::erase(Systems(), Ref<EventSystem>(this));
    // Objects still held get their pointer-up and end-drag now, as no later Process will deliver
    // them from this system.
    for (auto& [id, pointer] : _pointers) {
        Cancel(pointer);
    }
    _pointers.clear();
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<GameObject*> hits;
    auto canvases = Canvas::ActiveRootCanvases();
    for (Canvas* canvas : canvases) {
        // Hits are collected in walk order and reversed at the end. A graphic must block raycasts,
        // be a raycast target, lie within its clip and pass its own Raycast.
        CanvasWalk::Run(canvas, [&](const CanvasWalk::Visit& visit) {
            Graphic* graphic = visit.graphic;
            if (!visit.blocksRaycasts || !graphic->raycastTarget()) {
                return;
            }
            // Clipping only limits graphics that are maskable, matching MakeQuad: one that draws
            // outside its mask can be hit there too.
            if (visit.context.clipped && graphic->maskable() && !visit.context.clip.Contains(screenPoint)) {
                return;
            }
            if (graphic->Raycast(screenPoint)) {
                hits.push_back(graphic->GetGameObject());
            }
        });
    }
    std::reverse(hits.begin(), hits.end()); // drawn last is on top
    return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

// Answers from the raycast stored by the pointer's last Press, Move or Release and does not cast
// again. An id with no Pointer gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.data.pointerCurrentRaycast;
}

// Sends exit and enter only when the hit object changes, so resting on one object repeats nothing.
// A null hit just leaves the old object.
void EventSystem::Hover(Pointer& pointer, GameObject* hit) {
    PointerEventData& data = pointer.data;
    GameObject* old = data.pointerEnter.Get();
    if (old == hit) {
        return;
    }
    if (old) {
        ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(
            old, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Changed between the two calls: exit handlers still see the object being left in
    // pointerEnter, enter handlers see the new one.
    data.pointerEnter = hit;
    if (hit) {
        ExecuteEvents::ExecuteHierarchy<IPointerEnterHandler>(
            hit, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

// One raycast feeds three separate searches up the ancestors: hover, press and drag. With a button
// inside a draggable list, the button can take the press while the list becomes the drag target.
void EventSystem::Press(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    GameObject* hit = RaycastTop(data.position);
    data.pointerCurrentRaycast = hit;
    data.pointerPressRaycast = hit;
    data.pressPosition = data.position;
    data.eligibleForClick = true;
    data.dragging = false;
    // Reset before the potential-drag event below, so a handler can clear it there and have the
    // drag start at the next Move whatever the distance.
    data.useDragThreshold = true;
    data.delta = Vector2::Zero();
    Hover(pointer, hit);
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // No pointer-down handler was found, so the nearest click handler becomes the pressed object;
    // without this a click-only component would never match in Release.
    if (!press) {
        press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    }
    const float now = Time::unscaledTime();
    if (press && press == data.pointerPress.Get() && now - data.clickTime < 0.3f) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = press;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (GameObject* drag = data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
    pointer.pressed = true;
}

void EventSystem::Move(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    GameObject* hit = RaycastTop(data.position);
    data.pointerCurrentRaycast = hit;
    Hover(pointer, hit);
    GameObject* drag = data.pointerDrag.Get();
    if (!pointer.pressed || !drag) {
        return;
    }
    const float threshold = static_cast<float>(_pixelDragThreshold);
    // Compares squared lengths to avoid a square root. With a threshold of 10, a move of (6, 8)
    // gives 36 + 64 = 100 and starts the drag; a threshold of 0 starts it on the first Move.
    if (!data.dragging && (!data.useDragThreshold ||
                           (data.position - data.pressPosition).SqrMagnitude() >= threshold * threshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // The drag takes the gesture: the pressed object is released without a click.
        if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        }
        // Forgetting the press here keeps Release from sending it a second pointer-up. An object
        // that is both pressed and dragged stays, and hears its pointer-up in Release.
        if (data.pointerPress.Get() != drag) {
            data.pointerPress = nullptr;
        }
        data.eligibleForClick = false;
    }
    // The drag target is fetched again because a begin-drag handler may have destroyed it. A still
    // pointer sends no drag event.
    if (data.dragging && data.pointerDrag.Get() && data.delta.SqrMagnitude() > 0.0f) {
        ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(),
                                             [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

// The order is pointer-up, then click, then end-drag, and the gesture's state is cleared only
// afterwards, so all three handlers can still read it.
void EventSystem::Release(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    GameObject* hit = RaycastTop(data.position);
    data.pointerCurrentRaycast = hit;
    if (GameObject* press = data.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // A click needs the release to resolve to the pressed object itself. Pressing a button's
        // label and releasing on its icon both resolve to the button, so it is clicked; releasing
        // elsewhere gives only the pointer-up.
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        if (data.eligibleForClick && clickHandler == press) {
            ExecuteEvents::Execute<IPointerClickHandler>(
                press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    if (data.dragging) {
        if (GameObject* drag = data.pointerDrag.Get()) {
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    pointer.pressed = false;
}

// Ends a press through Release with the click ruled out, so handlers still get their pointer-up
// and end-drag. A pointer that is not pressed is left untouched.
void EventSystem::Cancel(Pointer& pointer) {
    if (!pointer.pressed) {
        return;
    }
    pointer.data.eligibleForClick = false;
    Release(pointer);
}

void EventSystem::Process() {
    // Touches first; the mouse stands in for a finger only when no finger is down.
    const auto touches = Input::touches();
    if (!touches.empty()) {
        for (const Touch& touch : touches) {
            Pointer& pointer = _pointers[touch.fingerId];
            pointer.data.pointerId = touch.fingerId;
            // A new touch has no earlier position to measure from, so its delta is zero. Later
            // ones subtract the stored position, which must therefore be overwritten only after
            // this line.
            pointer.data.delta =
                touch.phase == TouchPhase::Began ? Vector2::Zero() : touch.position - pointer.data.position;
            pointer.data.position = touch.position;
            switch (touch.phase) {
            case TouchPhase::Began:
                Press(pointer);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(pointer);
                break;
            case TouchPhase::Ended:
                // The last movement is delivered before the release, so a drag ends at the
                // finger's final position.
                Move(pointer);
                Release(pointer);
                Hover(pointer, nullptr); // a lifted finger hovers over nothing
                break;
            case TouchPhase::Canceled:
                Cancel(pointer);
                Hover(pointer, nullptr);
                break;
            }
        }
        // Lifted fingers are dropped. The mouse entry stays, keeping its last position for the
        // next delta.
        std::erase_if(_pointers,
                      [](const auto& entry) { return entry.first != -1 && !entry.second.pressed; });
        return;
    }
    // With no touches reported, a finger still marked as pressed has ended without its own event,
    // so its gesture is cancelled before its entry is removed.
    for (auto& [id, pointer] : _pointers) {
        if (id != -1) {
            Cancel(pointer);
        }
    }
    std::erase_if(_pointers, [](const auto& entry) { return entry.first != -1; });

    Pointer& mouse = _pointers[-1];
    const Vector3 m = Input::mousePosition();
    const Vector2 position{m.x, m.y};
    mouse.data.pointerId = -1;
    mouse.data.delta = position - mouse.data.position;
    mouse.data.position = position;
    if (Input::GetMouseButtonDown(0)) {
        Press(mouse);
    }
    // An idle, unpressed mouse skips the raycast. A pressed one runs Move even when still, so
    // hover follows objects that move beneath it.
    if (mouse.pressed || mouse.data.delta.SqrMagnitude() > 0.0f) {
        Move(mouse);
    }
    // A button-up without a press recorded here is ignored. Down and up in the same frame still
    // run in order, Press, Move, Release.
    if (Input::GetMouseButtonUp(0) && mouse.pressed) {
        Release(mouse);
    }
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.SqrMagnitude() > 0.0f) {
        // The wheel amount is in the event data only during this call, so later mouse events do
        // not carry it.
        mouse.data.scrollDelta = wheel;
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(RaycastTop(position),
                                                        [&](IScrollHandler& h) { h.OnScroll(mouse.data); });
        mouse.data.scrollDelta = Vector2::Zero();
    }
}

} // namespace engine
