/*
 * Builds the settings menu with its real installer and drives it through switches, key presses,
 * colour edits and title taps. The fixture loads the store, starts the container, then builds,
 * injects and initializes the menu, and the tests follow a change from the control to the store
 * and, after closing, into Settings.save. Store, signal bus and back button manager are shared
 * between the menu and the checks, so a test sees the same state the menu works on.
 */
#include "core/backkey/BackButtonManager.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Context.h"
#include "engine/di/SignalBus.h"
#include "engine/input/InputFeed.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "gallery/settings/BackColorCHange.h"
#include "gallery/settings/FrontColorChange.h"
#include "gallery/settings/SettingsInstaller.h"
#include "gallery/settings/SettingsMenuBuilder.h"
#include "gallery/settings/SettingsSignals.h"
#include "gallery/settings/UISettingsMenu.h"
#include "gallery/settings/UISettingsToggler.h"
#include "tests/core/store/StoreFixture.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using storetest::StoreTest;
using Switch = UISettingsMenu::Switch;

class SettingsMenuTest : public StoreTest {
protected:
    // The order matters: the startup load fills the store before the menu reads it, the context
    // starts before anything is injected, and Initialize runs only on an injected menu.
    SettingsMenuTest() {
        EXPECT_TRUE(RunStartupLoad());
        runner = engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
        context.AddInstaller([this](engine::Container& c) {
            c.BindSignalBus();
            c.Bind<RuntimeGameConfig>().FromInstance(&store);
            c.Bind<GameConfig>().FromInstance(gameConfig.get());
            // Bound as a single instance, so the manager resolved below is the one the menu
            // registers its back action with, and actionCount speaks for the menu.
            c.Bind<BackButtonManager>().AsSingle();
            c.Bind<CoroutineManager>().FromInstance(runner);
            SettingsInstaller().InstallBindings(c);
        });
        context.Start();
        menu = BuildSettingsMenu(scene.root);
        context.container().Inject(menu);
        menu->Initialize();
        harness.RunFrames(3);
        bus = context.container().Resolve<engine::SignalBus>();
        backKey = context.container().Resolve<BackButtonManager>();
    }

    // Flips the switch itself instead of writing the setting, then runs 60 frames so that work
    // spread over frames can end before the checks.
    void Tap(Switch which) {
        menu->toggler(which)->Flip();
        harness.RunFrames(60);
    }

    uitest::UiScene scene{harness, 1080, 1920};
    CoroutineManager* runner = nullptr;
    engine::Context context{"MainMenu"};
    UISettingsMenu* menu = nullptr;
    engine::SignalBus* bus = nullptr;
    BackButtonManager* backKey = nullptr;
};

TEST_F(SettingsMenuTest, OpensHiddenUntilAskedAndTheBackKeyClosesAndSaves) {
    EXPECT_FALSE(menu->HasClose());
    menu->Open();
    EXPECT_TRUE(menu->HasClose());
    EXPECT_TRUE(backKey->HasAction(menu->backObject()));

    // Changed in the store and not through a switch, so finding false in the file shows that
    // closing the menu did the saving.
    store.Settings().Sounds = false;
    engine::InputFeed::TapKey(engine::KeyCode::Escape);
    harness.RunFrames(3);
    EXPECT_FALSE(menu->HasClose());
    EXPECT_EQ(backKey->actionCount(), 0u);
    // The write may still be under way on a worker, so the file is read only after it has ended.
    ModelFiles::WaitForPendingWrites();
    const std::unique_ptr<SettingsModel> saved = ReadModel<SettingsModel>(DataFile("Settings.save"));
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->Sounds);

    // Closed by code, the menu takes its back action off itself.
    menu->Open();
    menu->Close();
    EXPECT_EQ(backKey->actionCount(), 0u);
}

TEST_F(SettingsMenuTest, SwitchesStoreTheirSettingAndHardModeIsAnnouncedFirst) {
    menu->Open();
    // The handler reads the store while the signal is being sent. The expected pair {true, false}
    // means that the new value was announced while the old one was still stored.
    std::vector<std::pair<bool, bool>> hardMode; // (announced, stored at that moment)
    engine::SignalSubscription token = bus->Subscribe<OnChangeHardModeSignal>(
        [&](const OnChangeHardModeSignal& s) { hardMode.emplace_back(s.Enable, store.Settings().HardMode); });
    std::vector<bool> hideCompleted;
    engine::SignalSubscription hideToken = bus->Subscribe<HideCompletedToggleSignal>(
        [&](const HideCompletedToggleSignal& s) { hideCompleted.push_back(s.IsEnable); });

    ASSERT_TRUE(store.Settings().Sounds);
    Tap(Switch::Sounds);
    EXPECT_FALSE(store.Settings().Sounds);
    EXPECT_FALSE(menu->toggler(Switch::Sounds)->isOn());
    Tap(Switch::Sounds);
    EXPECT_TRUE(store.Settings().Sounds);

    Tap(Switch::HardMode);
    EXPECT_TRUE(store.Settings().HardMode);
    EXPECT_EQ(hardMode, (std::vector<std::pair<bool, bool>>{{true, false}}));

    // One switch drives two settings, so both are checked after a single flip.
    Tap(Switch::GreenMode);
    EXPECT_TRUE(store.Settings().LowFps);
    EXPECT_TRUE(store.Settings().DisableAnimations);

    Tap(Switch::HideCompleted);
    EXPECT_EQ(hideCompleted, std::vector<bool>{true});
}

TEST_F(SettingsMenuTest, WithoutAVibratorTheVibrationSwitchesAreHidden) {
    // The desktop bridge has no vibrator.
    EXPECT_FALSE(menu->toggler(Switch::VibrationRight)->GetGameObject()->activeSelf());
    EXPECT_FALSE(menu->toggler(Switch::VibrationWrong)->GetGameObject()->activeSelf());
    EXPECT_TRUE(menu->toggler(Switch::Sounds)->GetGameObject()->activeSelf());
}

TEST_F(SettingsMenuTest, TheColourFieldsShowTheStoredColoursAndAnEditIsSavedOnClose) {
    // A fresh start stores no colours: the fields show and store the defaults.
    auto* back = menu->GetGameObject()->GetComponentInChildren<BackColorCHange>(true);
    auto* front = menu->GetGameObject()->GetComponentInChildren<FrontColorChange>(true);
    ASSERT_TRUE(back && front);
    EXPECT_EQ(back->input()->text(), "FFFFFF");
    EXPECT_EQ(front->input()->text(), "000000");
    EXPECT_EQ(std::string(store.Settings().frontColor), "000000");

    menu->Open();
    back->input()->SetText("102030");
    menu->Close();
    ModelFiles::WaitForPendingWrites();
    const std::unique_ptr<SettingsModel> saved = ReadModel<SettingsModel>(DataFile("Settings.save"));
    ASSERT_TRUE(saved);
    // Only the back field was edited, so the front colour must reach the file with the default
    // stored at the start.
    EXPECT_EQ(std::string(saved->backColor), "102030");
    EXPECT_EQ(std::string(saved->frontColor), "000000");
}

TEST_F(SettingsMenuTest, TenTapsOnTheTitleSwitchDebugModeAndRestart) {
    int restarts = 0;
    menu->SetRestart([&] { ++restarts; });
    // The starting mode is not fixed by the test, so the check is that the value changed and not
    // that it is on.
    const bool before = DebugModeManager::isDebugBuild();
    for (int i = 0; i < 10; ++i) {
        menu->OnDevelopmentButtonClick(UISettingsMenu::DevelopmentButton::DEBUG_MODE);
    }
    EXPECT_EQ(restarts, 1);
    EXPECT_NE(DebugModeManager::isDebugBuild(), before);
}

} // namespace
