#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Transform.h"

#include <array>

namespace engine {

// A Transform laid out in its parent's rectangle: anchors (fractions of the parent rect), a pivot
// (fraction of its own rect), a size delta (size beyond the anchors' span) and an anchored position
// (pivot offset from the anchor reference point). Units are canvas units; y points up.
// The local position follows the layout: setting an anchored position or a parent's size moves it, and
// setting the local position moves the anchored position.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // A new object named `name` under `parent` (none: a root), its transform a RectTransform.
    static RectTransform* CreateChild(std::string name, Transform* parent);

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    // Offsets of the rect's corners from the anchor corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Stretches to fill the parent (anchors 0..1, no offsets).
    void Stretch();

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    // Sets the size along an axis keeping the anchors: size delta = size - the anchors' span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The four world corners: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The world-space rectangle (axis aligned bounds of the corners).
    Rect worldRect() const;

    // The parent's rect when the parent is a RectTransform, else a zero rect.
    Rect ParentRect() const;
    // Recomputes the local position from the layout values; the layout pass runs it top-down.
    void SyncLocalPosition();
    // Children's positions (and the sizes of stretched children) after this rect changed.
    void SyncChildren();

protected:
    void OnLocalTransformChanged() override;
    void OnTransformParentChanged() override;
    // A rect made under a parent takes its layout place once it first wakes.
    void Awake() override { SyncLocalPosition(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 AnchorReference() const;

    Vector2 _anchorMin = {0.5f, 0.5f};
    Vector2 _anchorMax = {0.5f, 0.5f};
    Vector2 _pivot = {0.5f, 0.5f};
    Vector2 _sizeDelta = {100.0f, 100.0f};
    Vector2 _anchoredPosition;
    bool _syncing = false;
};

} // namespace engine
