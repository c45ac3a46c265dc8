#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// Pages a ScrollRect on the same object: each active child of the content is a page, and after a drag
// the content glides (smoothing towards a target, `transitionSpeed` per second) until a page is
// centred in the viewport. A swipe faster than swipeVelocityThreshold goes one page on in its
// direction; a slower drag settles on the nearest page.
// Events: OnSelectionPageChangedEvent when the page nearest the centre changes (also mid-drag),
// OnSelectionChangeStartEvent when a drag or GoToScreen starts moving, OnSelectionChangeEndEvent when
// it settles on a page.
class ScrollSnap : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class Direction { Horizontal = 0, Vertical = 1 };

    Direction direction() const { return _direction; }
    void SetDirection(Direction value) { _direction = value; }
    int startingScreen() const { return _startingScreen; }
    void SetStartingScreen(int value) { _startingScreen = value; }
    float transitionSpeed() const { return _transitionSpeed; }
    void SetTransitionSpeed(float value) { _transitionSpeed = value; }
    float swipeVelocityThreshold() const { return _swipeVelocityThreshold; }
    void SetSwipeVelocityThreshold(float value) { _swipeVelocityThreshold = value; }

    int CurrentPage() const { return _currentPage; }
    int pageCount() const;
    bool isMoving() const { return _lerp; }
    // The content position being glided to.
    Vector2 targetPosition() const { return _target; }
    // Smoothing on glides the content towards the smoothing target each frame (and settles, firing
    // OnSelectionChangeEndEvent, once there). A caller that moves the content itself switches it on
    // with the content's own position as target, so the snapper holds the content where it was put.
    bool smoothing() const { return _lerp; }
    void SetSmoothing(bool value) { _lerp = value; }
    void SetSmoothingTarget(Vector2 contentPosition) { _target = contentPosition; }
    // Glides to a page (clamped to the pages there are).
    void GoToScreen(int page);
    // Jumps there at once (fires the change events as a glide would).
    void SetScreenImmediate(int page);
    void NextScreen() { GoToScreen(_currentPage + 1); }
    void PreviousScreen() { GoToScreen(_currentPage - 1); }
    // The page nearest the viewport's centre now.
    int NearestPage() const;

    Event<int>& OnSelectionPageChangedEvent() { return _pageChanged; }
    Event<>& OnSelectionChangeStartEvent() { return _changeStart; }
    Event<int>& OnSelectionChangeEndEvent() { return _changeEnd; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    ScrollRect* scrollRect() const { return GetComponent<ScrollRect>(); }
    int Axis() const { return _direction == Direction::Horizontal ? 0 : 1; }
    // The content position that centres `page`.
    Vector2 PagePosition(int page) const;
    void TrackPage();

    Direction _direction = Direction::Horizontal;
    int _startingScreen = 0;
    float _transitionSpeed = 7.5f;
    float _swipeVelocityThreshold = 200.0f;
    int _currentPage = 0;
    int _targetPage = 0;
    bool _lerp = false;
    bool _dragging = false;
    Vector2 _target;
    Event<int> _pageChanged;
    Event<> _changeStart;
    Event<int> _changeEnd;
};

} // namespace engine
