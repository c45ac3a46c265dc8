#include "colouring/tutorial/TutorialManager.h"

#include "ads_analytics/AnalyticsManager.h"
#include "colouring/signals/ViewerSignals.h"
#include "colouring/tutorial/ITutorialCamera.h"
#include "colouring/tutorial/ITutorialMenu.h"
#include "colouring/tutorial/TutorialZoomTargets.h"
#include "core/config/GameConfig.h"
#include "core/debug/DebugManager.h"
#include "core/device/DisplayInfo.h"
#include "core/device/ScreenManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/tasks/Time.h"

#include <algorithm>

using Action = GameEnums::TutorialAction;

bool TutorialManager::Activate() {
    return RuntimeGameConfig::TutorialActive();
}

std::string TutorialManager::CheckActionList(const std::vector<Action>& actions) {
    if (actions.empty()) {
        return "the action list is empty";
    }
    if (actions.front() != Action::Initialize) {
        return "the action list does not start with Initialize";
    }
    if (std::find(actions.begin() + 1, actions.end(), Action::Initialize) != actions.end()) {
        return "Initialize is asked for once only, but the action list holds it again";
    }
    return {};
}

void TutorialManager::Construct(engine::Container& container) {
    _gameConfig = container.Resolve<GameConfig>();
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
    _signalBus = container.Resolve<engine::SignalBus>();
    // The camera and the overlay are resolved at Initialize: the camera's gesture handler asks for this
    // gate while it is made.
    _container = &container;
}

void TutorialManager::Initialize() {
    if (!Activate() || !_gameConfig) {
        return;
    }
    if (_container) {
        _pinchZoom = _container->TryResolve<ITutorialCamera>();
        _tutorialMenu = _container->TryResolve<ITutorialMenu>();
    }
    const float minZoomCoef = _pinchZoom ? _pinchZoom->MinZoomCoef() : 0.0f;
    _tutorialZooming = TutorialZoomTargets(_gameConfig->TutorialZooming, DisplayInfo::Check34Screen(),
                                           ScreenManager::GetScreenAspect(), minZoomCoef);
    const std::vector<Action>& configured = _gameConfig->TutorialActionsA;
    if (const std::string fault = CheckActionList(configured); !fault.empty()) {
        // A gate that can never open would lock the player in the picture: let everything through.
        engine::Log::Error("[TutorialManager] tutorial off: " + fault);
        return;
    }
    _actions.assign(configured.begin(), configured.end());
    _activate = true;
    _steps = static_cast<int>(_actions.size());
    _variant = GameConfig::GetTutorialVariant();
    const int complete = _runtimeGameConfig ? _runtimeGameConfig->UserData().TutorialComplete : 0;
    AnalyticsManager::LogTutorialStart(complete - 1, _variant);
    AnalyticsManager::LogOnboardingTutorialStart();
}

void TutorialManager::Dispose() {
    if (_activate && !_actions.empty()) {
        AnalyticsManager::LogTutorialLeave(engine::Time::timeSinceLevelLoad(), CompletedSteps(), _variant);
    }
    _activate = false;
}

bool TutorialManager::CheckAction(Action action) {
    _askedActions.push_back(action);
    if (!_activate || _actions.empty()) {
        return true;
    }
    if (action != _actions.front()) {
        DebugManager::Log("[TutorialManager] " + std::string(GameEnums::ToString(action)) +
                          " refused, expecting " + std::string(GameEnums::ToString(_actions.front())));
        return false;
    }

    bool result = true;
    if (action == Action::ZoomOut || action == Action::ZoomIn) {
        const bool zoomIn = action == Action::ZoomIn;
        const float target = zoomIn ? _tutorialZooming.x : _tutorialZooming.y;
        const float zoom = _pinchZoom ? _pinchZoom->ZoomCoef() : target;
        if (zoomIn ? zoom > target : zoom < target) {
            // Not there yet: the zoom step proceeds and the action stays.
            return true;
        }
        if (_pinchZoom) {
            _pinchZoom->SetZoomCoef(target);
        }
        result = false;
    }
    CompleteAction();

    // Nobody asks for the automatic steps: they complete here, in whatever order the list holds them
    // (a zoom-out checked only before the numbers switch would stay behind it for good).
    while (!_actions.empty() &&
           (_actions.front() == Action::AutoZoomout || _actions.front() == Action::SwitchNumberMode)) {
        if (_actions.front() == Action::AutoZoomout && _pinchZoom) {
            _pinchZoom->AnimateOut(_tutorialZooming.y);
        }
        CompleteAction();
    }
    if (_actions.empty()) {
        Finish();
        return result;
    }
    if (_actions.front() != action && _tutorialMenu) {
        // Repeating the same action does not move the overlay on.
        _tutorialMenu->NextAction(CompletedSteps());
    }
    if (_signalBus) {
        switch (_actions.front()) {
        case Action::UseHint:
            _signalBus->Fire(AddMagicItemSignal{GameEnums::Symboltems::Hint, 1});
            break;
        case Action::MagicWardSelect:
            _signalBus->Fire(AddMagicItemSignal{GameEnums::Symboltems::MagicWand, 1});
            break;
        case Action::AllInSelect:
            _signalBus->Fire(AddMagicItemSignal{GameEnums::Symboltems::AllIn, 1});
            break;
        default:
            break;
        }
    }
    return result;
}

void TutorialManager::CompleteAction() {
    _actions.pop_front();
    AnalyticsManager::LogTutorialStep(engine::Time::timeSinceLevelLoad(), CompletedSteps(), _variant);
}

void TutorialManager::Finish() {
    if (_runtimeGameConfig) {
        ++_runtimeGameConfig->UserData().TutorialComplete;
        // Stored now: a tutorial whose completion waited for some later save would play again at the
        // next start when the player quits here.
        _runtimeGameConfig->SaveUserData(true);
    }
    engine::Log::Info("[TutorialManager] tutorial complete after " + std::to_string(_steps) + " steps");
    if (_tutorialMenu) {
        _tutorialMenu->NextAction(_steps);
    }
    AnalyticsManager::LogTutorialComplete(engine::Time::timeSinceLevelLoad(), _variant);
    AnalyticsManager::LogOnboardingTutorialEnd();
}
