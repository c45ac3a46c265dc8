#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

// Alpha, interactivity and raycast blocking for a whole subtree. Nested groups multiply (alpha) and
// combine (the flags) unless ignoreParentGroups.
class CanvasGroup : public Component {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float value);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // False when an enabled group on `object` or above it (up to one that ignores its parents) is not
    // interactable.
    static bool AllowsInteraction(const GameObject* object);

    // The same for one object asked often (a selectable every frame): the groups on it and above it
    // are found again only when the hierarchy or the components may have changed, their settings are
    // read at each ask.
    class Chain {
    public:
        bool AllowsInteraction(const GameObject* object);

    private:
        const GameObject* _object = nullptr;
        uint64_t _structure = 0;
        uint64_t _content = 0;
        std::vector<CanvasGroup*> _groups;
    };

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace engine
