/*
 * Scrolls by moving the content's anchored position beneath a viewport. Drag and wheel handlers
 * move it directly, and LateUpdate adds inertia, springs it back and reports changes. Limits are
 * checked in the viewport's local space: contentBounds and viewBounds give the two rects, and
 * CalculateOffset gives the correction that brings the content back into range. LateUpdate ends by
 * storing the current state, which the next frame needs for velocity and change detection.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/base/Mathf.h"
#include "engine/tasks/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Softens an overshoot so that it approaches the view size but never reaches it. Pulling 100 past
// the edge of a view of 200 gives (1 - 1/1.275) * 200, about 43. The sign of the input is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

// Without an assigned viewport, the object's own rect serves as the view.
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = _viewport.Get()) {
        return v;
    }
    return dynamic_cast<RectTransform*>(GetTransform());
}

Rect ScrollRect::viewBounds() const {
    RectTransform* view = viewport();
    return view ? view->rect() : Rect::Zero();
}

Rect ScrollRect::contentBounds() const {
    RectTransform* content = _content.Get();
    RectTransform* view = viewport();
    if (!content || !view) {
        return Rect::Zero();
    }
    // Going through world corners takes the content's scale and rotation into account.
    const auto corners = content->GetWorldCorners();
    Vector2 min{INFINITY, INFINITY};
    Vector2 max{-INFINITY, -INFINITY};
    for (const Vector3& corner : corners) {
        const Vector3 local = view->InverseTransformPoint(corner);
        min = Vector2::Min(min, {local.x, local.y});
        max = Vector2::Max(max, {local.x, local.y});
    }
    Rect bounds = Rect::MinMaxRect(min.x, min.y, max.x, max.y);
    // Content smaller than the view counts as the view's size, placed by the content's pivot, so it
    // has no room to move on that axis.
    const Rect viewRect = view->rect();
    const Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewRect.size()[axis] - bounds.size()[axis];
        if (excess > 0.0f) {
            Vector2 position = bounds.position();
            Vector2 size = bounds.size();
            // With content 100 high, a view of 300 and pivot y 1, the bottom drops by 200 and the
            // top stays. With pivot y 0 the top grows instead.
            position[axis] -= excess * pivot[axis];
            size[axis] = viewRect.size()[axis];
            bounds = Rect(position, size);
        }
    }
    return bounds;
}

// Returns what must be added, after moving by delta, to close a gap at an edge. With a view from
// -100 to 100 and content from -100 to 300, a delta of 30 leaves a gap on the left and returns
// -30. Since contentBounds is never smaller than the view, at most one edge per axis can show a
// gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) {
        return offset;
    }
    const Rect content = contentBounds();
    const Rect view = viewBounds();
    Vector2 min = content.min();
    Vector2 max = content.max();
    if (_horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > view.xMin()) {
            offset.x = view.xMin() - min.x;
        } else if (max.x < view.xMax()) {
            offset.x = view.xMax() - max.x;
        }
    }
    if (_vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < view.yMax()) {
            offset.y = view.yMax() - max.y;
        } else if (min.y > view.yMin()) {
            offset.y = view.yMin() - min.y;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    const Vector2 current = content->anchoredPosition();
    // An axis that is switched off keeps its current value, whatever the caller asked for.
    if (!_horizontal) {
        position.x = current.x;
    }
    if (!_vertical) {
        position.y = current.y;
    }
    if (!Vector2::ExactlyEquals(position, current)) {
        content->SetAnchoredPosition(position);
    }
}

Vector2 ScrollRect::LocalCursor(Vector2 screen) const {
    RectTransform* view = viewport();
    if (!view) {
        return screen;
    }
    // Takes the screen pixel as a world point, so the canvas's world units must match screen
    // pixels.
    const Vector3 local = view->InverseTransformPoint({screen.x, screen.y, 0.0f});
    return {local.x, local.y};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A press stops a running glide before any drag begins.
    _velocity = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !_content) {
        return;
    }
    // Both starting points are stored so that OnDrag works from the total movement; adding up
    // single steps would gather errors.
    _pointerStartLocalCursor = LocalCursor(eventData.position);
    _contentStartPosition = _content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || !isActiveAndEnabled() || !_content) {
        return;
    }
    const Vector2 pointerDelta = LocalCursor(eventData.position) - _pointerStartLocalCursor;
    Vector2 position = _contentStartPosition + pointerDelta;
    // The limits are measured from where the content is now, so the wanted position is passed as a
    // difference from that.
    const Vector2 offset = CalculateOffset(position - _content->anchoredPosition());
    position = position + offset;
    // The position already sits at the edge here; the softened overshoot is then let back out. An
    // offset of -100 in a view of 200 leaves the content about 43 past the edge.
    if (_movementType == MovementType::Elastic) {
        const Rect view = viewBounds();
        if (offset.x != 0.0f) {
            position.x -= RubberDelta(offset.x, view.width);
        }
        if (offset.y != 0.0f) {
            position.y -= RubberDelta(offset.y, view.height);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity stays, and LateUpdate carries the glide on from it.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !_content) {
        return;
    }
    Vector2 delta = eventData.scrollDelta;
    // Wheel up shows what is above: the content moves down.
    delta.y *= -1.0f;
    // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel also
    // scrolls a vertical list.
    if (_vertical && !_horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    }
    if (_horizontal && !_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    Vector2 position = _content->anchoredPosition() + delta * _scrollSensitivity;
    // Elastic content may overshoot here, and LateUpdate pulls it back.
    if (_movementType == MovementType::Clamped) {
        position = position + CalculateOffset(position - _content->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() {
    // The first LateUpdate after enabling then has no earlier state to compare with and raises no
    // change event.
    _hasPrev = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    // Unscaled time keeps scrolling alive while the game's time scale is zero.
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::Zero());
    if (!_dragging && dt > 0.0f && (offset.SqrMagnitude() > 0.0f || _velocity.SqrMagnitude() > 0.0f)) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // An axis out of range springs to the edge and ignores inertia until it is back
            // inside.
            if (_movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = _velocity[axis];
                const float smooth = std::max(_elasticity, 0.0001f);
                position[axis] =
                    Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed, smooth, dt);
                // Speeds below one unit per second are cut to zero, so the motion ends instead of
                // creeping on.
                if (std::fabs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                _velocity[axis] = speed;
            } else if (_inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate. A
                // rate of 0.25 over 0.5 seconds halves the speed.
                _velocity[axis] *= std::pow(_decelerationRate, dt);
                if (std::fabs(_velocity[axis]) < 1.0f) {
                    _velocity[axis] = 0.0f;
                }
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (_movementType == MovementType::Clamped) {
            position = position + CalculateOffset(position - content->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia && dt > 0.0f) {
        // The velocity is sampled while dragging so the content can glide on release. Blending
        // evens out jerky frames: at a dt of 0.02 it moves a fifth of the way to the new value.
        const Vector2 newVelocity = (content->anchoredPosition() - _prevPosition) * (1.0f / dt);
        _velocity = Vector2::Lerp(_velocity, newVelocity, dt * 10.0f);
    }
    const Rect contentNow = contentBounds();
    const Rect viewNow = viewBounds();
    const Vector2 positionNow = content->anchoredPosition();
    // Resizing the content or the view also counts as a change, because the normalized position
    // depends on both.
    if (_hasPrev && (!SameRect(contentNow, _prevContentBounds) || !SameRect(viewNow, _prevViewBounds) ||
                     !Vector2::ExactlyEquals(positionNow, _prevPosition))) {
        _onValueChanged.Invoke(normalizedPosition());
    }
    // Reads the state again after the listeners ran, so a move made by a listener is not reported
    // in the next frame.
    UpdatePrevData();
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* content = _content.Get()) {
        _prevPosition = content->anchoredPosition();
    }
    _prevContentBounds = contentBounds();
    _prevViewBounds = viewBounds();
    _hasPrev = true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    const Rect content = contentBounds();
    const Rect view = viewBounds();
    // Content that fits has no range to divide by, so the answer is one of the two ends.
    if (content.width <= view.width + 0.0001f) {
        return view.xMin() > content.xMin() ? 1.0f : 0.0f;
    }
    // 0 means the left edges meet and 1 the right edges. Content 400 wide that starts 50 left of a
    // 200 wide view gives 50 / 200 = 0.25.
    return (view.xMin() - content.xMin()) / (content.width - view.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    const Rect content = contentBounds();
    const Rect view = viewBounds();
    if (content.height <= view.height + 0.0001f) {
        return view.yMin() > content.yMin() ? 1.0f : 0.0f;
    }
    // 0 is the bottom and 1 the top.
    return (view.yMin() - content.yMin()) / (content.height - view.height);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    const Rect bounds = contentBounds();
    const Rect view = viewBounds();
    const float hiddenLength = bounds.size()[axis] - view.size()[axis];
    // Inverts the getters. With the view's minimum at -100, a hidden length of 200 and a value of
    // 0.25, the content's minimum belongs at -150. When the content fits, the hidden length is 0
    // and the value has no effect.
    const float wantedMin = view.min()[axis] - value * hiddenLength;
    Vector2 position = content->anchoredPosition();
    const float moved = position[axis] + wantedMin - bounds.min()[axis];
    if (std::fabs(moved - position[axis]) > 0.01f) {
        position[axis] = moved;
        // Bypasses SetContentAnchoredPosition, so this also moves an axis whose scrolling is
        // switched off.
        content->SetAnchoredPosition(position);
    }
    // Ends any glide on this axis, which would otherwise carry the content away from the place
    // just set.
    _velocity[axis] = 0.0f;
}

} // namespace engine
