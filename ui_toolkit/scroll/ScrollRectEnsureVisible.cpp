/*
 * Slides a list's content so that an item meets the preview pivot, then slides it back.
 * CenterOnItem first saves the content's position and movement type and lifts the scroll limits;
 * ScrollToItem computes the shift and starts the slide. ResetPosition returns to the saved
 * position and restores the limits when it arrives. Both directions share one coroutine handle, so
 * a new slide replaces the running one, and each fires its finished signal only on completion.
 */
#include "ui_toolkit/scroll/ScrollRectEnsureVisible.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/scroll/ScrollSignals.h"

#include <algorithm>
#include <utility>

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float HorizontalResolution = 1920.0f;
constexpr float ScaleCoef = 3413.299f;

// HorizontalResolution / aspect / ScaleCoef; 1 when the screen has no size yet.
float ScaleFactor() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (width <= 0 || height <= 0) {
        return 1.0f;
    }
    // At 1080 x 1920 the aspect is 0.5625 and the result about 1; at 1536 x 2048 it is 0.75 and
    // the result about 0.75.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    return HorizontalResolution / aspect / ScaleCoef;
}

} // namespace

void ScrollRectEnsureVisible::Construct(engine::Container& container) {
    signalBus = container.Resolve<engine::SignalBus>();
}

void ScrollRectEnsureVisible::Awake() {
    if (!_instance) {
        _instance = this;
    }
    // References set beforehand are kept; only empty ones are looked up.
    if (!mScrollRect) {
        mScrollRect = GetComponent<engine::ScrollRect>();
    }
    // The clipping rect is the viewport's (a mask or a rect mask sits there in every list).
    if (!maskTransform && mScrollRect) {
        maskTransform = mScrollRect->viewport();
    }
    if (mScrollRect) {
        mScrollTransform = dynamic_cast<RectTransform*>(mScrollRect->GetTransform());
        mContent = mScrollRect->content();
    }
}

void ScrollRectEnsureVisible::OnDestroy() {
    // Only the remembered instance clears the slot, so destroying another list's component leaves
    // it alone.
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

Vector3 ScrollRectEnsureVisible::GetWidgetWorldPoint(RectTransform* target, Vector2 offset) {
    if (!target) {
        return {};
    }
    const Vector3 local = target->localPosition();
    const Vector2 pivot = target->pivot();
    const engine::Rect rect = target->rect();
    // The offset is measured from the pivot, in the parent's space. With a height of 200, a pivot
    // of 0.5 and a factor of 0.75, a vertical offset of 0.5 becomes 0.667 and the point lies about
    // 33 units above the pivot.
    const Vector3 point{local.x + (offset.x - pivot.x) * rect.width,
                        local.y + (offset.y / ScaleFactor() - pivot.y) * rect.height, local.z};
    engine::Transform* parent = target->parent();
    return parent ? parent->TransformPoint(point) : point;
}

void ScrollRectEnsureVisible::CenterOnItem(RectTransform* target) {
    if (!mScrollRect || !mContent) {
        return;
    }
    // Already unrestricted means a preview is in progress, so choosing another item then must not
    // overwrite the saved position. Unrestricted movement lets the content go beyond its edges,
    // which an item near the end of the list may need.
    if (mScrollRect->movementType() != engine::ScrollRect::MovementType::Unrestricted) {
        _currentMovementType = mScrollRect->movementType();
        _currentPosition = mContent->localPosition();
        _remembered = true;
        mScrollRect->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
        mScrollRect->SetInertia(false);
    }
    ScrollToItem(target);
}

void ScrollRectEnsureVisible::ScrollToItem(RectTransform* target) {
    if (!mScrollRect || !mContent || !mScrollTransform || !target || !_previewPivot) {
        return;
    }
    const Vector2 centre{0.5f, 0.5f};
    // Both points are brought into the scroll view's own space, so their difference can be added
    // to the content's local position.
    const Vector3 item = mScrollTransform->InverseTransformPoint(GetWidgetWorldPoint(target, centre));
    const Vector3 pivot =
        mScrollTransform->InverseTransformPoint(GetWidgetWorldPoint(_previewPivot.Get(), centre));
    // An axis the list does not scroll on gets no shift.
    Vector3 shift{mScrollRect->horizontal() ? pivot.x - item.x : 0.0f,
                  mScrollRect->vertical() ? pivot.y - item.y : 0.0f, 0.0f};
    const Vector3 from = mContent->localPosition();
    StartSlide(Vector3{from.x + shift.x, from.y + shift.y, 0.0f}, [this] {
        if (signalBus) {
            signalBus->Fire<OnSharingZoominFinishedSignal>();
        }
    });
}

void ScrollRectEnsureVisible::ResetPosition() {
    if (!mContent) {
        return;
    }
    StartSlide(_currentPosition, [this] {
        // The limits return only after the slide; restored earlier, they could pull the content
        // while it is still moving.
        if (mScrollRect && _remembered) {
            mScrollRect->SetMovementType(_currentMovementType);
            _remembered = false;
        }
        if (mScrollRect) {
            mScrollRect->SetInertia(true);
        }
        if (signalBus) {
            signalBus->Fire<OnSharingZoomoutFinishedSignal>();
        }
    });
}

void ScrollRectEnsureVisible::StopSlide() {
    if (_setNormalizedPositionCoroutine.IsRunning()) {
        _setNormalizedPositionCoroutine.Stop();
    }
    _setNormalizedPositionCoroutine = {};
}

void ScrollRectEnsureVisible::StartSlide(Vector3 finish, std::function<void()> done) {
    StopSlide();
    // Each slide runs on the component it moves, so it stops with it; the class-wide instance is only
    // remembered weakly and never outlives its scene.
    if (!_instance) {
        _instance = this;
    }
    ScrollRectEnsureVisible* host = this;
    _setNormalizedPositionCoroutine = host->StartTask(Slide(finish, std::move(done)));
}

engine::Task ScrollRectEnsureVisible::Slide(Vector3 finish, std::function<void()> done) {
    const Vector3 start = mContent ? mContent->localPosition() : Vector3{};
    float v = 0.0f;
    // `_speed` is in slides per second: at 2 a slide takes about half a second, whatever the
    // distance.
    while (v < 1.0f) {
        co_await engine::NextFrame{};
        if (!mContent) {
            co_return;
        }
        v += engine::Time::deltaTime() * _speed;
        // A long frame can push `v` past 1; the clamp makes the content stop exactly at the
        // finish.
        const float t = std::clamp(v, 0.0f, 1.0f);
        mContent->SetLocalPosition(
            Vector3{start.x + (finish.x - start.x) * t, start.y + (finish.y - start.y) * t, 0.0f});
    }
    co_await engine::NextFrame{};
    // Cleared before the callback, so `sliding()` is already false there and a slide started from
    // it does not stop this coroutine.
    _setNormalizedPositionCoroutine = {};
    if (done) {
        done();
    }
}
