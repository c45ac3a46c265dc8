/*
 * Passes pointer events that reach this object on to handlers among its ancestors, each kind
 * behind its own switch. Propagate climbs from the parent and stops at the first ancestor with an
 * accepted handler, and Accepts applies the black and white lists. Pointer down and begin drag
 * share a flag that keeps a drag from being forwarded as a click.
 */
#include "ui_toolkit/scroll/UIEventSurviveForParent.h"

#include "engine/scene/Transform.h"

#include <algorithm>

bool UIEventSurviveForParent::isBlockingAll() const {
    return !_propagate_Drag && !_propagate_BeginDrag && !_propagate_EndDrag && !_propagate_PointerDown &&
           !_propagate_PointerUp && !_propagate_PointerClick;
}

bool UIEventSurviveForParent::Accepts(engine::Component& component) const {
    // The order sets the priority: a blacklisted component is refused even on a whitelisted
    // object, and a whitelisted object overrides the type tests.
    const bool blacklisted =
        std::any_of(_blacklisted_Components_IN_PARENTS.begin(), _blacklisted_Components_IN_PARENTS.end(),
                    [&component](const auto& ref) { return ref.Get() == &component; });
    if (blacklisted) {
        return false;
    }
    const bool whitelisted =
        std::any_of(_whitelisted_gos.begin(), _whitelisted_gos.end(),
                    [&component](const auto& ref) { return ref.Get() == component.GetGameObject(); });
    if (whitelisted) {
        return true;
    }
    // Empty tests are skipped, as calling an empty function would throw.
    return std::none_of(_blacklistedTypes_IN_PARENTS.begin(), _blacklistedTypes_IN_PARENTS.end(),
                        [&component](const TypeTest& test) { return test && test(component); });
}

template <class T, class F>
void UIEventSurviveForParent::Propagate(F&& call) {
    for (engine::Transform* t = GetTransform()->parent(); t; t = t->parent()) {
        engine::GameObject* ancestor = t->GetGameObject();
        // An inactive ancestor is passed over, but the climb goes on above it.
        if (!ancestor->activeInHierarchy()) {
            continue;
        }
        // Receivers are collected before any is called and held weakly, since one handler may
        // destroy another or change the object's components.
        std::vector<engine::Ref<engine::Component>> receivers;
        for (engine::Component* component : ancestor->GetComponents<engine::Component>()) {
            if (component->isActiveAndEnabled() && dynamic_cast<T*>(component) && Accepts(*component)) {
                receivers.emplace_back(component);
            }
        }
        for (auto& receiver : receivers) {
            if (engine::Component* live = receiver.Get()) {
                call(*dynamic_cast<T*>(live));
            }
        }
        // An ancestor whose handlers were all refused does not end the climb. One with accepted
        // handlers does, even if they were destroyed before their turn.
        if (!receivers.empty()) {
            return;
        }
    }
}

void UIEventSurviveForParent::OnBeginDrag(engine::PointerEventData& eventData) {
    _currentClick = false;
    if (_propagate_BeginDrag) {
        // Drag handlers such as a scroll view expect this preparation before the drag begins. The
        // two calls climb separately, so they may end at different ancestors.
        Propagate<engine::IInitializePotentialDragHandler>(
            [&eventData](engine::IInitializePotentialDragHandler& h) {
                h.OnInitializePotentialDrag(eventData);
            });
        Propagate<engine::IBeginDragHandler>(
            [&eventData](engine::IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
    }
}

void UIEventSurviveForParent::OnDrag(engine::PointerEventData& eventData) {
    if (_propagate_Drag) {
        Propagate<engine::IDragHandler>([&eventData](engine::IDragHandler& h) { h.OnDrag(eventData); });
    }
}

void UIEventSurviveForParent::OnEndDrag(engine::PointerEventData& eventData) {
    if (_propagate_EndDrag) {
        Propagate<engine::IEndDragHandler>(
            [&eventData](engine::IEndDragHandler& h) { h.OnEndDrag(eventData); });
    }
}

void UIEventSurviveForParent::OnPointerDown(engine::PointerEventData& eventData) {
    // Each press starts as a possible click, until a drag begins.
    _currentClick = true;
    if (_propagate_PointerDown) {
        Propagate<engine::IPointerDownHandler>(
            [&eventData](engine::IPointerDownHandler& h) { h.OnPointerDown(eventData); });
    }
}

void UIEventSurviveForParent::OnPointerUp(engine::PointerEventData& eventData) {
    if (_propagate_PointerUp) {
        Propagate<engine::IPointerUpHandler>(
            [&eventData](engine::IPointerUpHandler& h) { h.OnPointerUp(eventData); });
    }
}

void UIEventSurviveForParent::OnPointerClick(engine::PointerEventData& eventData) {
    // Press, drag, release: the flag went true, then false, so the click is not forwarded. A press
    // without a drag leaves it true.
    if (_propagate_PointerClick && _currentClick) {
        Propagate<engine::IPointerClickHandler>(
            [&eventData](engine::IPointerClickHandler& h) { h.OnPointerClick(eventData); });
    }
}
