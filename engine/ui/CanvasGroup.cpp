#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

void CanvasGroup::SetAlpha(float value) {
    _alpha = std::clamp(value, 0.0f, 1.0f);
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (Transform* t = object ? object->GetTransform() : nullptr; t; t = t->parent()) {
        for (CanvasGroup* group : t->GetGameObject()->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) {
                continue;
            }
            if (!group->interactable()) {
                return false;
            }
            if (group->ignoreParentGroups()) {
                return true;
            }
        }
    }
    return true;
}

} // namespace engine
