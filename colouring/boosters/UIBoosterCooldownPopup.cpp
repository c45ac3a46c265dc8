/*
 * Shows a timed message about the booster's recharge and takes it away again. Open writes the text
 * and starts one coroutine, which plays the tweener forward, waits, plays it back and waits again
 * before disabling the popup object. The coroutine's handle is the shared state: a repeated Open,
 * Hide and the first-frame check all go by it.
 */
#include "colouring/boosters/UIBoosterCooldownPopup.h"

#include "core/localization/LocalizationManager.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/tasks/Awaitables.h"
#include "ui_toolkit/overlay/SharingMenuSignals.h"

#include <cmath>

void UIBoosterCooldownPopup::Construct(engine::Container& container) {
    _coroutineManager = container.TryResolve<CoroutineManager>();
    _signalBus = container.TryResolve<engine::SignalBus>();
}

void UIBoosterCooldownPopup::Start() {
    StartTask(FirstFrame());
}

void UIBoosterCooldownPopup::OnDestroy() {
    _zoomInSubscription.Unsubscribe();
    _openCoroutine.Stop();
}

// The popup is switched off only at the end of the first frame. An Open during that frame already
// has a running handle by then, so its popup stays on.
engine::Task UIBoosterCooldownPopup::FirstFrame() {
    if (_signalBus) {
        _zoomInSubscription = _signalBus->Subscribe<OnSharingZoominSignal>(this, [this] { Hide(); });
    }
    co_await engine::EndOfFrame{};
    if (_disableIfClose && !_openCoroutine.IsRunning()) {
        if (engine::GameObject* popup = _popup.Get()) {
            popup->SetActive(false);
        }
    }
}

engine::TaskHandle UIBoosterCooldownPopup::Run(engine::Task task) {
    if (CoroutineManager* runner = _coroutineManager.Get()) {
        return runner->StartTask(std::move(task));
    }
    return StartTask(std::move(task));
}

std::string UIBoosterCooldownPopup::FormatSeconds(const std::string& format, float time) {
    // 12.9 gives 12; a negative, infinite or NaN time gives 0.
    const long long seconds =
        std::isfinite(time) && time > 0.0f ? static_cast<long long>(std::floor(time)) : 0;
    std::string text = format;
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at)) {
        const std::string value = std::to_string(seconds);
        text.replace(at, 3, value);
        // Continue behind the inserted digits, so each placeholder is replaced once.
        at += value.size();
    }
    return text;
}

void UIBoosterCooldownPopup::Open(float time) {
    if (engine::Text* text = _text.Get()) {
        text->SetText(FormatSeconds(LocalizationManager::GetValue(_textKey), time));
    }
    // Without this stop the earlier run's timer would close the new message: opened at 0 s and
    // again at 2 s, it starts to hide at 5 s, not at 3 s.
    _openCoroutine.Stop();
    _openCoroutine = Run(OpenCoroutine());
}

engine::Task UIBoosterCooldownPopup::OpenCoroutine() {
    engine::Ref<UIBoosterCooldownPopup> self(this);
    if (_disableIfClose) {
        if (engine::GameObject* popup = _popup.Get()) {
            popup->SetActive(true);
        }
    }
    if (IUITweener* tweener = _tweener.Get()) {
        tweener->Play(true, _coroutineManager.Get());
    }
    co_await engine::WaitForSeconds{ShownSeconds};
    // The component can be destroyed during the wait, so the reference is tested before a member
    // is touched.
    if (!self) {
        co_return;
    }
    if (IUITweener* tweener = _tweener.Get()) {
        tweener->Play(false, _coroutineManager.Get());
    }
    co_await engine::WaitForSeconds{HidingSeconds};
    if (!self) {
        co_return;
    }
    if (_disableIfClose) {
        if (engine::GameObject* popup = _popup.Get()) {
            popup->SetActive(false);
        }
    }
    _openCoroutine = {};
}

void UIBoosterCooldownPopup::Hide() {
    if (!_openCoroutine.IsRunning()) {
        return;
    }
    _openCoroutine.Stop();
    _openCoroutine = {};
    if (IUITweener* tweener = _tweener.Get()) {
        tweener->Play(false, _coroutineManager.Get());
    }
}
