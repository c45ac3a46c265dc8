#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"

#include <functional>
#include <vector>

// Passes pointer and drag events on to the nearest ancestor that handles them, so that a control
// inside a scroll view does not swallow the scroll gesture; a drag in between cancels the click.
class UIEventSurviveForParent : public engine::Component,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler,
                                public engine::IPointerClickHandler {
public:
    using TypeTest = std::function<bool(const engine::Component&)>;

    bool _propagate_Drag = true;
    bool _propagate_BeginDrag = true;
    bool _propagate_EndDrag = true;
    bool _propagate_PointerDown = true;
    bool _propagate_PointerUp = true;
    bool _propagate_PointerClick = true;
    bool _keep_component_on_top = false; // configured, not consulted

    // Handler types passed over in the ancestors unless their object is white-listed (the extended
    // scroll view of a wrap-around list, once there is one).
    static inline std::vector<TypeTest> _blacklistedTypes_IN_PARENTS;

    void WhitelistObject(engine::GameObject* object) { _whitelisted_gos.emplace_back(object); }
    void BlacklistComponent(engine::Component* component) {
        _blacklisted_Components_IN_PARENTS.emplace_back(component);
    }

    // True when no kind of event is passed on.
    bool isBlockingAll() const;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    template <class T, class F>
    void Propagate(F&& call);
    bool Accepts(engine::Component& component) const;

    bool _currentClick = true;
    std::vector<engine::Ref<engine::GameObject>> _whitelisted_gos;
    std::vector<engine::Ref<engine::Component>> _blacklisted_Components_IN_PARENTS;
};
