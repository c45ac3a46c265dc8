/*
 * Holds a value with its range, and the two rects that display it. Setters for the range and
 * rounding pass the current value through Set again, while those for direction and rects only
 * redraw, so the display follows at once.
 */
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between minValue and maxValue set by pressing or dragging along its rect; the fill rect
// stretches to the value and the handle rect sits at it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float minValue() const { return _minValue; }
    // The value is limited again without an event: raising the minimum to 0.5 turns a value of 0.2
    // into 0.5 silently. Set the range before the value, as a value of 50 assigned while the
    // maximum is still 1 becomes 1.
    void SetMinValue(float v) {
        _minValue = v;
        Set(_value, false);
    }
    float maxValue() const { return _maxValue; }
    void SetMaxValue(float v) {
        _maxValue = v;
        Set(_value, false);
    }
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v) {
        _wholeNumbers = v;
        Set(_value, false);
    }
    float value() const { return _value; }
    // Clamped (and rounded with wholeNumbers); fires onValueChanged when it changes.
    void SetValue(float v) { Set(v, true); }
    // For code that mirrors outside state into the slider and must not trigger its own listener.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    Direction direction() const { return _direction; }
    void SetDirection(Direction v) {
        _direction = v;
        UpdateVisuals();
    }
    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* v) {
        _fillRect = v;
        UpdateVisuals();
    }
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* v) {
        _handleRect = v;
        UpdateVisuals();
    }
    Event<float>& onValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    // Without the threshold the handle follows small movements from the start of the drag.
    void OnInitializePotentialDrag(PointerEventData& eventData) override {
        eventData.useDragThreshold = false;
    }

private:
    // The setters for value, range and rounding meet here; notify decides whether a change reaches
    // the listeners.
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    Event<float> _onValueChanged;
};

} // namespace engine
