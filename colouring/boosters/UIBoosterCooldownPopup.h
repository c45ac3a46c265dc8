#pragma once

#include "colouring/boosters/IBoosterCooldownPopup.h"
#include "core/enums/GameEnums.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/tweens/IUITweener.h"

namespace engine {
class Container;
class SignalBus;
} // namespace engine

// The cooldown toast: tells for three seconds how long the booster needs to recharge, then hides in
// half a second; a new opening restarts it and the sharing preview hides it at once.
class UIBoosterCooldownPopup : public engine::Component, public IBoosterCooldownPopup {
public:
    static constexpr float ShownSeconds = 3.0f;
    static constexpr float HidingSeconds = 0.5f;

    // CoroutineManager and SignalBus (both optional).
    void Construct(engine::Container& container);

    // Shows the text of the format key with the whole seconds of `time` (rounded down) for "{0}".
    void Open(float time) override;
    void Hide();
    bool showing() const { return _openCoroutine.IsRunning(); }

    // The format text with `time`'s whole seconds in place of "{0}".
    static std::string FormatSeconds(const std::string& format, float time);

    // Configuration (set before the object wakes).
    void SetPopup(engine::GameObject* popup) { _popup = popup; }
    void SetTweener(IUITweener* tweener) { _tweener = tweener; }
    void SetText(engine::Text* text) { _text = text; }
    void SetTextKey(GameEnums::LocalizationKey key) { _textKey = key; }
    void SetDisableIfClose(bool value) { _disableIfClose = value; }

    engine::Text* text() const { return _text.Get(); }
    engine::GameObject* popup() const { return _popup.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task FirstFrame();
    engine::Task OpenCoroutine();
    engine::TaskHandle Run(engine::Task task);

    engine::Ref<engine::GameObject> _popup;
    engine::Ref<IUITweener> _tweener;
    engine::Ref<engine::Text> _text;
    GameEnums::LocalizationKey _textKey = GameEnums::LocalizationKey::booster_cooldown_timer_popup;
    bool _disableIfClose = true;
    engine::Ref<CoroutineManager> _coroutineManager;
    engine::SignalBus* _signalBus = nullptr;
    engine::TaskHandle _openCoroutine;
    engine::SignalSubscription _zoomInSubscription;
};
