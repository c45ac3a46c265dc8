/*
 * Maps a pointer position to a value and the value to anchors. UpdateDrag turns the pointer into a
 * fraction of the rect, SetNormalizedValue into a value, and Set limits, stores and shows it
 * before telling listeners.
 */
#include "engine/ui/Slider.h"

#include "engine/base/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::normalizedValue() const {
    // An empty range reads 0 instead of dividing by zero. A range with min above max works too:
    // from 10 to 0, the value 7.5 gives 0.25.
    return _maxValue == _minValue ? 0.0f : Mathf::Clamp01((_value - _minValue) / (_maxValue - _minValue));
}

void Slider::SetNormalizedValue(float v) {
    SetValue(_minValue + (_maxValue - _minValue) * Mathf::Clamp01(v));
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs its bounds in order, hence the min and max.
    float clamped = std::clamp(v, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
    if (_wholeNumbers) {
        clamped = std::round(clamped);
    }
    const bool changed = clamped != _value;
    _value = clamped;
    // Runs even for an unchanged value, because the range may have changed: 5 sits at 0.5 of 0..10
    // but at 0.25 of 0..20.
    UpdateVisuals();
    if (changed && notify) {
        _onValueChanged.Invoke(_value);
    }
}

void Slider::UpdateVisuals() {
    const int axis = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
    const bool reverse = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const float t = normalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 min = fill->anchorMin();
        Vector2 max = fill->anchorMax();
        if (reverse) {
            // At t = 0.25 a reversed fill spans 0.75 to 1, and the handle has both anchors at
            // 0.75. The other axis keeps its anchors.
            min[axis] = 1.0f - t;
            max[axis] = 1.0f;
        } else {
            min[axis] = 0.0f;
            max[axis] = t;
        }
        fill->SetAnchorMin(min);
        fill->SetAnchorMax(max);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 min = handle->anchorMin();
        Vector2 max = handle->anchorMax();
        min[axis] = max[axis] = reverse ? 1.0f - t : t;
        handle->SetAnchorMin(min);
        handle->SetAnchorMax(max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    if (!rect) {
        return;
    }
    const int axis = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
    const bool reverse = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const Vector3 local = rect->InverseTransformPoint({eventData.position.x, eventData.position.y, 0.0f});
    const Rect r = rect->rect();
    const float size = r.size()[axis];
    if (size <= 0.0f) {
        return;
    }
    // With the rect starting at -100 and 200 long, a local coordinate of 40 gives 0.7, or 0.3 when
    // reversed.
    float t = Mathf::Clamp01(((axis == 0 ? local.x : local.y) - r.min()[axis]) / size);
    SetNormalizedValue(reverse ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base call records the press and shows the pressed state; the value then jumps to the
    // pointer.
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) {
        UpdateDrag(eventData);
    }
}

} // namespace engine
