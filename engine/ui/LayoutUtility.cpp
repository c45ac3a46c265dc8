/*
 * Answers how large a rect wants to be by asking the active layout elements on its object. The
 * public getters differ in which value they ask for, while Read settles disagreements between
 * elements. Axis 0 means width and any other value means height.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

// The highest priority wins and a tie goes to the larger value. Given 50 at priority 0, then 30
// and 40 at priority 1, the result is 40.
template <class Getter>
float Read(const RectTransform* rect, Getter get, float fallback) {
    if (!rect || !rect->GetGameObject()) {
        return fallback;
    }
    float value = fallback;
    int priority = -1000000;
    for (Component* component : rect->GetGameObject()->GetComponents<Component>()) {
        auto* element = dynamic_cast<ILayoutElement*>(component);
        if (!element || !component->isActiveAndEnabled()) {
            continue;
        }
        const float v = get(*element);
        // A negative value means the element has no opinion. Zero is a real answer and can
        // override a larger value of lower priority.
        if (v < 0.0f) {
            continue;
        }
        const int p = element->layoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Read(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : Read(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float preferred =
        axis == 0 ? Read(
                        rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                  : Read(
                        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // A preferred width of 40 with a minimum of 60 yields 60, even when the two come from
    // different elements.
    return std::max(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Read(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : Read(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

} // namespace engine
