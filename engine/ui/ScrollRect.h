#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Moves `content` inside `viewport` by drag and wheel. Movement types: Unrestricted; Elastic (content
// dragged past an edge lags behind the pointer and springs back over `elasticity` seconds); Clamped
// (never past an edge). With inertia the content keeps moving after a drag, slowing by
// decelerationRate per second. onValueChanged fires with the normalised position in every late update
// in which the content moved or the bounds changed, whoever moved it (drag, inertia or code).
// Content bounds are taken in the viewport's space; the content is a child of the viewport.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* content() const { return _content.Get(); }
    void SetContent(RectTransform* value) { _content = value; }
    // The own rect when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* value) { _viewport = value; }
    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool v) { _horizontal = v; }
    bool vertical() const { return _vertical; }
    void SetVertical(bool v) { _vertical = v; }
    MovementType movementType() const { return _movementType; }
    void SetMovementType(MovementType v) { _movementType = v; }
    float elasticity() const { return _elasticity; }
    void SetElasticity(float v) { _elasticity = v; }
    bool inertia() const { return _inertia; }
    void SetInertia(bool v) { _inertia = v; }
    float decelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float v) { _decelerationRate = v; }
    float scrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float v) { _scrollSensitivity = v; }
    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    bool isDragging() const { return _dragging; }

    // 0 at the left/bottom edge, 1 at the right/top edge of the content.
    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }
    void StopMovement() { _velocity = Vector2::Zero(); }

    Event<Vector2>& onValueChanged() { return _onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    // Content and view rectangles in the viewport's space (as of the last update).
    Rect contentBounds() const;
    Rect viewBounds() const;
    // How far the content must move to sit inside the view after moving by `delta` (zero when
    // unrestricted).
    Vector2 CalculateOffset(Vector2 delta) const;

protected:
    void OnEnable() override;
    void LateUpdate() override;

    void SetContentAnchoredPosition(Vector2 position);

private:
    void SetNormalizedPositionOnAxis(float value, int axis);
    void UpdatePrevData();
    Vector2 LocalCursor(Vector2 screen) const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 1.0f;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocalCursor;
    Vector2 _contentStartPosition;
    Vector2 _prevPosition;
    Rect _prevContentBounds;
    Rect _prevViewBounds;
    bool _hasPrev = false;
    Event<Vector2> _onValueChanged;
};

} // namespace engine
