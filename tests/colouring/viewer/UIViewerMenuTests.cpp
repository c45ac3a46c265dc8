#include "ViewerFixture.h"
#include "colouring/viewer/UISaveBeforeBackButton.h"
#include "core/backkey/BackButtonManager.h"
#include "core/backkey/BackKeyPress.h"
#include "core/prefs/UserPrefsManager.h"
#include "engine/input/InputFeed.h"
#include "gallery/IScreenMenus.h"
#include "ui_toolkit/overlay/SharingMenuSignals.h"

namespace {

// The screen with its top bar; the picture's save answers only when the test says so, as an
// asynchronous save does.
class ViewerMenuTest : public ViewerFixture {
protected:
    void Begin() {
        StartScreen();
        tokens.push_back(bus->Subscribe<SaveDataSignal>([this](const SaveDataSignal& signal) {
            ++saves;
            EXPECT_TRUE(signal.Finish);
            pendingSave = signal.Callback;
        }));
        tokens.push_back(bus->Subscribe<BackToGallery>([this] { ++gallery; }));
        backKeys = context->container().Resolve<BackButtonManager>();
        harness.RunFrames(1);
    }
    void PressBackKey() {
        engine::InputFeed::TapKey(engine::KeyCode::Escape);
        harness.RunFrames(3);
    }
    void FinishSave() {
        if (auto callback = std::exchange(pendingSave, nullptr)) {
            callback();
        }
        harness.RunFrames(1);
    }

    BackButtonManager* backKeys = nullptr;
    int saves = 0;
    int gallery = 0;
    std::function<void()> pendingSave;
};

TEST_F(ViewerMenuTest, BackButtonGoesThroughTheStackEntryThenDirectly) {
    Begin();
    ASSERT_TRUE(backKeys->HasAction(viewerMenu->backObject()));
    viewerMenu->backButton()->onClick().Invoke();
    harness.RunFrames(1);
    // The menu's entry ran and is used up.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(gallery, 1);
    EXPECT_FALSE(backKeys->HasAction(viewerMenu->backObject()));
    FinishSave();
    EXPECT_EQ(endViewer, 1);

    // A menu whose entry is gone (another screen's back took the stack) saves directly.
    TearDownScreen();
    saves = 0;
    endViewer = 0;
    Begin();
    backKeys->RemoveAction(viewerMenu->backObject());
    ASSERT_FALSE(backKeys->HasAction(viewerMenu->backObject()));
    viewerMenu->backButton()->onClick().Invoke();
    EXPECT_EQ(saves, 1);
    FinishSave();
    EXPECT_EQ(endViewer, 1);
}

TEST_F(ViewerMenuTest, SecondBackDuringTheSaveLeavesOnceAndLeavesNoTrace) {
    Begin();
    PressBackKey();
    ASSERT_EQ(saves, 1);
    ASSERT_TRUE(viewerMenu->leaving());
    // While the save runs: the key again (the stack is empty now, so the screen's own back takes it),
    // the on-screen button, the tutorial's way out.
    PressBackKey();
    viewerMenu->backButton()->onClick().Invoke();
    viewerMenu->SaveBeforeBack();
    harness.RunFrames(3);
    EXPECT_EQ(saves, 1);
    // The refused presses fired nothing (only the on-screen button fires BackToGallery, and it was refused).
    EXPECT_EQ(gallery, 0);
    FinishSave();
    EXPECT_EQ(endViewer, 1);
    // A late second EndViewerSignal does not go back a second time.
    bus->Fire(EndViewerSignal{});
    EXPECT_TRUE(viewerMenu->leaving());
}

TEST_F(ViewerMenuTest, BackToGalleryReachesTheScreensListeners) {
    Begin();
    MakePicture();
    // The palette entries of a loaded picture reach the bus through the injected holder.
    context->container().Inject(holders->GetComponent<LayerSymbolItem>());
    LayerSymbolItem* a = AddColour("A");
    AddArea(a, 0.0f);
    OpenPicture();
    a->CurrentSymbol();
    ASSERT_TRUE(a->selected());
    viewerMenu->backButton()->onClick().Invoke();
    EXPECT_EQ(gallery, 1);
    // The palette symbols hear it and drop their selection look.
    EXPECT_FALSE(a->selected());
}

struct FakeMusicMenu : IMusicMenu {
    bool open = false;
    int closes = 0;
    void Open() override { open = true; }
    bool HasClose() const override { return open; }
    void Close() override {
        open = false;
        ++closes;
    }
};
struct FakeSharingMenu : ISharingMenu {
    bool open = false;
    std::vector<bool> closes;
    bool IsOpenPage() const override { return open; }
    void Close(bool removeBackAction) override {
        open = false;
        closes.push_back(removeBackAction);
    }
};

TEST_F(ViewerMenuTest, ScreenBackClosesTheMusicThenTheSharingMenuBeforeLeaving) {
    FakeMusicMenu music;
    FakeSharingMenu sharing;
    extraBindings = [&](engine::Container& c) {
        c.Bind<IMusicMenu>().FromInstance(&music);
        c.Bind<ISharingMenu>().FromInstance(&sharing);
    };
    Begin();
    // Another owner took the stack's entry: the screen's own back takes the key.
    backKeys->RemoveAction(viewerMenu->backObject());
    viewerMenu->musicButton()->onClick().Invoke();
    sharing.open = true;
    ASSERT_TRUE(music.open);
    PressBackKey();
    EXPECT_EQ(music.closes, 1);
    EXPECT_TRUE(sharing.open);
    PressBackKey();
    EXPECT_EQ(sharing.closes, std::vector<bool>{false});
    EXPECT_EQ(saves, 0);
    PressBackKey();
    EXPECT_EQ(saves, 1);
}

TEST_F(ViewerMenuTest, ShareOpensTheResultMenuInTheModeOfThePicture) {
    std::vector<SharingMenuStatus> shown;
    Begin();
    tokens.push_back(bus->Subscribe<ShowSharingMenuSignal>(
        [&shown](const ShowSharingMenuSignal& signal) { shown.push_back(signal.Status); }));
    MakePicture();
    AddArea(AddColour("A"), 0.0f);
    OpenPicture();
    viewerMenu->shareButton()->onClick().Invoke();
    viewer->UseAllInTest();
    harness.RunFrames(180);
    ASSERT_EQ(shown.front(), SharingMenuStatus::ShareImage);
    // (the completion opens the result menu itself)
    shown.clear();
    viewerMenu->shareButton()->onClick().Invoke();
    EXPECT_EQ(shown, std::vector<SharingMenuStatus>{SharingMenuStatus::FinishColoring});
}

TEST_F(ViewerFixture, HardModeSkipTurnsHardModeOffBeforeThePictureGoesOn) {
    for (const bool settingsHardMode : {false, true}) {
        SCOPED_TRACE(settingsHardMode);
        RuntimeGameConfig::Instance().Settings().HardMode = settingsHardMode;
        RuntimeGameConfig::Instance().DisableHardMode = false;
        UserPrefsManager::SetBoolean(GameEnums::UserPrefsKeys::hard_mode_start, false, false);
        StartScreen();
        harness.RunFrames(2);
        bool disabledWhenContinued = false;
        int continued = 0;
        hardModeInfo->Open([&] {
            ++continued;
            disabledWhenContinued = RuntimeGameConfig::Instance().DisableHardMode;
        });
        harness.RunFrames(60);
        // Only hard mode that comes from the picture can be skipped.
        EXPECT_EQ(hardModeInfo->skipImageButton()->GetGameObject()->activeSelf(), !settingsHardMode);
        if (!settingsHardMode) {
            hardModeInfo->skipImageButton()->onClick().Invoke();
            harness.RunFrames(60);
            EXPECT_EQ(continued, 1);
            EXPECT_TRUE(disabledWhenContinued);
            // Skipping is for this picture only: the window will show again for the next.
            EXPECT_FALSE(UserPrefsManager::GetBoolean(GameEnums::UserPrefsKeys::hard_mode_start, false));
        } else {
            // The back key closes it as its close button does, and it is not shown again.
            engine::InputFeed::TapKey(engine::KeyCode::Escape);
            harness.RunFrames(60);
            EXPECT_EQ(continued, 1);
            EXPECT_FALSE(disabledWhenContinued);
            EXPECT_TRUE(UserPrefsManager::GetBoolean(GameEnums::UserPrefsKeys::hard_mode_start, false));
        }
        TearDownScreen();
    }
}

} // namespace
