/*
 * Gives layout groups their common steps: collecting the children, storing the totals, and turning
 * an offset from the top left into anchors and positions. Derived groups collect children in the
 * horizontal pass, store their totals with SetLayoutInputForAxis, and later place each child with
 * GetStartOffset and SetChildAlongAxis. Axis 0 is width and axis 1 is height throughout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const {
    // Null when the object's transform is not a RectTransform; the callers below check for it
    // before reading the rect.
    return dynamic_cast<RectTransform*>(GetTransform());
}

void LayoutGroup::SetDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    RectTransform* self = rectTransform();
    if (!self) {
        return;
    }
    for (int i = 0; i < self->childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(self->GetChild(i));
        if (!child || !child->GetGameObject()->activeInHierarchy()) {
            continue;
        }
        bool ignored = false;
        for (Component* c : child->GetGameObject()->GetComponents<Component>()) {
            // A disabled ignorer has no say; one enabled component that asks to be ignored is
            // enough.
            if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c);
                ignorer && c->isActiveAndEnabled() && ignorer->ignoreLayout()) {
                ignored = true;
            }
        }
        if (!ignored) {
            _rectChildren.push_back(child);
        }
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int value = static_cast<int>(_childAlignment);
    // Reads the anchor as a cell in rows of three: 5 gives 5 % 3 = 2, so 1 across, and 5 / 3 = 1,
    // so 0.5 down.
    return axis == 0 ? static_cast<float>(value % 3) * 0.5f : static_cast<float>(value / 3) * 0.5f;
}

// Where the content starts, measured from the left or top edge. With 200 available, content of 100
// and paddings of 10 left and 30 right, the surplus is 60, so centred content starts at 10 + 30 =
// 40. Content that is too large gives a negative surplus and, unless aligned to the start, moves
// back past the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace = requiredSpaceWithoutPadding +
                                static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    const RectTransform* self = rectTransform();
    const float available = self ? self->rect().size()[axis] : 0.0f;
    const float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    Vector2 anchorMin = child->anchorMin();
    Vector2 anchorMax = child->anchorMax();
    // Both anchors meet at the left or top edge, so on this axis sizeDelta is the size itself and
    // the position counts from that edge.
    anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
    anchorMax[axis] = anchorMin[axis];
    child->SetAnchorMin(anchorMin);
    child->SetAnchorMax(anchorMax);
    Vector2 sizeDelta = child->sizeDelta();
    sizeDelta[axis] = size;
    child->SetSizeDelta(sizeDelta);
    Vector2 position = child->anchoredPosition();
    // The position is that of the pivot, and y grows upwards: pos 10, size 40 and pivot 0.5 give
    // 30 across, or -30 down.
    position[axis] = axis == 0 ? pos + size * child->pivot().x : -pos - size * (1.0f - child->pivot().y);
    child->SetAnchoredPosition(position);
}

} // namespace engine
