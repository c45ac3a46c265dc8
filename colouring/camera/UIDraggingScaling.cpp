/*
 * Plays a scale tween forwards on press and backwards when the press is over. The drag flag
 * decides which event ends the press: a plain tap shrinks in OnPointerUp, a drag in OnEndDrag, so
 * the reverse tween is not played twice. Without a tweener the handlers just keep the flag.
 */
#include "colouring/camera/UIDraggingScaling.h"

#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "ui_toolkit/tweens/UIRectTransformTweenScale.h"

void UIDraggingScaling::Construct(engine::Container& container) {
    _coroutineManger = container.Resolve<CoroutineManager>();
}

void UIDraggingScaling::SetTweener(UIRectTransformTweenScale* tweener) {
    _tweener = tweener;
}

CoroutineManager* UIDraggingScaling::Runner() const {
    // Elements built from templates are not injected: they share the scene's runner.
    if (CoroutineManager* runner = _coroutineManger.Get()) {
        return runner;
    }
    return CoroutineManager::Instance();
}

void UIDraggingScaling::OnPointerDown(engine::PointerEventData&) {
    // The flag stays true after a drag has ended, so a new press must reset it before its release
    // is judged.
    _dragiing = false;
    if (UIRectTransformTweenScale* tweener = _tweener.Get()) {
        tweener->Play(true, Runner());
    }
}

void UIDraggingScaling::OnPointerUp(engine::PointerEventData&) {
    if (_dragiing) {
        return;
    }
    if (UIRectTransformTweenScale* tweener = _tweener.Get()) {
        tweener->Play(false, Runner());
    }
}

void UIDraggingScaling::OnBeginDrag(engine::PointerEventData&) {
    _dragiing = true;
}

void UIDraggingScaling::OnEndDrag(engine::PointerEventData&) {
    if (!_dragiing) {
        return;
    }
    if (UIRectTransformTweenScale* tweener = _tweener.Get()) {
        tweener->Play(false, Runner());
    }
}
