/*
 * Declares the base of the layout groups: it keeps padding, alignment, the collected children and
 * the measured totals. The size getters only return stored totals, so they are right only after
 * the measuring passes have run. Changes to the settings, to the enabled state or to the list of
 * children lead to SetDirty, which requests a rebuild.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

class RectTransform;

// Places its active children that do not ignore layout; anchors them to its top left.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding() const { return _padding; }
    void SetPadding(RectOffset value) {
        _padding = value;
        SetDirty();
    }
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor value) {
        _childAlignment = value;
        SetDirty();
    }

    // Collects the children but measures nothing; an override calls it first and then computes its
    // totals.
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return _totalMin[0]; }
    float preferredWidth() const override { return _totalPreferred[0]; }
    float flexibleWidth() const override { return _totalFlexible[0]; }
    float minHeight() const override { return _totalMin[1]; }
    float preferredHeight() const override { return _totalPreferred[1]; }
    float flexibleHeight() const override { return _totalFlexible[1]; }

    RectTransform* rectTransform() const;
    // Borrowed pointers, refreshed only by the horizontal measuring pass.
    const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    // A child added or removed changes the totals, so the group must be measured again.
    void OnTransformChildrenChanged() override { SetDirty(); }
    void SetDirty();

    float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
    // Stores what the size getters and GetTotal functions return for that axis; each measuring
    // pass must call it, or old totals stay in use.
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // 0, 0.5 or 1 along the axis (for the vertical axis: 0 is the top).
    float GetAlignmentOnAxis(int axis) const;
    // Takes the content size without padding and adds the padding itself, so callers must not
    // include it.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Moves the child and keeps its sizeDelta; the overload with a size also resizes it.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

    std::vector<RectTransform*> _rectChildren;

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    // Index 0 holds width and 1 holds height, in this and the next two arrays.
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
};

} // namespace engine
