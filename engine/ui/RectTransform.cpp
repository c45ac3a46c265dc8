/*
 * Turns anchors, pivot, size delta and anchored position into a rect and a local position. Sizes
 * are not stored but computed from the parent on request, while the local position is stored and
 * must be synced after each change. The setters therefore write the field, sync this rect, sync
 * the children where they are affected, and mark the layout where it may change. Changes to the
 * local position flow back into the anchored position through OnLocalTransformChanged.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

namespace engine {

RectTransform* RectTransform::CreateChild(std::string name, Transform* parent) {
    return dynamic_cast<RectTransform*>(
        GameObject::Create<RectTransform>(std::move(name), parent)->GetTransform());
}

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<RectTransform*>(parent())) {
        return p->rect();
    }
    // Under a plain parent the anchors have no effect: the size is the size delta and the
    // reference point is the parent's origin.
    return Rect::Zero();
}

// In a parent 800 wide, anchors 0.25 to 0.75 span 400; a size delta of 100 makes the width 500,
// and pivot 0.5 puts x at -250. Each call walks up the chain of parent rects.
Rect RectTransform::rect() const {
    const Rect parentRect = ParentRect();
    const float width = parentRect.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x;
    const float height = parentRect.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y;
    return {-_pivot.x * width, -_pivot.y * height, width, height};
}

// The point between the anchors at the pivot's fraction, in the parent's local space. The anchored
// position is measured from here.
Vector2 RectTransform::AnchorReference() const {
    const Rect parentRect = ParentRect();
    const float ax = _anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x;
    const float ay = _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y;
    return {parentRect.x + parentRect.width * ax, parentRect.y + parentRect.height * ay};
}

void RectTransform::SyncLocalPosition() {
    const Vector2 reference = AnchorReference();
    const Vector3 current = localPosition();
    const Vector3 wanted{reference.x + _anchoredPosition.x, reference.y + _anchoredPosition.y, current.z};
    if (wanted.x == current.x && wanted.y == current.y) {
        return;
    }
    // The flag makes OnLocalTransformChanged ignore this move; otherwise it would recompute the
    // anchored position from rounded sums and let it drift.
    _syncing = true;
    SetLocalPosition(wanted);
    _syncing = false;
}

void RectTransform::OnLocalTransformChanged() {
    if (_syncing) {
        return;
    }
    const Vector2 reference = AnchorReference();
    const Vector3 local = localPosition();
    _anchoredPosition = {local.x - reference.x, local.y - reference.y};
}

void RectTransform::OnTransformParentChanged() {
    // Keeps the local position (as the transform left it) and reads the anchored position anew.
    OnLocalTransformChanged();
    // Runs after the move, so the climb starts from the new parent.
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnDisable() {
    // A group above has to close the gap this rect leaves.
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    _anchorMin = value;
    SyncLocalPosition();
    SyncChildren();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    _anchorMax = value;
    SyncLocalPosition();
    SyncChildren();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::SetPivot(Vector2 value) {
    _pivot = value;
    SyncLocalPosition();
    // The pivot moves the origin of this rect, so the children's reference points shift even
    // though the size stays the same.
    SyncChildren();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::SetSizeDelta(Vector2 value) {
    // Setting the same size again queues no rebuild.
    if (Vector2::ExactlyEquals(value, _sizeDelta)) {
        return;
    }
    _sizeDelta = value;
    SyncLocalPosition();
    SyncChildren();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::SyncChildren() {
    for (int i = 0; i < childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) {
            child->SyncLocalPosition();
            // A child's own size follows ours only when its anchors span.
            if (child->_anchorMin.x != child->_anchorMax.x || child->_anchorMin.y != child->_anchorMax.y) {
                child->SyncChildren();
            }
        }
    }
}

// Neither syncs the children nor marks the layout: the size is unchanged and the children's
// positions are relative to this rect.
void RectTransform::SetAnchoredPosition(Vector2 value) {
    _anchoredPosition = value;
    SyncLocalPosition();
}

Vector2 RectTransform::offsetMin() const {
    return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

// Moves the lower left corner and keeps the upper right one. With position 10, size 100 and pivot
// 0.5 the offsets are -40 and 60; setting the minimum to -20 gives size 80 and position 20, so the
// maximum stays 60.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    _sizeDelta = _sizeDelta - offset;
    _anchoredPosition = _anchoredPosition + Vector2::Scale(offset, Vector2::One() - _pivot);
    SyncLocalPosition();
    SyncChildren();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

// The mirror case: the position shifts by the pivot's share of the change, which keeps the lower
// left corner in place.
void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    _sizeDelta = _sizeDelta + offset;
    _anchoredPosition = _anchoredPosition + Vector2::Scale(offset, _pivot);
    SyncLocalPosition();
    SyncChildren();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

// Writes the fields directly, so the sync and the mark happen once instead of once per setter.
void RectTransform::Stretch() {
    _anchorMin = Vector2::Zero();
    _anchorMax = Vector2::One();
    _sizeDelta = Vector2::Zero();
    _anchoredPosition = Vector2::Zero();
    SyncLocalPosition();
    SyncChildren();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

// With anchors 0 to 1 in a parent 800 wide, a size of 600 stores a delta of -200. When the anchors
// coincide, the delta is the size itself.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parentRect = ParentRect();
    if (axis == Axis::Horizontal) {
        _sizeDelta.x = size - parentRect.width * (_anchorMax.x - _anchorMin.x);
    } else {
        _sizeDelta.y = size - parentRect.height * (_anchorMax.y - _anchorMin.y);
    }
    SyncLocalPosition();
    SyncChildren();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}),
            TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::worldRect() const {
    const auto corners = GetWorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    // Takes the extremes of all four corners, because rotation or a negative scale can make any of
    // them the lowest or highest.
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

} // namespace engine
