#pragma once

#include "core/enums/GameEnums.h"
#include "engine/base/Vector2.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"

#include <deque>
#include <string>
#include <vector>

namespace engine {
class Container;
class SignalBus;
} // namespace engine
class GameConfig;
class ITutorialCamera;
class ITutorialMenu;
class RuntimeGameConfig;

// The tutorial's gate: while the tutorial picture runs, the colouring screen asks it before each
// action, and only the next action of the configured list passes. Zoom steps pass until the camera
// reaches the step's target, which then completes the step; automatic steps (the zoom-out it plays
// itself, the numbers switch) complete on their own; the boosters a step asks for are granted. Each
// step moves the overlay on and is reported to analytics. Main thread only.
class TutorialManager : public engine::IInitializable, public engine::IDisposable {
public:
    // The tutorial runs while the picture list mode is Tutorial.
    static bool Activate();

    // Why `actions` could never be completed by the colouring screen (empty when it can): the screen
    // asks for Initialize once, first, so the list must start with it and hold it nowhere else.
    static std::string CheckActionList(const std::vector<GameEnums::TutorialAction>& actions);

    // GameConfig, RuntimeGameConfig and the signal bus; the camera (ITutorialCamera) and the overlay
    // (ITutorialMenu) are optional.
    void Construct(engine::Container& container);
    void Initialize() override;
    void Dispose() override;

    bool CheckAction(GameEnums::TutorialAction action);

    // --- Inspection ---
    bool active() const { return _activate; }
    const std::deque<GameEnums::TutorialAction>& actions() const { return _actions; }
    int steps() const { return _steps; }
    engine::Vector2 tutorialZooming() const { return _tutorialZooming; }
    // Every action asked for so far, in order, whether it passed or not.
    const std::vector<GameEnums::TutorialAction>& askedActions() const { return _askedActions; }

private:
    int CompletedSteps() const { return _steps - static_cast<int>(_actions.size()); }
    void CompleteAction();
    void Finish();

    engine::Container* _container = nullptr;
    GameConfig* _gameConfig = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    ITutorialCamera* _pinchZoom = nullptr;
    ITutorialMenu* _tutorialMenu = nullptr;

    std::deque<GameEnums::TutorialAction> _actions;
    bool _activate = false;
    int _steps = 0;
    engine::Vector2 _tutorialZooming{0.5f, 0.5f};
    std::string _variant;
    std::vector<GameEnums::TutorialAction> _askedActions;
};
