/*
 * Decides at the start of a drag whether the gesture belongs to the parent scroll view, and if so
 * forwards it there until it ends. The choice sits in _routing, which the later drag events read,
 * so the direction is judged once per gesture.
 */
#include "gallery/imagelist/NestedScrollRelay.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"

#include <cmath>

void NestedScrollRelay::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    if (engine::ScrollRect* parent = _parent.Get()) {
        parent->OnInitializePotentialDrag(eventData);
    }
}

void NestedScrollRelay::OnBeginDrag(engine::PointerEventData& eventData) {
    const engine::Vector2 moved = eventData.position - eventData.pressPosition;
    engine::ScrollRect* parent = _parent.Get();
    // A move of (4, 10) from the press point goes to the parent, while (10, 4) or an even (5, 5)
    // stays with the row.
    _routing = parent && std::abs(moved.y) > std::abs(moved.x);
    if (_routing) {
        // The row holds still while the page moves.
        if (auto* own = GetGameObject()->GetComponent<engine::ScrollRect>(); own && own != parent) {
            // The row's own setting is saved so that OnEndDrag can put it back, whichever value it
            // had.
            _ownHorizontal = own->horizontal();
            own->SetHorizontal(false);
        }
        parent->OnBeginDrag(eventData);
    }
}

void NestedScrollRelay::OnDrag(engine::PointerEventData& eventData) {
    if (engine::ScrollRect* parent = _parent.Get(); parent && _routing) {
        parent->OnDrag(eventData);
    }
}

void NestedScrollRelay::OnEndDrag(engine::PointerEventData& eventData) {
    if (engine::ScrollRect* parent = _parent.Get(); parent && _routing) {
        parent->OnEndDrag(eventData);
    }
    // Kept apart from the parent check above, so the row gets its setting back even if the parent
    // went away during the drag.
    if (_routing) {
        if (auto* own = GetGameObject()->GetComponent<engine::ScrollRect>(); own && own != _parent.Get()) {
            own->SetHorizontal(_ownHorizontal);
        }
    }
    _routing = false;
}
