#pragma once

#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <functional>

class CoroutineManager;

namespace VQ::Banners {

class BannerBase;

// The strip of the carousel: holds the previous, current and next banner side by side, lets the
// player swipe it and slides it to rest with a critically damped motion.
class BannersContainer : public engine::Component,
                         public engine::IBeginDragHandler,
                         public engine::IEndDragHandler,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    // Distance at which a slide counts as arrived.
    static constexpr float Epsilon = 0.1f;
    // A smoothing time below this (a server value of 0, say) would never move the strip.
    static constexpr float MinChangeAnimationDuration = 0.05f;

    // The scene's parts: the moving strip (its parent is this container's rect), the scroll view that
    // drags it and the blocker that catches touches while it slides.
    void Setup(engine::RectTransform* container, engine::ScrollRect* scrollRect,
               engine::Graphic* clickBlocker, float swipeDistance = 5.0f);

    void Initialize(float changeAnimationDuration, CoroutineManager* coroutineManager);
    void SetPrefabs(BannerBase* prev, BannerBase* current, BannerBase* next);
    // The show time ran out: slide to the next banner.
    void OnTimeout();
    void Animate(float target);
    // The click blocker on or off.
    void Lock(bool locked);
    bool IsBusy() const { return _animating || _beingMoved; }

    // Where a drag that ended with the strip at `x` (of `width`) and a last-frame movement of `delta`
    // goes: a banner over, or back to 0.
    static float DragTarget(float x, float width, float delta, float swipeDistance);
    // The slide's smoothing time for the table's value, with its floor.
    static float SmoothingTime(float changeAnimationDuration);

    // The strip moved towards the previous or the next banner: false as the slide starts, true at its end.
    std::function<void(bool full)> EvPrevious;
    std::function<void(bool full)> EvNext;
    // Pointer down (true) and up (false).
    std::function<void(bool down)> EvMouseDown;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    engine::RectTransform* strip() const { return _container.Get(); }
    float stripX() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    float Width();
    void Place(BannerBase* banner, float x);
    void CheckPosition(float delta);
    void OnAnimated(float target, bool full);
    void SetStripX(float x);
    engine::Task MoveLocalX(float target);

    float _swipeDistance = 5.0f;
    engine::Ref<engine::Graphic> _clickBlocker;
    engine::Ref<engine::RectTransform> _container;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<BannerBase> _curr;
    engine::Ref<BannerBase> _next;
    engine::Ref<BannerBase> _prev;
    bool _animating = false;
    bool _beingMoved = false;
    float _changeAnimationDuration = 0.3f;
    engine::Ref<CoroutineManager> _coroutineManager;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::TaskHandle _moveLocalXCoroutine;
    engine::Vector2 _velocity;
};

} // namespace VQ::Banners
