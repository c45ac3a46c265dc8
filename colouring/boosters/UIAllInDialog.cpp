/*
 * Runs the yes or no question shown before the all-in booster acts. Awake wires the page's buttons
 * and pager, Open stores the two answers and slides the page in, and a button or the back key
 * leads to ConfirmAllIn or DeclineAllIn, which put the screen back before running the caller's
 * callback. The nested Dialog handles the page alone: its `_opened` flag records what was asked
 * for, while Opened() reports what the pager and canvas group currently show. Showing takes a task
 * on the coroutine manager; hiding waits until the slide has ended.
 */
#include "colouring/boosters/UIAllInDialog.h"

#include "core/backkey/BackButtonManager.h"
#include "core/debug/DebugManager.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Screen.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RectTransform.h"
#include "gallery/sound/AudioManager.h"
#include "ui_toolkit/overlay/SharingMenuSignals.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"

#include <cmath>
#include <string>

// --- The dialog ---

void UIAllInDialog::Construct(engine::Container& container) {
    // Each service may be absent, so every use below checks for null first.
    _coroutineManager = container.TryResolve<CoroutineManager>();
    _backButtonManager = container.TryResolve<BackButtonManager>();
    _blur = container.TryResolve<UIBlackoutImage>();
    _signalBus = container.TryResolve<engine::SignalBus>();
}

void UIAllInDialog::Awake() {
    // Construct has to run earlier for the page to get its runner here; Open passes the runner
    // again.
    _confirmDialog.Initialize(this, _coroutineManager.Get());
}

void UIAllInDialog::OnDestroy() {
    _confirmDialog.StopTasks();
}

void UIAllInDialog::Open(bool confirm, std::function<void()> rewardCallback,
                         std::function<void()> declineCallback) {
    // Returning here runs neither callback, so the caller gets no answer.
    if (!confirm || !_confirmDialog.Active()) {
        return;
    }
    if (_blur) {
        _blur->ActivateOnlyRaw();
    }
    if (_signalBus) {
        _signalBus->Fire(OnSharingZoominSignal{});
    }
    // The lambdas are kept by the page and the back button manager and may be called after the
    // dialog is destroyed; the reference then yields null and the call does nothing.
    engine::Ref<UIAllInDialog> self(this);
    _confirmDialog.Open(
        _coroutineManager.Get(),
        [self, rewardCallback] {
            if (UIAllInDialog* dialog = self.Get()) {
                dialog->ConfirmAllIn(rewardCallback);
            }
        },
        [self, declineCallback] {
            if (UIAllInDialog* dialog = self.Get()) {
                dialog->DeclineAllIn(declineCallback);
            }
        });
    if (_backButtonManager) {
        // The action is registered under `_backObject`, a private object whose address serves as a
        // unique key. Every closing path removes it by that same key.
        _backButtonManager->AddAction(
            [self, declineCallback] {
                if (UIAllInDialog* dialog = self.Get()) {
                    dialog->DeclineAllIn(declineCallback);
                }
            },
            _backObject.get(), 1);
    }
}

void UIAllInDialog::ReleaseScreen() {
    if (_blur) {
        _blur->DeactivateOnlyRaw(false);
    }
}

// The callback runs last, when the cover is gone, the page is closing and the back action is
// removed, so it may open another window or this one again. It is taken by value and so outlives
// any replacement of the stored callbacks.
void UIAllInDialog::ConfirmAllIn(std::function<void()> callback) {
    ReleaseScreen();
    _confirmDialog.Close();
    if (_backButtonManager) {
        _backButtonManager->RemoveAction(_backObject.get());
    }
    if (callback) {
        callback();
    }
}

void UIAllInDialog::DeclineAllIn(std::function<void()> callback) {
    ReleaseScreen();
    if (_signalBus) {
        _signalBus->Fire(OnSharingZoomoutSignal{});
    }
    _confirmDialog.Close();
    if (_backButtonManager) {
        _backButtonManager->RemoveAction(_backObject.get());
    }
    if (callback) {
        callback();
    }
}

void UIAllInDialog::Close() {
    // Opened() can stay true while the page slides out, until the canvas group stops blocking
    // raycasts.
    if (!_confirmDialog.Opened()) {
        return;
    }
    _confirmDialog.Close();
    ReleaseScreen();
    if (_backButtonManager) {
        _backButtonManager->RemoveAction(_backObject.get());
    }
}

// --- One page ---

void UIAllInDialog::Dialog::Initialize(engine::Component* owner, CoroutineManager* coroutineManager) {
    _coroutineManager = coroutineManager;
    if (engine::Button* ok = _okButton.Get()) {
        _okSubscription = ok->onClick().Subscribe(owner, [this] {
            AudioManager::PlayOneShot(GameEnums::Sounds::Button);
            if (_okCallback) {
                // The callback may close the page and replace the stored ones.
                std::function<void()> callback = _okCallback;
                callback();
            }
        });
    }
    if (engine::Button* cancel = _cancelButton.Get()) {
        _cancelSubscription = cancel->onClick().Subscribe(owner, [this] {
            AudioManager::PlayOneShot(GameEnums::Sounds::Button);
            if (_cancelCallback) {
                std::function<void()> callback = _cancelCallback;
                callback();
            }
        });
    }
    if (engine::ScrollSnap* snap = _scrollSnap.Get()) {
        _changeEndSubscription = snap->OnSelectionChangeEndEvent().Subscribe(
            owner, [this](int page) { OnSelectionChangeEnd(page); });
    }
    // The first-frame task runs on the owner, so it is started only if the owner is active in the
    // hierarchy.
    if (owner->GetGameObject()->activeInHierarchy()) {
        owner->StartTask(FirstFrame());
    }
}

// Hides the closed page one frame after waking, unless Open was called in the meantime.
engine::Task UIAllInDialog::Dialog::FirstFrame() {
    if (!_disableIfClose) {
        co_return;
    }
    co_await engine::NextFrame{};
    if (!_opened) {
        DisableWindow();
    }
}

engine::GameObject* UIAllInDialog::Dialog::PageObject() const {
    engine::ScrollSnap* snap = _scrollSnap.Get();
    return snap ? snap->GetGameObject() : nullptr;
}

// With open page 0 and closed page 1: on page 0 the answer is true; on page 1 it is true while the
// group still blocks raycasts, as when a slide has just begun, and false once it doesn't. Without
// a group, the page object's active flag decides.
bool UIAllInDialog::Dialog::Opened() const {
    engine::ScrollSnap* snap = _scrollSnap.Get();
    if (!snap) {
        return false;
    }
    if (snap->CurrentPage() != _closePage) {
        return true;
    }
    if (!_disableIfClose) {
        return false;
    }
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        return group->blocksRaycasts();
    }
    engine::GameObject* page = PageObject();
    return page && page->activeSelf();
}

void UIAllInDialog::Dialog::Open(CoroutineManager* coroutineManager, std::function<void()> okCallback,
                                 std::function<void()> cancelCallback) {
    _okCallback = std::move(okCallback);
    _cancelCallback = std::move(cancelCallback);
    // Set before the task starts, so that neither FirstFrame nor the end of an earlier closing
    // slide hides the page again.
    _opened = true;
    if (coroutineManager) {
        _coroutineManager = coroutineManager;
    }
    // Drops an earlier opening that is still waiting, so that two tasks never drive the pager.
    _openCoroutine.Stop();
    if (CoroutineManager* runner = _coroutineManager.Get()) {
        _openCoroutine = runner->StartTask(OpenCoroutine());
    }
}

engine::Task UIAllInDialog::Dialog::OpenCoroutine() {
    engine::GameObject* page = PageObject();
    // Needed when the page is hidden by deactivating its object: it gets one frame awake before it
    // is told to slide. With a canvas group the object normally stays active and this wait is
    // skipped.
    if (_disableIfClose && page && !page->activeSelf()) {
        EnableWindow();
        co_await engine::NextFrame{};
        // The page (and the dialog holding this task's frame) may be gone after the wait.
        if (!_scrollSnap) {
            co_return;
        }
    }
    EnableWindow();
    if (engine::ScrollSnap* snap = _scrollSnap.Get()) {
        snap->GoToScreen(_openPage);
    }
}

void UIAllInDialog::Dialog::Close() {
    // Cleared before the slide, because OnSelectionChangeEnd hides the page only when this flag is
    // false.
    _opened = false;
    if (engine::ScrollSnap* snap = _scrollSnap.Get()) {
        snap->GoToScreen(_closePage);
    }
    // Otherwise an opening still waiting for its frame would slide the page back in.
    _openCoroutine.Stop();
}

void UIAllInDialog::Dialog::OnSelectionChangeEnd(int page) {
    if (page == _openPage && _opened) {
        auto* rect = _okButton ? dynamic_cast<engine::RectTransform*>(_okButton->GetTransform()) : nullptr;
        if (rect) {
            // Where a desktop test presses it (window pixels, origin top left).
            const engine::Vector2 centre = rect->worldRect().center();
            // World y grows upwards and window y downwards, hence the subtraction: on a screen
            // 1920 high, a centre at y 500 is logged as 1420.
            DebugManager::Log(
                "[UIAllInDialog] open ok window " + std::to_string(std::lround(centre.x)) + " " +
                std::to_string(std::lround(static_cast<float>(engine::Screen::height()) - centre.y)));
        }
    }
    // The flag matters if the page was reopened during its closing slide: it must then stay
    // visible.
    if (page == _closePage && _disableIfClose && !_opened) {
        DisableWindow();
    }
}

// The group takes precedence over the object. In the built dialog the pager sits on the dialog's
// own root, so deactivating that object would switch off the dialog as well.
void UIAllInDialog::Dialog::EnableWindow() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(1.0f);
        group->SetBlocksRaycasts(true);
    } else if (engine::GameObject* page = PageObject()) {
        page->SetActive(true);
    }
}

void UIAllInDialog::Dialog::DisableWindow() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetBlocksRaycasts(false);
    } else if (engine::GameObject* page = PageObject()) {
        page->SetActive(false);
    }
}
