/*
 * Drives a position tween from the scroll position of a list. Each scroll event measures how far
 * the content has moved from its start position and hands the tween a share of the content's
 * height. The result menu's signals suspend this when `_checkSharingWindow` is set: opening plays
 * the tween forward and blocks scroll updates, zooming out stops it and lets them through again.
 */
#include "ui_toolkit/overlay/UITweenLinker.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/tasks/Awaitables.h"
#include "ui_toolkit/overlay/SharingMenuSignals.h"

#include <cmath>

namespace {

// Content shorter than this has nothing to scroll by.
constexpr float MinContentHeight = 1e-4f;

} // namespace

void UITweenLinker::Construct(engine::Container& container) {
    _signalBus = container.Resolve<engine::SignalBus>();
    _showSharingSubscription = {};
    _zoomoutSubscription = {};
    if (_signalBus) {
        _showSharingSubscription =
            _signalBus->Subscribe<ShowSharingMenuSignal>(this, [this] { OnShowSharingMenu(); });
        _zoomoutSubscription =
            _signalBus->Subscribe<OnSharingZoomoutSignal>(this, [this] { OnSharingZoomout(); });
    }
}

void UITweenLinker::Initialize(engine::RectTransform* rect) {
    _mainRect = rect;
    _startPosition = ContentPosition();
    // Dropped first, so a second call does not leave the previous subscription running, even when
    // no scroll view is set.
    _scrollSubscription = {};
    if (engine::ScrollRect* scroll = _scrollRect.Get()) {
        _scrollSubscription =
            scroll->onValueChanged().Subscribe(this, [this](engine::Vector2) { OnScrollValueChanged(); });
    }
}

void UITweenLinker::Start() {
    StartTask(TakeStartPositionLater());
}

engine::Task UITweenLinker::TakeStartPositionLater() {
    // The list has laid itself out by then.
    co_await engine::NextFrame{};
    // Replaces the position taken in Initialize, which may predate the layout. Without a followed
    // rect there is nothing to measure.
    if (_mainRect) {
        _startPosition = ContentPosition();
    }
}

engine::Vector2 UITweenLinker::ContentPosition() const {
    const engine::RectTransform* rect = _mainRect.Get();
    if (!rect) {
        return {};
    }
    const engine::Vector3 position = rect->position();
    return {position.x, position.y};
}

void UITweenLinker::OnScrollValueChanged() {
    if (_checkSharingWindow && _sharingOpened) {
        return;
    }
    UIRectTransformTweenPositition* tweener = _tweener.Get();
    engine::RectTransform* rect = _mainRect.Get();
    if (!tweener || !rect) {
        return;
    }
    const engine::Vector2 position = ContentPosition();
    // Only travel in the scrolling direction counts; content pulled past its start the other way
    // leaves the element at its resting place.
    const bool wrongSide = _bottomToTop ? position.y < _startPosition.y : position.y > _startPosition.y;
    const float height = rect->sizeDelta().y;
    // Written as a negated comparison so that a NaN height also ends here rather than in the
    // division below.
    if (wrongSide || !(std::fabs(height) > MinContentHeight)) {
        _curDistance = 0.0f;
        tweener->OnTween(0.0f);
        return;
    }
    // A distance of 100 with `_koef` 4 and a height of 2000 gives 0.2.
    _curDistance = engine::Vector2::Distance(position, _startPosition) * _koef / height;
    tweener->OnTween(_curDistance);
}

void UITweenLinker::OnShowSharingMenu() {
    if (!_checkSharingWindow) {
        return;
    }
    // Set before the tween plays, so scroll events can no longer overwrite its value.
    _sharingOpened = true;
    if (UIRectTransformTweenPositition* tweener = _tweener.Get()) {
        tweener->Play(true, nullptr);
    }
}

void UITweenLinker::OnSharingZoomout() {
    if (!_checkSharingWindow) {
        return;
    }
    if (UIRectTransformTweenPositition* tweener = _tweener.Get()) {
        tweener->Stop(false);
    }
    _sharingOpened = false;
}
