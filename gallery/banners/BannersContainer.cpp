/*
 * Keeps up to three banners at -width, 0 and +width on a moving strip and turns the end of a drag
 * or a timeout into one slide. Both ways meet in Animate, which reports the start, lets MoveLocalX
 * move the strip frame by frame and reports the end through EvNext or EvPrevious. The listener
 * then reorders the banners and calls SetPrefabs, which puts the strip back at 0. After a change
 * of banner, lifting the touch blocker is left to that listener.
 */
#include "gallery/banners/BannersContainer.h"

#include "core/wiring/CoroutineManager.h"
#include "engine/base/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gallery/banners/BannerBase.h"

#include <algorithm>
#include <cmath>

namespace VQ::Banners {

void BannersContainer::Setup(engine::RectTransform* container, engine::ScrollRect* scrollRect,
                             engine::Graphic* clickBlocker, float swipeDistance) {
    _container = container;
    _scrollRect = scrollRect;
    _clickBlocker = clickBlocker;
    _swipeDistance = swipeDistance;
}

void BannersContainer::Initialize(float changeAnimationDuration, CoroutineManager* coroutineManager) {
    _changeAnimationDuration = changeAnimationDuration;
    _coroutineManager = coroutineManager;
}

// Looks the rect up on first use and keeps it; Place reads _rectTransform directly, so SetPrefabs
// has to call this first.
float BannersContainer::Width() {
    if (!_rectTransform) {
        _rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    }
    engine::RectTransform* rect = _rectTransform.Get();
    return rect ? rect->rect().width : 0.0f;
}

float BannersContainer::stripX() const {
    engine::RectTransform* strip = _container.Get();
    return strip ? strip->anchoredPosition().x : 0.0f;
}

void BannersContainer::SetStripX(float x) {
    if (engine::RectTransform* strip = _container.Get()) {
        strip->SetAnchoredPosition({x, strip->anchoredPosition().y});
    }
}

void BannersContainer::SetPrefabs(BannerBase* prev, BannerBase* current, BannerBase* next) {
    _prev = prev;
    _curr = current;
    _next = next;
    const float width = Width();
    if (engine::RectTransform* strip = _container.Get()) {
        // Resetting the strip does not change the picture: at a width of 800 a slide ends near
        // -800 with the next banner, placed at 800, in the centre, and that banner now comes in as
        // the current one at 0.
        strip->SetAnchoredPosition({0.0f, 0.0f});
    }
    Place(prev, -width);
    Place(current, 0.0f);
    Place(next, width);
    // A single banner cannot be dragged.
    if (engine::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->SetEnabled(next != nullptr);
    }
}

void BannersContainer::Place(BannerBase* banner, float x) {
    if (banner == nullptr) {
        return;
    }
    auto* rect = dynamic_cast<engine::RectTransform*>(banner->GetTransform());
    engine::RectTransform* strip = _container.Get();
    if (rect == nullptr || strip == nullptr) {
        return;
    }
    rect->SetParent(strip, false);
    rect->SetAsFirstSibling();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetLocalScale({1.0f, 1.0f, 1.0f});
    const engine::Rect own = _rectTransform ? _rectTransform->rect() : engine::Rect{};
    rect->SetSizeDelta({own.width, own.height});
    rect->SetAnchoredPosition({x, 0.0f});
    banner->GetGameObject()->SetActive(true);
}

void BannersContainer::Lock(bool locked) {
    if (engine::Graphic* blocker = _clickBlocker.Get()) {
        blocker->GetGameObject()->SetActive(locked);
    }
}

void BannersContainer::OnTimeout() {
    Animate(-Width());
}

// The rightward test comes first, and a flick back towards the centre cancels the change. With a
// width of 800 and a swipe distance of 5, x = 250 gives 800, x = 30 with a delta of 8 also gives
// 800, and x = -50 with a delta of 8 gives 0.
float BannersContainer::DragTarget(float x, float width, float delta, float swipeDistance) {
    if (x > 0.25f * width || delta > swipeDistance) {
        return x > 0.0f ? width : 0.0f;
    }
    if (x < -0.25f * width || delta < -swipeDistance) {
        return x < 0.0f ? -width : 0.0f;
    }
    return 0.0f;
}

float BannersContainer::SmoothingTime(float changeAnimationDuration) {
    // The finite test is needed because std::max would let a NaN through; 0 becomes 0.05 and 0.3
    // stays as it is.
    return std::isfinite(changeAnimationDuration)
               ? std::max(changeAnimationDuration, MinChangeAnimationDuration)
               : MinChangeAnimationDuration;
}

void BannersContainer::Animate(float target) {
    _animating = true;
    Lock(true);
    OnAnimated(target, false);
    _moveLocalXCoroutine.Stop();
    // While inactive there is no slide: the strip jumps to the target and the end is reported
    // within the same call.
    if (!GetGameObject()->activeInHierarchy()) {
        SetStripX(target);
        OnAnimated(target, true);
        return;
    }
    if (CoroutineManager* runner = _coroutineManager.Get()) {
        _moveLocalXCoroutine = runner->StartTask(MoveLocalX(target));
    } else {
        _moveLocalXCoroutine = StartTask(MoveLocalX(target));
    }
}

engine::Task BannersContainer::MoveLocalX(float target) {
    engine::Ref<BannersContainer> self(this);
    while (self) {
        const float x =
            engine::Mathf::SmoothDamp(stripX(), target, _velocity.x, SmoothingTime(_changeAnimationDuration),
                                      engine::Time::deltaTime());
        SetStripX(x);
        if (std::fabs(x - target) <= Epsilon) {
            // The handle is dropped before the end is reported, so a callback that starts or stops
            // a slide does not act on this finishing task.
            _moveLocalXCoroutine = {};
            OnAnimated(target, true);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void BannersContainer::OnAnimated(float target, bool full) {
    const float width = Width();
    if (target > 0.5f * width) {
        if (EvPrevious) {
            EvPrevious(full);
        }
        if (full) {
            _animating = false;
        }
    } else if (target < -0.5f * width) {
        // The callback runs before _animating is cleared, so a load it starts still finds IsBusy
        // true and waits instead of placing banners mid-slide.
        if (EvNext) {
            EvNext(full);
        }
        if (full) {
            _animating = false;
        }
    } else if (full) {
        // Back at the centre no banner has changed and no callback runs, so the blocker has to be
        // lifted here.
        Lock(false);
        _animating = false;
    }
}

void BannersContainer::CheckPosition(float delta) {
    Animate(DragTarget(stripX(), Width(), delta, _swipeDistance));
}

void BannersContainer::Update() {
    // With two banners the other one is always on the side the player drags towards.
    if (_beingMoved && _curr && _next && !_prev) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(_next->GetTransform())) {
            // At a width of 800, a strip dragged to 30 puts the other banner at -800, where its
            // edge shows at once.
            const float x = stripX() > 0.0f ? -Width() : Width();
            if (rect->anchoredPosition().x != x) {
                rect->SetAnchoredPosition({x, 0.0f});
            }
        }
    }
}

void BannersContainer::OnBeginDrag(engine::PointerEventData&) {
    _beingMoved = true;
}

void BannersContainer::OnEndDrag(engine::PointerEventData& eventData) {
    _beingMoved = false;
    CheckPosition(eventData.delta.x);
}

void BannersContainer::OnPointerDown(engine::PointerEventData&) {
    if (EvMouseDown) {
        EvMouseDown(true);
    }
}

void BannersContainer::OnPointerUp(engine::PointerEventData&) {
    if (EvMouseDown) {
        EvMouseDown(false);
    }
}

void BannersContainer::OnDestroy() {
    // The slide may run on the CoroutineManager, so it is ended here explicitly.
    _moveLocalXCoroutine.Stop();
}

} // namespace VQ::Banners
