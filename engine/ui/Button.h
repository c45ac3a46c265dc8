#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A Selectable that fires onClick when a press is released over it and no drag took the gesture.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<>& onClick() { return _onClick; }
    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event<> _onClick;
};

} // namespace engine
