/*
 * Keeps one settings switch in step across its pager, colour tween, callback and analytics report.
 * A tap only asks the pager to move; OnPage, run by the pager's selection event, passes the new
 * state on, so a tap and a drag end in the same place. The state itself is the pager's current
 * page, not a field here.
 */
#include "gallery/settings/UISettingsToggler.h"

#include "ads_analytics/AnalyticsManager.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollSnap.h"
#include "gallery/sound/AudioManager.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"

void UISettingsToggler::Initialize(bool state, CoroutineManager* coroutineManager,
                                   std::function<void(bool)> callback) {
    _coroutineManager = coroutineManager;
    _callback = std::move(callback);
    const int page = state ? 0 : 1;
    if (engine::ScrollSnap* snap = _scrollSnap.Get()) {
        // Before the page event is heard: setting up is not a change.
        _pageChanged = {};
        snap->SetStartingScreen(page);
        snap->SetScreenImmediate(page);
        _pageChanged = snap->OnSelectionPageChangedEvent().Subscribe(this, [this](int p) { OnPage(p); });
    }
    // Any running tween is stopped before the colour is put straight at its end, 1 for on and 0
    // for off, so the switch opens in its saved state without a fade.
    if (UIImageColorTween* tweener = _tweener.Get()) {
        tweener->Stop(false);
        tweener->OnTween(state ? 1.0f : 0.0f);
    }
    if (engine::Button* button = _button.Get()) {
        _click = button->onClick().Subscribe(this, [this] {
            AudioManager::PlayOneShot(GameEnums::Sounds::Button);
            Flip();
        });
    }
}

void UISettingsToggler::Disable() {
    GetGameObject()->SetActive(false);
}

bool UISettingsToggler::isOn() const {
    const engine::ScrollSnap* snap = _scrollSnap.Get();
    // Without a pager the switch reads as off.
    return snap != nullptr && snap->CurrentPage() == 0;
}

void UISettingsToggler::Flip() {
    engine::ScrollSnap* snap = _scrollSnap.Get();
    if (!snap) {
        return;
    }
    snap->GoToScreen(snap->CurrentPage() == 1 ? 0 : 1);
    // Within one clip length the sound service plays it only once.
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
}

void UISettingsToggler::OnPage(int page) {
    const bool on = page == 0;
    if (_callback) {
        _callback(on);
    }
    AnalyticsManager::LogSettingsToggler(_itemId, on);
    if (UIImageColorTween* tweener = _tweener.Get()) {
        tweener->Play(on, _coroutineManager.Get());
    }
}
