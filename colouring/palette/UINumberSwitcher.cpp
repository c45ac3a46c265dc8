/*
 * Turns the numbers view on and off through the run-wide flag, the player's setting and the
 * button's tween. A click passes the tutorial gate, inverts the flag, applies it and then fires
 * SwitchNumberViewSignal, which the palette items answer. EnableNumberSwitcherSignal takes another
 * path: it shows or hides the button and sets the flag without firing that signal.
 */
#include "colouring/palette/UINumberSwitcher.h"

#include "ads_analytics/AnalyticsManager.h"
#include "colouring/tutorial/TutorialManager.h"
#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "gallery/sound/AudioManager.h"
#include "ui_toolkit/tweens/IUITweener.h"

void UINumberSwitcher::Construct(engine::Container& container) {
    _coroutineManager = container.Resolve<CoroutineManager>();
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
    _gameConfig = container.Resolve<GameConfig>();
    _signalBus = container.Resolve<engine::SignalBus>();
    _tutorialManager = container.TryResolve<TutorialManager>();
}

void UINumberSwitcher::Awake() {
    if (engine::Button* button = _button.Get()) {
        // The button stays hidden until an EnableNumberSwitcherSignal with Enable set shows it.
        button->GetGameObject()->SetActive(false);
        _clickSubscription = button->onClick().Subscribe(this, [this] { OnClick(); });
    }
    if (_signalBus) {
        _enableSubscription = _signalBus->Subscribe<EnableNumberSwitcherSignal>(
            this, [this](const EnableNumberSwitcherSignal& signal) { OnEnableNumberSwitcher(signal); });
    }
    if (_runtimeGameConfig) {
        _runtimeGameConfig->SetSwitcherButton(engine::Ref<UINumberSwitcher>(this));
    }
}

void UINumberSwitcher::OnEnableNumberSwitcher(const EnableNumberSwitcherSignal& signal) {
    if (engine::Button* button = _button.Get()) {
        button->GetGameObject()->SetActive(signal.Enable);
    }
    if (!_runtimeGameConfig) {
        return;
    }
    SettingsModel& settings = _runtimeGameConfig->Settings();
    // For a new user the default comes from the configuration, or from a default-built GameConfig
    // when none was injected. This must precede the test of NumbersDefault below.
    if (_runtimeGameConfig->UserData().NewUser()) {
        const GameConfig defaults;
        settings.NumbersDefault = (_gameConfig ? _gameConfig : &defaults)->EnableNumbersColoringDefault();
        _runtimeGameConfig->SaveSettings(false);
    }
    IUITweener* tweener = _tweener.Get();
    if (signal.Enable) {
        // Either setting is enough: with NumbersDefault true and NumberMode false the view still
        // opens with numbers. With both false the flag is left as it is.
        if (settings.NumbersDefault || settings.NumberMode) {
            settings.NumberMode = true;
            RuntimeGameConfig::Numbers = true;
            if (tweener) {
                tweener->OnTween(1.0f);
            }
        }
    } else if (RuntimeGameConfig::Numbers) {
        // NumberMode is left untouched here, so the next enabling signal can bring the numbers
        // back.
        RuntimeGameConfig::Numbers = false;
        if (tweener) {
            tweener->OnTween(0.0f);
        }
    }
}

void UINumberSwitcher::OnClick() {
    const bool tutorial = _tutorialManager != nullptr && TutorialManager::Activate();
    // The gate comes before the sound and the switch, so a refused click has no effect at all.
    if (tutorial && !_tutorialManager->CheckAction(GameEnums::TutorialAction::SwitchNumberMode)) {
        return;
    }
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
    OnNumbersSwitchButtonClick();
    if (!tutorial) {
        AnalyticsManager::LogChangeNumberMode(RuntimeGameConfig::Numbers);
    }
}

void UINumberSwitcher::OnNumbersSwitchButtonClick() {
    // The flag changes first because the tween, the setting and the signal below all take their
    // value from it.
    RuntimeGameConfig::Numbers = !RuntimeGameConfig::Numbers;
    OnSwitchNumberView(RuntimeGameConfig::Numbers);
    if (_signalBus) {
        _signalBus->Fire(SwitchNumberViewSignal{RuntimeGameConfig::Numbers});
    }
}

void UINumberSwitcher::OnSwitchNumberView(bool enable) {
    if (_runtimeGameConfig) {
        _runtimeGameConfig->Settings().NumberMode = enable;
    }
    if (IUITweener* tweener = _tweener.Get()) {
        tweener->Play(enable, _coroutineManager.Get());
    }
}

void UINumberSwitcher::Set() {
    // Testing the flag first makes repeated calls harmless, as the call below inverts the view.
    if (!RuntimeGameConfig::Numbers) {
        OnNumbersSwitchButtonClick();
    }
}
