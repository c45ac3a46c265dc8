#pragma once

#include "core/wiring/CoroutineManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollSnap.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"

#include <functional>
#include <string>

// One on/off switch of the settings: a two-page snapper (page 0 on, page 1 off) whose knob a tap flips
// or a drag moves, and a colour tween from the off colour to the on colour. Every change of page hands
// the new state to the callback and reports "settings_toggle".
class UISettingsToggler : public engine::Component {
public:
    void Initialize(bool state, CoroutineManager* coroutineManager, std::function<void(bool)> callback);
    // Hides the switch (a device without a vibrator).
    void Disable();
    // What a tap does: to the other page.
    void Flip();
    bool isOn() const;
    const engine::Button* button() const { return _button.Get(); }

    void SetItemId(std::string id) { _itemId = std::move(id); }
    void SetButton(engine::Button* button) { _button = button; }
    void SetScrollSnap(engine::ScrollSnap* snap) { _scrollSnap = snap; }
    void SetTweener(UIImageColorTween* tweener) { _tweener = tweener; }

private:
    void OnPage(int page);

    std::string _itemId;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::ScrollSnap> _scrollSnap;
    engine::Ref<UIImageColorTween> _tweener;
    std::function<void(bool)> _callback;
    engine::Ref<CoroutineManager> _coroutineManager;
    engine::EventSubscription _click;
    engine::EventSubscription _pageChanged;
};
