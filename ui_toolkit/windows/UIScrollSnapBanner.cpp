/*
 * Drives the window by the page its snapper reports. OpenBanner and CloseBanner only request a
 * page; the open state flips and the hooks run when the selection changes, so code and drags share
 * one path. Hiding comes later still, once the snapper has settled on the closed page.
 */
#include "ui_toolkit/windows/UIScrollSnapBanner.h"

#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"

void UIScrollSnapBanner::Construct(engine::Container& container) {
    UIBannerManager::Construct(container);
    _coroutineManager = container.Resolve<CoroutineManager>();
}

void UIScrollSnapBanner::Awake() {
    UIBannerManager::Awake();
    // The base's early return is not visible here, so the same test is repeated before
    // subscribing.
    if (!GetGameObject()->activeInHierarchy()) {
        return;
    }
    if (engine::ScrollSnap* snap = _scrollSnap.Get()) {
        _pageChangedSubscription = snap->OnSelectionPageChangedEvent().Subscribe(
            this, [this](int page) { OnSelectionPageChanged(page); });
        _changeEndSubscription = snap->OnSelectionChangeEndEvent().Subscribe(
            this, [this](int page) { OnSelectionChangeEnd(page); });
    }
}

void UIScrollSnapBanner::Start() {
    StartTask(FirstFrameRoutine());
}

engine::Task UIScrollSnapBanner::FirstFrameRoutine() {
    if (!_disableIfClose) {
        co_return;
    }
    co_await engine::EndOfFrame{};
    DisableWindow();
}

void UIScrollSnapBanner::OpenBanner() {
    if (CoroutineManager* runner = _coroutineManager.Get()) {
        runner->StartTask(OpenBannerCoroutine());
        return;
    }
    // Without the screen's runner the window carries the opening itself, once it is shown.
    EnableWindow();
    // Under an inactive parent the window is still inactive after EnableWindow, and the task is
    // not started.
    if (GetGameObject()->activeInHierarchy()) {
        StartTask(OpenBannerCoroutine());
    }
}

void UIScrollSnapBanner::CloseBanner() {
    if (engine::ScrollSnap* snap = _scrollSnap.Get()) {
        snap->GoToScreen(_closedPage);
    }
}

engine::Task UIScrollSnapBanner::OpenBannerCoroutine() {
    engine::Ref<UIScrollSnapBanner> self(this);
    if (_disableIfClose) {
        EnableWindow();
        // One frame for the shown window to lay out before it slides.
        co_await engine::NextFrame{};
        // The runner can outlive this window, so the reference is tested before any member is
        // touched after the wait.
        if (!self) {
            co_return;
        }
    }
    // Covers windows with `_disableIfClose` off, and undoes a hide made during the waited frame.
    EnableWindow();
    if (engine::ScrollSnap* snap = _scrollSnap.Get()) {
        snap->GoToScreen(_openedPage);
    }
}

void UIScrollSnapBanner::OnSelectionPageChanged(int page) {
    // The status test drops repeats: with pages 0 and 1, a report of 0 while closed runs the open
    // hooks, and a second 0 does nothing.
    if (page == _openedPage && !_currentStatus) {
        _currentStatus = true;
        OnOpenBanner().Invoke();
    } else if (page == _closedPage && _currentStatus) {
        _currentStatus = false;
        OnCloseBanner().Invoke();
    }
}

void UIScrollSnapBanner::OnSelectionChangeEnd(int page) {
    if (page == _closedPage && !_currentStatus && _disableIfClose) {
        DisableWindow();
    }
}

void UIScrollSnapBanner::EnableWindow() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(1.0f);
        group->SetBlocksRaycasts(true);
    }
    if (!GetGameObject()->activeSelf()) {
        GetGameObject()->SetActive(true);
    }
}

void UIScrollSnapBanner::DisableWindow() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetBlocksRaycasts(false);
        // With a canvas group the object stays active, only transparent and letting clicks
        // through; deactivation is for windows without one.
        return;
    }
    GetGameObject()->SetActive(false);
}
