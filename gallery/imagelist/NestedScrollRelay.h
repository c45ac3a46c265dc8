#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"

// On a horizontal row inside a vertical page: a drag that starts mostly across the row's axis moves the
// page instead of the row, so the page scrolls wherever the player grabs it.
class NestedScrollRelay : public engine::Component,
                          public engine::IInitializePotentialDragHandler,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
    void SetParentScroll(engine::ScrollRect* scrollRect) { _parent = scrollRect; }
    engine::ScrollRect* parentScroll() const { return _parent.Get(); }
    // The gesture under way goes to the page.
    bool routing() const { return _routing; }

    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    engine::Ref<engine::ScrollRect> _parent;
    bool _routing = false;
    bool _ownHorizontal = true;
};
