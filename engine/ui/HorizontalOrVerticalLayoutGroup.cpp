/*
 * Measures and places children in a line, for rows and columns alike. CalcAlongAxis adds up the
 * children's sizes on one axis and stores the totals in the base class; SetChildrenAlongAxis later
 * reads those totals to share out the group's real size, so it must run after the measuring of the
 * same axis. Both get child sizes from GetChildSizes, which keeps measuring and placing in
 * agreement. Each has two modes: along the line sizes add up, across it the largest child counts.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/base/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

// Without size control the child's current sizeDelta serves as both min and preferred, so its slot
// can't shrink below it. Force expand still applies then: the slot grows while the child keeps its
// size.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) {
        // Raises the share to at least 1 but keeps larger ones: 0 becomes 1, 3 stays 3.
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding =
        static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    const bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when the axis runs across the line: width (axis 0) in a column, height (axis 1) in a
    // row.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : _rectChildren) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the line children don't add up, so the largest one plus the padding sets the
            // size.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after each child, one too many: three children of 10 with spacing 5
    // give 45, less 5 is 40. With no children there is none to take back.
    if (!alongOtherAxis && !_rectChildren.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // A child may report a preferred size below its min; the total handed on must not.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* self = rectTransform();
    if (!self) {
        return;
    }
    const float size = self->rect().size()[axis];
    const bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float combinedPadding =
        static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (RectTransform* child : _rectChildren) {
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // The child fills the inner size within its limits. With size 100, padding 20, min 30
            // and preferred 50 it gets 50, or 80 if flexible. The inner max keeps the upper bound
            // from falling below min, which std::clamp requires.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float itemFlexibleMultiplier = 0.0f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        if (GetTotalFlexibleSize(axis) == 0.0f) {
            // Nothing can grow, so the whole block is shifted by the alignment. The padding is
            // taken off first because GetStartOffset adds it again.
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        } else {
            // Space per unit of flexible size: a surplus of 60 over a total of 3 gives 20.
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // How far the children get from min to preferred: totals of 100 and 200 in a size of 150 give
    // 0.5. Equal totals are skipped to avoid dividing by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (RectTransform* child : _rectChildren) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            // The child keeps its size and is aligned inside its slot: a child of 40 in a slot of
            // 80 at alignment 0.5 moves by 20.
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children don't pull
        // later ones out of place.
        pos += childSize + _spacing;
    }
}

} // namespace engine
