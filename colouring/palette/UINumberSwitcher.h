#pragma once

#include "colouring/signals/ViewerSignals.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollSnap.h"
#include "ui_toolkit/tweens/IUITweener.h"

namespace engine {
class Container;
class SignalBus;
} // namespace engine
class GameConfig;
class RuntimeGameConfig;
class TutorialManager;

// The switch between the numbers view and the patterns view of the colouring screen. The view is the
// run-wide flag RuntimeGameConfig::Numbers; the player's choice is saved as SettingsModel::NumberMode.
class UINumberSwitcher : public engine::Component {
public:
    // CoroutineManager, RuntimeGameConfig, GameConfig, SignalBus; TutorialManager optional.
    void Construct(engine::Container& container);

    void OnEnableNumberSwitcher(const EnableNumberSwitcherSignal& signal);
    // The switch's click: tutorial gate, sound, switch, analytics.
    void OnClick();
    // Inverts the view, applies it here and fires SwitchNumberViewSignal.
    void OnNumbersSwitchButtonClick();
    void OnSwitchNumberView(bool enable);
    // Every picture starts in numbers view: switches to it when it is off (no sound, gate or analytics).
    void Set();

    // Configuration (set before the object wakes).
    void SetButton(engine::Button* button) { _button = button; }
    void SetScrollSnap(engine::ScrollSnap* scrollSnap) { _scrollSnap = scrollSnap; }
    void SetTweener(IUITweener* tweener) { _tweener = tweener; }

    engine::Button* button() const { return _button.Get(); }
    engine::ScrollSnap* scrollSnap() const { return _scrollSnap.Get(); }
    IUITweener* tweener() const { return _tweener.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::ScrollSnap> _scrollSnap;
    engine::Ref<IUITweener> _tweener;
    engine::Ref<CoroutineManager> _coroutineManager;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    GameConfig* _gameConfig = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    TutorialManager* _tutorialManager = nullptr;

    engine::EventSubscription _clickSubscription;
    engine::SignalSubscription _enableSubscription;
};
