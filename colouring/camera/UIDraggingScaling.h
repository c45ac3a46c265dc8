#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Container;
}

class CoroutineManager;
class UIRectTransformTweenScale;

// Grows a UI element while it is pressed and shrinks it back on release, unless the press became a
// drag: then it shrinks when the drag ends.
class UIDraggingScaling : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IBeginDragHandler,
                          public engine::IEndDragHandler {
public:
    // The CoroutineManager; without injection the scene's current one is used.
    void Construct(engine::Container& container);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void SetTweener(UIRectTransformTweenScale* tweener);
    bool dragging() const { return _dragiing; }

private:
    CoroutineManager* Runner() const;

    engine::Ref<UIRectTransformTweenScale> _tweener;
    engine::Ref<CoroutineManager> _coroutineManger;
    bool _dragiing = false;
};
