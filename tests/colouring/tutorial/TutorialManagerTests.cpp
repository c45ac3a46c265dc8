/*
 * Checks the tutorial gate, which walks a configured list of actions and answers whether an action
 * may go ahead now. The fixture wires a real TutorialManager to a fake camera and overlay; the
 * tests drive it through CheckAction, then read the remaining list, the overlay's step numbers,
 * the zoom and the granted items. State is shared through the RuntimeGameConfig singleton, reset
 * around a test, and through the container. A gate has to be constructed, then initialized, before
 * it is asked. The last test covers the zoom target arithmetic without a gate.
 */
#include "colouring/signals/ViewerSignals.h"
#include "colouring/tutorial/ITutorialCamera.h"
#include "colouring/tutorial/ITutorialMenu.h"
#include "colouring/tutorial/TutorialManager.h"
#include "colouring/tutorial/TutorialMenuBuilder.h"
#include "colouring/tutorial/TutorialZoomTargets.h"
#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using Action = GameEnums::TutorialAction;

namespace {

// A test places the camera by assigning `zoom` and sees a snap as a changed value. AnimateOut
// records its target and leaves `zoom` alone, so the two ways of moving the camera can be told
// apart.
struct FakeCamera : ITutorialCamera {
    float zoom = 1.0f;
    float minZoom = 0.05f;
    std::vector<float> animatedOut;
    float ZoomCoef() const override { return zoom; }
    void SetZoomCoef(float value) override { zoom = value; }
    float MinZoomCoef() const override { return minZoom; }
    void AnimateOut(float zoomCoef) override { animatedOut.push_back(zoomCoef); }
};

struct FakeMenu : ITutorialMenu {
    std::vector<int> steps;
    void NextAction(int step) override { steps.push_back(step); }
};

class TutorialGate : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        RuntimeGameConfig::Instance().ResetForTests();
        // The lambda reads the flag when asked, so a test can end the tutorial by changing
        // `tutorialRuns` before it builds a gate.
        RuntimeGameConfig::SetTutorialActiveQuery([this] { return tutorialRuns; });
        container.BindSignalBus();
        bus = container.Resolve<engine::SignalBus>();
        declaration =
            std::make_unique<engine::SignalDeclaration>(container.DeclareSignal<AddMagicItemSignal>());
        grants = bus->Subscribe<AddMagicItemSignal>(
            [this](const AddMagicItemSignal& signal) { granted.push_back(signal); });
        container.Bind<GameConfig>().FromInstance(&config);
        container.Bind<RuntimeGameConfig>().FromInstance(&RuntimeGameConfig::Instance());
        container.Bind<ITutorialCamera>().FromInstance(&camera);
    }
    void TearDown() override {
        // The query captures this fixture and is set through a static function, so it has to go
        // before the fixture does.
        RuntimeGameConfig::SetTutorialActiveQuery(nullptr);
        RuntimeGameConfig::Instance().ResetForTests();
    }

    // The gate over `actions`, started as the screen starts it.
    TutorialManager& Start(std::vector<Action> actions, bool withMenu = true) {
        config.TutorialActionsA = std::move(actions);
        // A second Start in one test passes false: the overlay is already bound in the shared
        // container and stays available to the new gate.
        if (withMenu) {
            container.Bind<ITutorialMenu>().FromInstance(&menu);
        }
        // Replacing the gate destroys the one from an earlier Start, so a reference returned by
        // that call is dead from here on.
        gate = std::make_unique<TutorialManager>();
        gate->Construct(container);
        gate->Initialize();
        return *gate;
    }

    // Members are destroyed from the bottom up: the gate goes first, while the fakes, the
    // container and the config it was given still exist, and the harness goes last.
    engine::testing::EngineHarness harness;
    bool tutorialRuns = true;
    GameConfig config;
    engine::Container container;
    engine::SignalBus* bus = nullptr;
    std::unique_ptr<engine::SignalDeclaration> declaration;
    engine::SignalSubscription grants;
    std::vector<AddMagicItemSignal> granted;
    FakeCamera camera;
    FakeMenu menu;
    std::unique_ptr<TutorialManager> gate;
};

// Step numbers count the list entries used up, not the pages shown. With five entries the overlay
// hears 1, 2 and 3, nothing for the first of the two equal SymbolAction entries, and 5 when the
// second one empties the list.
TEST_F(TutorialGate, OnlyTheNextActionPassesAndZoomInSnapsToItsTarget) {
    TutorialManager& tutorial = Start({Action::Initialize, Action::ZoomIn, Action::SymbolSelect,
                                       Action::SymbolAction, Action::SymbolAction});
    ASSERT_TRUE(tutorial.active());
    const float target = tutorial.tutorialZooming().x;
    EXPECT_TRUE(tutorial.CheckAction(Action::Initialize));
    EXPECT_EQ(menu.steps, std::vector<int>{1});

    // The palette before zooming in is refused and changes nothing.
    EXPECT_FALSE(tutorial.CheckAction(Action::SymbolSelect));
    EXPECT_EQ(tutorial.actions().front(), Action::ZoomIn);

    // Pinching in works until the target is reached; that step snaps to it and is itself refused.
    camera.zoom = target + 0.2f;
    // Zooming in lowers the coefficient, so a value 0.2 above the target still has some way to go:
    // the pinch is allowed and the step stays at the front.
    EXPECT_TRUE(tutorial.CheckAction(Action::ZoomIn));
    EXPECT_EQ(tutorial.actions().front(), Action::ZoomIn);
    camera.zoom = target - 0.01f;
    // Being 0.01 past the target counts as reached. False does not mean here that nothing
    // happened: the step is used up and the zoom rewritten, so progress cannot be read from the
    // return value.
    EXPECT_FALSE(tutorial.CheckAction(Action::ZoomIn));
    EXPECT_FLOAT_EQ(camera.zoom, target);
    EXPECT_EQ(tutorial.actions().front(), Action::SymbolSelect);

    EXPECT_TRUE(tutorial.CheckAction(Action::SymbolSelect));
    EXPECT_TRUE(tutorial.CheckAction(Action::SymbolAction));
    // The repeated action does not move the overlay on: steps 1, 2, 3, then the end.
    EXPECT_EQ(menu.steps, (std::vector<int>{1, 2, 3}));
    const int before = RuntimeGameConfig::Instance().UserData().TutorialComplete;
    EXPECT_TRUE(tutorial.CheckAction(Action::SymbolAction));
    EXPECT_EQ(menu.steps, (std::vector<int>{1, 2, 3, 5}));

    // Done: the counter grew by one and everything passes.
    EXPECT_EQ(RuntimeGameConfig::Instance().UserData().TutorialComplete, before + 1);
    EXPECT_TRUE(tutorial.CheckAction(Action::MagicWardAction));
    EXPECT_TRUE(tutorial.CheckAction(Action::ZoomOut));
}

// The mirror of zooming in: the coefficient grows towards y, so a value below it passes and one
// beyond it is snapped back and refused.
TEST_F(TutorialGate, ZoomOutPassesBelowItsTargetAndCompletesAtIt) {
    TutorialManager& tutorial = Start({Action::Initialize, Action::ZoomOut, Action::SymbolSelect});
    tutorial.CheckAction(Action::Initialize);
    const float target = tutorial.tutorialZooming().y;
    camera.zoom = target - 0.05f;
    EXPECT_TRUE(tutorial.CheckAction(Action::ZoomOut));
    EXPECT_FALSE(tutorial.CheckAction(Action::ZoomIn));
    camera.zoom = target + 0.05f;
    EXPECT_FALSE(tutorial.CheckAction(Action::ZoomOut));
    EXPECT_FLOAT_EQ(camera.zoom, target);
    EXPECT_EQ(tutorial.actions().front(), Action::SymbolSelect);
}

// One press ends the list. SymbolSelect uses up the second entry, then the gate takes
// SwitchNumberMode and AutoZoomout without further calls, and the overlay's last number is 4.
TEST_F(TutorialGate, AutomaticStepsCompleteInAnyOrderAndTheCameraAnimatesOut) {
    // The numbers switch ahead of the automatic zoom-out: both must pass by themselves.
    TutorialManager& tutorial =
        Start({Action::Initialize, Action::SymbolSelect, Action::SwitchNumberMode, Action::AutoZoomout});
    tutorial.CheckAction(Action::Initialize);
    EXPECT_TRUE(tutorial.CheckAction(Action::SymbolSelect));
    EXPECT_TRUE(tutorial.actions().empty());
    EXPECT_EQ(camera.animatedOut, std::vector<float>{tutorial.tutorialZooming().y});
    EXPECT_EQ(menu.steps.back(), 4);
}

// An item is handed out when its step comes up, not when it is pressed: the wand is there right
// after Initialize. After the two wand and two all-in presses the total is three, the hint
// included, though UseHint has so far only been refused.
TEST_F(TutorialGate, BoosterStepsGrantExactlyOneUnit) {
    TutorialManager& tutorial = Start({Action::Initialize, Action::MagicWardSelect, Action::MagicWardAction,
                                       Action::AllInSelect, Action::AllInAction, Action::UseHint});
    tutorial.CheckAction(Action::Initialize);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].SymbolItem, GameEnums::Symboltems::MagicWand);
    EXPECT_EQ(granted[0].Count, 1u);
    // Refused presses grant nothing more.
    EXPECT_FALSE(tutorial.CheckAction(Action::UseHint));
    EXPECT_EQ(granted.size(), 1u);
    tutorial.CheckAction(Action::MagicWardSelect);
    tutorial.CheckAction(Action::MagicWardAction);
    tutorial.CheckAction(Action::AllInSelect);
    tutorial.CheckAction(Action::AllInAction);
    ASSERT_EQ(granted.size(), 3u);
    EXPECT_EQ(granted[1].SymbolItem, GameEnums::Symboltems::AllIn);
    EXPECT_EQ(granted[2].SymbolItem, GameEnums::Symboltems::Hint);
}

// Leaving the picture with steps left reports the tutorial as left; a finished one is not.
TEST_F(TutorialGate, LeavingEarlyIsReportedOnlyWhileStepsRemain) {
    engine::testing::LogCapture log;
    TutorialManager& tutorial = Start({Action::Initialize, Action::SymbolSelect});
    tutorial.CheckAction(Action::Initialize);
    tutorial.Dispose();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Log event: tutor_skipped"));
    EXPECT_EQ(RuntimeGameConfig::Instance().UserData().TutorialComplete, 0);

    // Without this the first gate's tutor_skipped entry would make the last check fail.
    log.Clear();
    TutorialManager& finished = Start({Action::Initialize, Action::SymbolSelect}, false);
    finished.CheckAction(Action::Initialize);
    finished.CheckAction(Action::SymbolSelect);
    // Checked ahead of Dispose: the report comes from the action that empties the list, not from
    // leaving.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Log event: tutor_completed"));
    finished.Dispose();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Log event: tutor_skipped"));
}

// CheckActionList returns an empty result for a usable list. The faults tried are a list without
// entries, one that does not begin with Initialize and one that has Initialize again later; ending
// on a zoom step is accepted.
TEST_F(TutorialGate, ListsThatCannotFinishLeaveTheGateOpen) {
    struct Case {
        std::vector<Action> actions;
        bool fault;
    };
    const std::vector<Case> cases{
        {{}, true},
        {{Action::ZoomIn, Action::SymbolSelect}, true},
        {{Action::Initialize, Action::ZoomIn, Action::Initialize}, true},
        {{Action::Initialize, Action::ZoomIn}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!TutorialManager::CheckActionList(c.actions).empty(), c.fault) << c.actions.size();
    }
    // A faulty list leaves the gate inactive, so ZoomIn passes although the list does not contain
    // it.
    TutorialManager& tutorial = Start({Action::SymbolSelect, Action::Initialize});
    EXPECT_FALSE(tutorial.active());
    EXPECT_TRUE(tutorial.CheckAction(Action::ZoomIn));
}

TEST_F(TutorialGate, WorksWithoutOverlayAndOutsideTheTutorial) {
    TutorialManager& tutorial =
        Start({Action::Initialize, Action::SymbolSelect, Action::SymbolAction}, false);
    EXPECT_TRUE(tutorial.CheckAction(Action::Initialize));
    EXPECT_FALSE(tutorial.CheckAction(Action::SymbolAction));
    EXPECT_TRUE(tutorial.CheckAction(Action::SymbolSelect));

    // Changed before the second gate is built. That gate gets the same container and list, yet
    // starts inactive and passes SymbolAction as the first thing it is asked.
    tutorialRuns = false;
    TutorialManager outside;
    outside.Construct(container);
    outside.Initialize();
    EXPECT_FALSE(outside.active());
    EXPECT_TRUE(outside.CheckAction(Action::SymbolAction));
}

// The overlay has one page per move of the gate, plus the first: played through, the last move lands on
// the last page (which hides the panel), and every step count has the action its finger shows.
TEST_F(TutorialGate, OverlayPagesMatchTheMovesOfTheGate) {
    const std::vector<std::vector<Action>> lists{
        {Action::Initialize, Action::ZoomIn, Action::SymbolSelect, Action::SymbolAction, Action::ZoomOut,
         Action::MagicWardSelect, Action::MagicWardAction, Action::UseHint, Action::SwitchNumberMode,
         Action::AutoZoomout},
        {Action::Initialize, Action::SymbolSelect, Action::SymbolAction, Action::SymbolAction,
         Action::AutoZoomout, Action::Symbol2Select, Action::SymbolAction},
    };
    for (const std::vector<Action>& list : lists) {
        SCOPED_TRACE(list.size());
        // The fake overlay is shared by both runs, so numbers from the first would otherwise be
        // counted as moves of the second.
        menu.steps.clear();
        // The overlay is bound once for both runs.
        TutorialManager& tutorial = Start(list, &list == &lists.front());
        for (const Action action : list) {
            if (action == Action::AutoZoomout || action == Action::SwitchNumberMode) {
                continue;
            }
            // A zoom step already past its target completes at once.
            camera.zoom = action == Action::ZoomIn ? 0.0f : 1.0f;
            tutorial.CheckAction(action);
        }
        ASSERT_TRUE(tutorial.actions().empty());
        const TutorialScript script = MakeTutorialScript(list);
        EXPECT_EQ(script.pageTexts.size(), menu.steps.size() + 1);
        EXPECT_TRUE(script.pageTexts.back().empty());
        EXPECT_EQ(menu.steps.back(), static_cast<int>(list.size()));
    }
}

TEST(TutorialZoomTargets, FollowTheScreenAndStayInTheCameraRange) {
    struct Case {
        const char* screen;
        // The first two values feed the aspect rule, 1 - value / aspect, for x and then y; the
        // other two are ready-made targets for a 3:4 screen.
        std::vector<float> zooming;
        bool screen34;
        float aspect;
        float expectedX;
        float expectedY;
    };
    constexpr float MinZoom = 0.05f;
    // Worked through: 9 / 16 = 0.5625 and 0.5 / 0.5625 = 0.889, which gives 0.111. At 9 / 19.5 =
    // 0.462 the result is 1 - 1.083 = -0.083, raised to 0.05. At 0.75 it is 0.333. An empty list
    // gives the same targets as two values of 0.5.
    const std::vector<Case> cases{
        // 16:9 portrait: 1 - 0.5 / (9 / 16).
        {"16:9",
         {0.5f, 0.5f},
         false,
         9.0f / 16.0f,
         1.0f - 0.5f / (9.0f / 16.0f),
         1.0f - 0.5f / (9.0f / 16.0f)},
        // 19.5:9: 1 - 0.5 / 0.46 is below zero, below the camera's smallest zoom.
        {"19.5:9", {0.5f, 0.5f}, false, 9.0f / 19.5f, MinZoom, MinZoom},
        // 3:4 with four values: taken directly.
        {"3:4", {0.5f, 0.5f, 0.45f, 0.55f}, true, 0.75f, 0.45f, 0.55f},
        // 3:4 with the two-value default: the aspect rule, no read past the end.
        {"3:4 two values", {0.5f, 0.5f}, true, 0.75f, 1.0f - 0.5f / 0.75f, 1.0f - 0.5f / 0.75f},
        {"empty", {}, false, 9.0f / 16.0f, 1.0f - 0.5f / (9.0f / 16.0f), 1.0f - 0.5f / (9.0f / 16.0f)},
    };
    for (const Case& c : cases) {
        const engine::Vector2 targets = TutorialZoomTargets(c.zooming, c.screen34, c.aspect, MinZoom);
        EXPECT_FLOAT_EQ(targets.x, c.expectedX) << c.screen;
        EXPECT_FLOAT_EQ(targets.y, c.expectedY) << c.screen;
    }
}

} // namespace
