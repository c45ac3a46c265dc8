/*
 * Runs the reset confirmation: visibility lives in the canvas group, and accepting starts a task
 * that erases and then quits. Construct supplies the shared task runner, and Initialize hides the
 * window and wires its two buttons, so it must run before taps have any effect. The task handle
 * kept by Accept is what blocks a second erase.
 */
#include "gallery/settings/UIResetProgressWindow.h"

#include "ads_analytics/AnalyticsManager.h"
#include "core/debug/DebugManager.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/platform/Application.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "gallery/settings/DataErase.h"
#include "gallery/sound/AudioManager.h"

void UIResetProgressWindow::Construct(engine::Container& container) {
    _coroutineManager = container.TryResolve<CoroutineManager>();
}

void UIResetProgressWindow::Initialize() {
    // The first window stays the instance while its Ref is set; a later one does not replace it,
    // but still gets its buttons wired.
    if (!_instance) {
        static const bool resetRegistered = (engine::Engine::AddRunStateReset([] { ResetForTests(); }), true);
        (void)resetRegistered;
        _instance = this;
    }
    Hide();
    if (engine::Button* close = _closeButton.Get()) {
        _close = close->onClick().Subscribe(this, [this] {
            AudioManager::PlayOneShot(GameEnums::Sounds::Button);
            Hide();
        });
    }
    if (engine::Button* accept = _acceptButton.Get()) {
        _accept = accept->onClick().Subscribe(this, [this] {
            AudioManager::PlayOneShot(GameEnums::Sounds::Button);
            Accept();
        });
    }
}

void UIResetProgressWindow::Show() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

void UIResetProgressWindow::Hide() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

// Reads back the flag that Show and Hide write, so there is no separate state to keep in step.
// Without a canvas group it is false, even after Show.
bool UIResetProgressWindow::shown() const {
    const engine::CanvasGroup* group = _canvasGroup.Get();
    return group != nullptr && group->blocksRaycasts();
}

void UIResetProgressWindow::Accept() {
    if (_accepting.IsRunning()) {
        return; // one erase at a time: a second tap must not quit halfway through the first
    }
    AnalyticsManager::Instance().LogResetProgress();
    // Prefers the shared runner and falls back to this component; both routes store the handle
    // that the check above relies on.
    if (CoroutineManager* runner = _coroutineManager.Get()) {
        _accepting = runner->StartTask(AcceptCoroutine());
    } else {
        _accepting = StartTask(AcceptCoroutine());
    }
}

engine::Task UIResetProgressWindow::AcceptCoroutine() {
    // Lets the tap's handler return before the erase begins.
    co_await engine::NextFrame{};
    // Each failure is logged; the quit goes on, and nothing is written on the way out.
    data_erase::ClearProgress();
    DebugManager::LogErrorFormat("[{0}]: Accept to clear progress. Application will be close",
                                 GetGameObject()->name());
    // A function given through SetQuit replaces the real quit, so the process keeps running unless
    // that function ends it.
    if (_quit) {
        _quit();
    } else {
        engine::Application::Quit();
    }
}
