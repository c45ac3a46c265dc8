/*
 * Counts presses from the back key and from the button through one path: both end in CkeckClick,
 * which runs at most one counting task at a time, and that task compares the count with the
 * required number.
 */
#include "core/backkey/UIPressBackToAction.h"

#include "core/backkey/BackButtonManager.h"
#include "core/backkey/BackKeyPress.h"
#include "engine/di/Container.h"
#include "engine/tasks/Awaitables.h"

void UIPressBackToAction::Construct(engine::Container& container) {
    _backButtonManager = container.Resolve<BackButtonManager>();
}

void UIPressBackToAction::Awake() {
    if (_clickAction && _button) {
        _clickSubscription = _button->onClick().Subscribe(this, [this] { CkeckClick(); });
    }
}

void UIPressBackToAction::Update() {
    // An open window's entry on the scene's stack comes first: the press is its to take.
    if (_backButtonManager && _backButtonManager->WantsBackKey()) {
        return;
    }
    if (BackKeyPress::Take()) {
        CkeckClick();
    }
}

void UIPressBackToAction::CkeckClick() {
    // The press is counted before the check for a running task, so one that lands while the task
    // waits still adds to the total read when the wait ends.
    ++_currentCountClicks;
    if (_currentCoroutine.IsRunning()) {
        return;
    }
    if (!GetGameObject()->activeInHierarchy()) {
        _currentCountClicks = 0;
        return;
    }
    _currentCoroutine = StartTask(CheckClickCoroutine());
}

engine::Task UIPressBackToAction::CheckClickCoroutine() {
    if (_currentCountClicks < _countClickToAction) {
        co_await engine::WaitForSecondsRealtime{_timeout};
    }
    const bool reached = _currentCountClicks >= _countClickToAction;
    _currentCountClicks = 0;
    _currentCoroutine = {};
    if (reached) {
        OnClick();
    }
}
