#include "engine/ui/CanvasGroup.h"

#include "engine/base/Log.h"
#include "engine/scene/DrawnChanges.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace engine {

namespace {

// What `group` decides, walking up from a selectable: an enabled group that is not interactable forbids,
// one that ignores its parents' groups allows, any other leaves it to the groups above.
std::optional<bool> Decision(const CanvasGroup& group) {
    if (!group.enabled()) {
        return std::nullopt;
    }
    if (!group.interactable()) {
        return false;
    }
    if (group.ignoreParentGroups()) {
        return true;
    }
    return std::nullopt;
}

} // namespace

void CanvasGroup::SetAlpha(float value) {
    _alpha = std::clamp(value, 0.0f, 1.0f);
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (Transform* t = object ? object->GetTransform() : nullptr; t; t = t->parent()) {
        for (CanvasGroup* group : t->GetGameObject()->GetComponents<CanvasGroup>()) {
            if (const std::optional<bool> decided = Decision(*group)) {
                return *decided;
            }
        }
    }
    return true;
}

namespace {

// Every group on `object` and above it, nearest first, in component order.
std::vector<CanvasGroup*> GroupsAbove(const GameObject* object) {
    std::vector<CanvasGroup*> groups;
    for (Transform* t = object ? object->GetTransform() : nullptr; t; t = t->parent()) {
        for (CanvasGroup* group : t->GetGameObject()->GetComponents<CanvasGroup>()) {
            groups.push_back(group);
        }
    }
    return groups;
}

} // namespace

bool CanvasGroup::Chain::AllowsInteraction(const GameObject* object) {
    // Objects made, destroyed or moved, components added, removed or (en)abled move one of these on.
    const uint64_t structure = detail::Lifecycle::StructureVersion();
    const uint64_t content = DrawnChanges::ContentGeneration();
    if (object != _object || structure != _structure || content != _content) {
        _object = object;
        _structure = structure;
        _content = content;
        _groups = GroupsAbove(object);
    }
#ifndef NDEBUG
    if (_groups != GroupsAbove(object)) {
        Log::Error("A selectable kept stale canvas groups");
        std::abort();
    }
#endif
    for (const CanvasGroup* group : _groups) {
        if (const std::optional<bool> decided = Decision(*group)) {
            return *decided;
        }
    }
    return true;
}

} // namespace engine
