#include "PaletteFixture.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "ui_toolkit/tweens/UIRectTransformTweenPositition.h"

class UINumberSwitcherTest : public PaletteFixture {
protected:
    SettingsModel& Settings() { return RuntimeGameConfig::Instance().Settings(); }
    bool ButtonShown() const { return switcher->button()->GetGameObject()->activeSelf(); }
    // The knob's place: -40 over the patterns half (time value 0), 40 over the numbers half.
    float Knob() const {
        auto* tween = dynamic_cast<UIRectTransformTweenPositition*>(switcher->tweener());
        return tween->target()->anchoredPosition().x;
    }
    void MakeUser(bool newUser) {
        engine::Application::SetVersion("2.0");
        RuntimeGameConfig::Instance().UserData().AppVersion = newUser ? "2.0" : "1.0";
    }
};

TEST_F(UINumberSwitcherTest, ItStartsHiddenAndRegistersWithTheStore) {
    BuildScreen();
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(RuntimeGameConfig::Instance().iNumberSwitcher.Get(), switcher);
}

// Showing the switch restores a saved numbers choice (or the remote default) without announcing it;
// hiding it turns the numbers view off. A new user takes the default from the configuration.
TEST_F(UINumberSwitcherTest, EnableSignalRules) {
    struct Case {
        const char* name;
        bool newUser;
        bool numbersDefault;
        bool numberMode;
        bool numbers;
        bool enable;
        bool numbersAfter;
        bool numberModeAfter;
        bool numbersDefaultAfter;
        float knob;
    };
    const Case cases[] = {
        {"no saved choice", false, false, false, false, true, false, false, false, -40.0f},
        {"saved numbers mode", false, false, true, false, true, true, true, false, 40.0f},
        {"remote default", false, true, false, false, true, true, true, true, 40.0f},
        {"new user takes the configuration", true, true, false, false, true, false, false, false, -40.0f},
        {"count mismatch", false, false, true, true, false, false, true, false, -40.0f},
    };
    BuildScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeUser(c.newUser);
        Settings().NumbersDefault = c.numbersDefault;
        Settings().NumberMode = c.numberMode;
        RuntimeGameConfig::Numbers = c.numbers;
        switcher->tweener()->OnTween(c.numbers ? 1.0f : 0.0f);
        switched.clear();

        bus->Fire(EnableNumberSwitcherSignal{c.enable});
        EXPECT_EQ(ButtonShown(), c.enable);
        EXPECT_EQ(RuntimeGameConfig::Numbers, c.numbersAfter);
        EXPECT_EQ(Settings().NumberMode, c.numberModeAfter);
        EXPECT_EQ(Settings().NumbersDefault, c.numbersDefaultAfter);
        EXPECT_FLOAT_EQ(Knob(), c.knob);
        EXPECT_TRUE(switched.empty());
    }
}

TEST_F(UINumberSwitcherTest, ANewUsersDefaultIsSavedAtOnce) {
    BuildScreen();
    MakeUser(true);
    bus->Fire(EnableNumberSwitcherSignal{true});
    EXPECT_TRUE(std::filesystem::exists(folder / RuntimeGameConfig::DataPath / SettingsModel::FileName));
}

// A press switches the view once, announces it once, keeps the choice and moves the knob; in the
// tutorial the press asks the tutorial first.
TEST_F(UINumberSwitcherTest, APressSwitchesTheViewAndKeepsTheChoice) {
    BuildScreen();
    Palette(2);
    switcher->button()->onClick().Invoke();
    EXPECT_TRUE(RuntimeGameConfig::Numbers);
    EXPECT_EQ(switched, std::vector<bool>{true});
    EXPECT_TRUE(Settings().NumberMode);
    EXPECT_TRUE(Item(0)->numberText()->GetGameObject()->activeSelf());
    RunWhile([&] { return switcher->tweener()->Active(); });
    EXPECT_FLOAT_EQ(Knob(), 40.0f);
    EXPECT_TRUE(tutorial.askedActions().empty());

    tutorialRuns = true;
    switcher->button()->onClick().Invoke();
    EXPECT_FALSE(RuntimeGameConfig::Numbers);
    EXPECT_EQ(switched, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Settings().NumberMode);
    EXPECT_EQ(tutorial.askedActions(),
              std::vector<GameEnums::TutorialAction>{GameEnums::TutorialAction::SwitchNumberMode});
    RunWhile([&] { return switcher->tweener()->Active(); });
    EXPECT_FLOAT_EQ(Knob(), -40.0f);
}

// Every picture starts in numbers view, also after the player chose patterns for the last one.
TEST_F(UINumberSwitcherTest, SetTurnsTheNumbersViewOnOnlyWhenItIsOff) {
    BuildScreen();
    switcher->button()->onClick().Invoke();
    switcher->button()->onClick().Invoke();
    ASSERT_FALSE(RuntimeGameConfig::Numbers);
    switched.clear();

    switcher->Set();
    EXPECT_TRUE(RuntimeGameConfig::Numbers);
    EXPECT_EQ(switched, std::vector<bool>{true});
    switcher->Set();
    EXPECT_EQ(switched, std::vector<bool>{true});
}
