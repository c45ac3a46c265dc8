/*
 * Drives the viewer screen with simulated taps, drags, keys and bus signals, and checks what comes
 * out: the fill actions with their delays, the vibrations, the tools reported as used, the alerts
 * and the leaving of the screen. The fixture holds the screen and these recordings. A typical test
 * starts the screen, adds colours and areas, opens the picture, picks a tool and then clears the
 * recordings, so that the assertions see only what the following tap caused. Other tests hold back
 * a record, an archive or a save callback and deliver it by hand, to check the state before and
 * after it arrives.
 */
#include "core/debug/DebugModeManager.h"
#include "core/prefs/UserPrefsManager.h"
#include "engine/input/KeyCode.h"
#include "engine/testing/LogCapture.h"
#include "tests/colouring/viewer/ViewerFixture.h"

#include <cmath>

namespace {

using Tool = GameEnums::Symboltems;

// The sizes are asserted first because the loop indexes actual with the range of expected. A
// failed ASSERT leaves only this helper, so the calling test goes on to its next check. The
// tolerance covers delays such as 0.6, which a float holds only approximately.
void ExpectDelays(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "fill " << i;
    }
}

// A picture of two colours, A (areas 0..2) and B (areas 3, 4), opened with A as the current tool.
class TapTest : public ViewerFixture {
protected:
    // The row of areas gets the offsets -2, -1 and 0 for A, then 1 and 2 for B, so areas[3] is the
    // first one of the other colour. The recordings are cleared last, after the pick.
    void SetUp() override {
        StartScreen();
        MakePicture();
        a = AddColour("A");
        b = AddColour("B");
        for (int i = 0; i < 3; ++i) {
            AddArea(a, static_cast<float>(i) - 2.0f);
        }
        AddArea(b, 1.0f);
        AddArea(b, 2.0f);
        OpenPicture();
        Pick(a);
        actions.clear();
        VibroWrapper::Journal().Clear();
    }

    LayerSymbolItem* a = nullptr;
    LayerSymbolItem* b = nullptr;
};

TEST_F(TapTest, TapOnAnAreaOfTheToolsColourFillsItWithTheTapPointInItsSpace) {
    ASSERT_EQ(viewer->currentSymbol(), a);
    const engine::Vector3 centre = areas[1]->GetTransform()->position();
    // The tap is 0.1 right of and 0.1 below the centre, and the same two numbers are expected back
    // as ClickPosition. A world position would instead come out with the area's own position
    // added. The tolerance of 0.02 leaves room for the way through screen coordinates.
    Tap(ScreenOf(centre + engine::Vector3{0.1f, -0.1f, 0}));
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].ImageItem, areas[1]);
    EXPECT_FLOAT_EQ(actions[0].Delay, 0.0f);
    EXPECT_NEAR(actions[0].ClickPosition.x, 0.1f, 0.02f);
    EXPECT_NEAR(actions[0].ClickPosition.y, -0.1f, 0.02f);
    EXPECT_EQ(Vibrations(), std::vector<int>{VibroWrapper::LightMilliseconds});
    // The size is asserted because back() on an empty vector is undefined.
    ASSERT_FALSE(used.empty());
    EXPECT_EQ(used.back(), a);
}

// The pointer returns to where it was pressed, so comparing only the press and release points
// would see a tap. The viewer has to remember the 120 pixel excursion in between.
TEST_F(TapTest, ReleaseAfterAPanDoesNotFill) {
    const engine::Vector2 on = ScreenOf(areas[1]->GetTransform()->position());
    Press(on);
    MoveTo(on + engine::Vector2{120, 0});
    MoveTo(on);
    Release();
    harness.RunFrames(2);
    EXPECT_TRUE(actions.empty());
}

TEST_F(TapTest, ReleaseOverAPaletteButtonDoesNotFill) {
    const engine::Vector2 on = ScreenOf(areas[1]->GetTransform()->position());
    // The 40 by 40 box begins 20 pixels left of and above the point, which puts the tap in its
    // middle. The area still lies under it, so only the box can stop the fill.
    uitest::UiScene::Box(ui.root, "PaletteButton", on.x - 20, on.y - 20, 40, 40);
    harness.RunFrames(1);
    Tap(on);
    EXPECT_TRUE(actions.empty());
}

// The area covers the whole view, wherever the drag moves the camera: only the press decides.
TEST_F(ViewerFixture, DragFromThePaletteOntoThePictureIsNotATap) {
    StartScreen();
    MakePicture();
    LayerSymbolItem* a = AddColour("A");
    LayerImageItem* everywhere = AddArea(a, 0.0f, 0.0f, 20.0f);
    OpenPicture();
    Pick(a);
    actions.clear();
    // The strip covers y from 0 to 40: the press at y 20 starts on it, and the release at y 150 is
    // well clear of it, over the picture.
    uitest::UiScene::Box(ui.root, "Palette", 0, 0, 400, 40);
    harness.RunFrames(1);
    Press({200, 20});
    MoveTo({200, 150}, 3);
    Release();
    harness.RunFrames(2);
    EXPECT_TRUE(actions.empty());
    // The next plain tap on the picture is one again.
    Tap({200, 150});
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].ImageItem, everywhere);
}

// Comparing the whole list shows two things at once: the heavy vibration came exactly once, and no
// light one came with it.
TEST_F(TapTest, WrongTapPlaysTheHeavyVibrationAndFillsNothing) {
    TapArea(areas[3]);
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(Vibrations(), std::vector<int>{VibroWrapper::HeavyMilliseconds});
}

// Missing every area is a different case from hitting the wrong colour: here not even the heavy
// vibration is played.
TEST_F(TapTest, TapOutsideEveryAreaDoesNothingAtAll) {
    Tap(ScreenOf({-2.5f, 2.0f, 0}));
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(Vibrations().empty());
}

// The tap is a sphere of tap_zone_size x ZoomCoef: 0.5 at 0.4 reaches 0.2 past an area's edge.
TEST_F(TapTest, TapZoneGrowsWithTheZoomCoefficient) {
    config.SetRemoteConfigValue(GameEnums::RemoteConfigs::tap_zone_size, "0.5");
    // The reach is the product of both values, 0.5 x 0.4 = 0.2, so the two distances below lie
    // 0.05 on either side of it.
    context->container().Resolve<ViewerCameraManager>()->SetZoomCoef(0.4f);
    harness.RunFrames(1);
    // The areas are 0.6 wide, so 0.3 left of the centre is the edge. The leftmost area is used and
    // the taps go further left, where no neighbour could be hit instead.
    const engine::Vector3 edge = areas[0]->GetTransform()->position() + engine::Vector3{-0.3f, 0, 0};
    for (const auto& [past, hits] : {std::pair{0.15f, true}, std::pair{0.25f, false}}) {
        SCOPED_TRACE(past);
        actions.clear();
        Tap(ScreenOf(edge - engine::Vector3{past, 0, 0}));
        EXPECT_EQ(actions.size(), hits ? 1u : 0u);
    }
}

// A stack of areas under one point, nearest first: the first open one of the tool's colour is filled.
TEST_F(ViewerFixture, HitChoiceTakesTheFirstOpenAreaOfTheToolsColourInQueryOrder) {
    StartScreen();
    MakePicture();
    LayerSymbolItem* a = AddColour("A");
    LayerSymbolItem* b = AddColour("B");
    // The depths run -3, -2, -1, 0 at the same offset, so one tap meets all four: a completed A, a
    // B, the open A that is expected, and one more open A behind it. Skipping the first two and
    // stopping at the third is the whole choice under test.
    LayerImageItem* doneA = AddArea(a, 0.0f, -3.0f);
    LayerImageItem* nearB = AddArea(b, 0.0f, -2.0f);
    LayerImageItem* firstOpenA = AddArea(a, 0.0f, -1.0f);
    AddArea(a, 0.0f, 0.0f);
    OpenPicture();
    doneA->IsComplete = true;
    Pick(a);
    actions.clear();
    TapArea(firstOpenA);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].ImageItem, firstOpenA);
    EXPECT_NE(actions[0].ImageItem, nearB);
}

// The completed area takes no time slot: five open areas get 0, 0.2, 0.4, 0.6 and 0.8, counted
// from the first open one. The all-in test below expects the opposite.
TEST_F(ViewerFixture, WandFillsTheOpenAreasOfTheHitColourOneFifthOfASecondApart) {
    StartScreen();
    MakePicture();
    LayerSymbolItem* a = AddColour("A");
    LayerSymbolItem* b = AddColour("B");
    for (int i = 0; i < 6; ++i) {
        AddArea(a, static_cast<float>(i) * 0.7f - 2.0f);
    }
    AddArea(b, 2.5f);
    OpenPicture();
    areas[0]->IsComplete = true;
    // The wand is a symbol item that belongs to no picture; its ItemType makes it a tool.
    // AutoSelect has to be on, since picking an item without it leaves the current tool in place.
    auto* wand = engine::GameObject::Create("Wand")->AddComponent<LayerSymbolItem>();
    wand->ItemType = Tool::MagicWand;
    wand->AutoSelect = true;
    Pick(wand);
    actions.clear();
    used.clear();
    // The tapped area is in the middle of the row, yet the fills are expected in picture order
    // from areas[1] on. The tap chooses the colour, not the starting point.
    TapArea(areas[3]);
    ExpectDelays(Delays(), {0.0f, 0.2f, 0.4f, 0.6f, 0.8f});
    EXPECT_EQ(ActionIndices(), (std::vector<int>{areas[1]->Index, areas[2]->Index, areas[3]->Index,
                                                 areas[4]->Index, areas[5]->Index}));
    // The colour that was hit is reported first and the wand after it.
    EXPECT_EQ(used, (std::vector<LayerSymbolItem*>{a, wand}));
}

// Ten areas over two seconds make slots of 0.2 s. Areas 0 and 1 are complete but keep their slots,
// so area 2 starts at 2 x 0.2 = 0.4 and area 9 at 9 x 0.2 = 1.8.
TEST_F(ViewerFixture, AllInSpreadsTheOpenAreasOverTwoSecondsKeepingTheSlotsOfFilledOnes) {
    StartScreen();
    MakePicture();
    LayerSymbolItem* a = AddColour("A");
    LayerSymbolItem* b = AddColour("B");
    for (int i = 0; i < 10; ++i) {
        // Areas 0 to 5 belong to A and 6 to 9 to B, so a fill of all of them has to cross from one
        // colour to the other.
        AddArea(i < 6 ? a : b, static_cast<float>(i) * 0.6f - 3.0f);
    }
    OpenPicture();
    image->GetImageElements()[0]->IsComplete = true;
    image->GetImageElements()[1]->IsComplete = true;
    auto* allIn = engine::GameObject::Create("AllIn")->AddComponent<LayerSymbolItem>();
    allIn->ItemType = Tool::AllIn;
    allIn->AutoSelect = true;
    Pick(allIn);
    actions.clear();
    used.clear();
    TapArea(image->GetImageElements()[7]);
    ExpectDelays(Delays(), {0.4f, 0.6f, 0.8f, 1.0f, 1.2f, 1.4f, 1.6f, 1.8f});
    EXPECT_EQ(ActionIndices(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    // Each colour of the picture is expected once in palette order, then the booster itself.
    std::vector<LayerSymbolItem*> expectedUses = image->GetSymbols();
    expectedUses.push_back(allIn);
    EXPECT_EQ(used, expectedUses);

    // The booster's confirmed dialog reaches the same fill without a tapped area (the areas opened again).
    for (std::size_t i = 2; i < image->GetImageElements().size(); ++i) {
        // Areas 0 and 1 stay complete, so the second fill has to give the same indices as the
        // first.
        image->GetImageElements()[i]->IsComplete = false;
    }
    actions.clear();
    used.clear();
    IViewerClickAction* click = context->container().Resolve<IViewerClickAction>();
    // The click interface resolves to the viewer itself, so the call below runs the same object
    // that handled the tap.
    ASSERT_EQ(click, viewer);
    click->ClickAction(allIn, nullptr, {}, nullptr);
    EXPECT_EQ(ActionIndices(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(used, expectedUses);
    // Any other tool needs its area.
    actions.clear();
    used.clear();
    click->ClickAction(a, nullptr, {}, nullptr);
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(used.empty());
}

// In the tutorial picture the wand works only on palette position 2 and the all-in only on 3; the
// tutorial is asked only once the position matched.
TEST_F(ViewerFixture, TutorialLimitsTheBoostersToTheirPalettePositions) {
    tutorial = true;
    StartScreen();
    MakePicture();
    std::vector<LayerSymbolItem*> palette;
    for (const char* key : {"P0", "P1", "P2", "P3"}) {
        palette.push_back(AddColour(key));
        // The colour is pushed before the size is read, so the offsets are -1.5, -0.5, 0.5 and
        // 1.5. Each colour gets one area, which makes areas[i] the area of palette position i.
        AddArea(palette.back(), static_cast<float>(palette.size()) - 2.5f);
    }
    OpenPicture();
    ASSERT_EQ(image->GetSymbols(), palette);

    struct Case {
        Tool tool;
        int area;
        bool fills;
    };
    // The wand is tried on its position 2 and on both neighbours, the all-in on its position 3 and
    // on the wand's position.
    for (const Case c :
         {Case{Tool::MagicWand, 1, false}, Case{Tool::MagicWand, 2, true}, Case{Tool::MagicWand, 3, false},
          Case{Tool::AllIn, 2, false}, Case{Tool::AllIn, 3, true}}) {
        SCOPED_TRACE(::testing::Message() << "tool " << static_cast<int>(c.tool) << " on area " << c.area);
        auto* booster = engine::GameObject::Create("Booster")->AddComponent<LayerSymbolItem>();
        booster->ItemType = c.tool;
        booster->AutoSelect = true;
        Pick(booster);
        actions.clear();
        // The list of asked actions grows over all cases. Remembering its length lets the search
        // below look only at what this tap added.
        const std::size_t asked = tutorialManager->askedActions().size();
        TapArea(areas[static_cast<std::size_t>(c.area)]);
        EXPECT_EQ(!actions.empty(), c.fills);
        const auto& askedNow = tutorialManager->askedActions();
        const GameEnums::TutorialAction action = c.tool == Tool::MagicWand
                                                     ? GameEnums::TutorialAction::MagicWardAction
                                                     : GameEnums::TutorialAction::AllInAction;
        const bool wasAsked = std::find(askedNow.begin() + static_cast<std::ptrdiff_t>(asked), askedNow.end(),
                                        action) != askedNow.end();
        EXPECT_EQ(wasAsked, c.fills);
        // The areas are opened again, since a booster that worked in one case would leave the next
        // one nothing to fill and make it look refused.
        for (LayerImageItem* area : areas) {
            area->IsComplete = false;
        }
        engine::Object::DestroyImmediate(booster->GetGameObject());
    }
}

TEST_F(TapTest, SelectingAColourWithoutAutoSelectKeepsTheTool) {
    auto* manual = engine::GameObject::Create("Manual")->AddComponent<LayerSymbolItem>();
    // The key is that of an existing colour, so AutoSelect alone keeps the tool from changing.
    // Picking the real B afterwards shows that selection itself still works.
    manual->Key = "B";
    manual->AutoSelect = false;
    Pick(manual);
    EXPECT_EQ(viewer->currentSymbol(), a);
    Pick(b);
    EXPECT_EQ(viewer->currentSymbol(), b);
}

TEST_F(TapTest, SharingPreviewPutsTheToolAsideAndGivesItBack) {
    bus->Fire(OnSharingZoominSignal{});
    EXPECT_EQ(viewer->currentSymbol(), nullptr);
    // This area has the colour that was the tool before the preview, so the tap would fill it if
    // the tool were still in hand.
    TapArea(areas[0]);
    EXPECT_TRUE(actions.empty());
    bus->Fire(OnSharingZoomoutSignal{});
    EXPECT_EQ(viewer->currentSymbol(), a);
}

// One start of the screen: the hard mode setting, the stored flag that the window was already
// closed, and how many times the window is expected to open.
struct HardModeCase {
    const char* name;
    bool settingsHardMode;
    bool hardModeStart;
    int windows;
};
// GoogleTest finds this overload through the type's namespace and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const HardModeCase& c, std::ostream* os) {
    *os << c.name;
}

class HardModeTest : public ViewerFixture, public ::testing::WithParamInterface<HardModeCase> {};

TEST_P(HardModeTest, HardModeWindowComesBeforeTheStartUpOnlyUntilItWasClosedOnce) {
    const HardModeCase& c = GetParam();
    // Both values are put in place before the screen starts. They decide together: the window is
    // expected only with the setting on and the flag still false.
    RuntimeGameConfig::Instance().Settings().HardMode = c.settingsHardMode;
    UserPrefsManager::SetBoolean(GameEnums::UserPrefsKeys::hard_mode_start, c.hardModeStart, false);
    StartScreen();
    MakePicture();
    AddArea(AddColour("A"), 0.0f);
    OpenPicture();
    EXPECT_EQ(hardModeInfo->openCount(), c.windows);
    if (c.windows > 0) {
        // The picture waits for the window.
        EXPECT_TRUE(tweens.empty());
        // Closing the window stores the flag, which is why the third case, starting with it set,
        // expects no window.
        hardModeInfo->OnCloseClick();
        harness.RunFrames(90);
        EXPECT_TRUE(UserPrefsManager::GetBoolean(GameEnums::UserPrefsKeys::hard_mode_start, false));
    }
    // Either way the picture goes on to its intro and the full slide-in.
    EXPECT_EQ(tweens, (std::vector<bool>{false, true}));
}

// The last argument turns the case name into the test name, so names have to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, HardModeTest,
                         ::testing::Values(HardModeCase{"NormalMode", false, false, 0},
                                           HardModeCase{"HardModeFirstTime", true, false, 1},
                                           HardModeCase{"HardModeAfterTheWindowWasClosed", true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// One way to fail. With inCatalogue the fixture's picture stays listed and gets archive as its
// file name; without it the whole catalogue is emptied and archive is not used. With archiveFails
// the load gets as far as asking for the archive, and the test answers that request with nothing.
struct FailureCase {
    const char* name;
    std::string key;
    bool inCatalogue;
    std::string archive;
    bool archiveFails;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadFailureTest : public ViewerFixture, public ::testing::WithParamInterface<FailureCase> {};

// Every way of not getting a picture hides the splash and ends in the alert, whose button leaves.
TEST_P(LoadFailureTest, EndsWithTheAlertAndTheWayBack) {
    const FailureCase& c = GetParam();
    // A reference into the run-wide configuration: assigning to it below empties the catalogue the
    // screen reads, not a copy.
    auto& images = RuntimeGameConfig::Instance().Images().Images;
    if (c.inCatalogue) {
        // The lookup uses the fixture's key and not the case's, because the empty-key case still
        // needs a listed picture with a valid archive. The key is then the only thing wrong.
        images.Find(Key)->Android = c.archive;
    } else {
        images = {};
    }
    RuntimeGameConfig::ImageItemKey = c.key;
    // The splash is up before the screen starts, so finding it hidden later means that the failure
    // path took it down.
    splash = engine::GameObject::Create("Splash")->AddComponent<UISplashScreen>();
    splash->Show(false, false);
    StartScreen();
    if (c.archiveFails) {
        // The request is still open here, so the splash has to be showing. An empty optional then
        // reports that the archive did not load.
        ASSERT_TRUE(pendingArchive);
        EXPECT_TRUE(splash->IsShown());
        pendingArchive(std::nullopt);
    }
    harness.RunFrames(5);
    EXPECT_FALSE(splash->IsShown());
    const auto alerts = engine::NativeAlertService::Shared().Records();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].buttons.size(), 1u);
    EXPECT_EQ(endViewer, 1);
    // The alert was recorded, answered and closed within the five frames. The single endViewer
    // call is the effect of its one button.
    EXPECT_EQ(engine::NativeAlertService::Shared().openCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadFailureTest,
                         ::testing::Values(FailureCase{"EmptyKey", "", true, "p1.archive", false},
                                           FailureCase{"UnknownPicture", "p1", false, "", false},
                                           FailureCase{"EmptyArchiveName", "p1", true, "", false},
                                           FailureCase{"ArchiveDoesNotLoad", "p1", true, "p1.archive", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewerFixture, GameStartReportsTheTryCountOfTheRecordThatArrivedLater) {
    DebugModeManager::SetDebug(true);
    engine::testing::LogCapture log;
    // Makes the fixture keep the record back in pendingRecord, so the picture opens before the try
    // count is known.
    recordAtOnce = false;
    record.CountTry = 4;
    StartScreen();
    MakePicture();
    AddArea(AddColour("A"), 0.0f);
    OpenPicture();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Log event: game_start"));
    ASSERT_TRUE(pendingRecord);
    // The callback takes ownership of its own copy of the record. Only now can the event be logged
    // with the right count, which the check before this line relies on.
    pendingRecord(std::make_unique<AssetImage::SavedImageModel>(record));
    harness.RunFrames(5);
    DebugModeManager::SetDebug(false);
    bool found = false;
    for (const auto& line : log.lines()) {
        // Each game_start line is checked, so a second event with another count would fail too;
        // found catches the case of no event at all.
        if (line.message.find("Log event: game_start") != std::string::npos) {
            found = true;
            EXPECT_NE(line.message.find("try=4"), std::string::npos) << line.message;
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(tweens.front(), false);
}

TEST_F(ViewerFixture, NumberPlacementsAreAnsweredOnlyForAreasTheFileNames) {
    StartScreen();
    std::vector<bool> switcher;
    tokens.push_back(bus->Subscribe<EnableNumberSwitcherSignal>(
        [&](const EnableNumberSwitcherSignal& s) { switcher.push_back(s.Enable); }));
    MakePicture();
    LayerSymbolItem* a = AddColour("A");
    for (int i = 0; i < 3; ++i) {
        AddArea(a, static_cast<float>(i));
    }
    NumbersModel numbers;
    // Only ids 1 and 2 get a placement while the picture has three areas, so area 0 is left
    // uncovered and the switch goes from shown to hidden.
    numbers.Numbers.Set(1, NumbersModel::NumberModel{0.5f, -0.25f, 2.0f, 7});
    numbers.Numbers.Set(2, NumbersModel::NumberModel{0, 0, 1.0f, 8});
    // The picture is loaded directly here, because the test passes its own placements; the holder
    // component gets its dependencies from the container first.
    context->container().Inject(holders->GetComponent<LayerImageItem>());
    viewer->LoadAssetImage(image, numbers);
    harness.RunFrames(10);
    // A file that does not cover every area hides the switch again.
    EXPECT_EQ(switcher, (std::vector<bool>{true, false}));

    std::vector<int> answered;
    auto ask = [&](int id) {
        // The answer comes through the callback, so an id without a placement leaves the list
        // untouched.
        bus->Fire(GetNumberModelSignal{id, [&](const NumbersModel::NumberModel& m) {
                                           answered.push_back(m.Number);
                                       }});
    };
    // Id 1 answers with its number 7. Id 0 is an area without a placement and id 9 has none
    // either, so neither adds an entry.
    ask(1);
    ask(0);
    ask(9);
    EXPECT_EQ(answered, std::vector<int>{7});
}

TEST_F(ViewerFixture, BackKeySavesThePictureAndLeavesWhenTheSaveIsDone) {
    StartScreen();
    std::vector<SaveDataSignal> saves;
    tokens.push_back(bus->Subscribe<SaveDataSignal>([&](const SaveDataSignal& s) { saves.push_back(s); }));
    harness.RunFrames(2);
    engine::InputFeed::TapKey(engine::KeyCode::Escape);
    harness.RunFrames(2);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_TRUE(saves[0].Finish);
    EXPECT_EQ(endViewer, 0);
    // The test stands in for whoever saves. Until it runs the callback the viewer has to stay
    // open, otherwise the screen could go before its data is written.
    saves[0].Callback();
    EXPECT_EQ(endViewer, 1);
}

// Only the pressed button's action runs, once; an alert given no action still gets an Ok button.
TEST_F(ViewerFixture, AlertRunsOnlyThePressedButtonOnce) {
    NativePopupManager popups;
    auto& service = engine::NativeAlertService::Shared();
    std::vector<std::string> ran;
    // The answer is the index of the button to press, here the second one. It is changed to 0
    // before the next popup, yet the first alert still has to run "no", so each alert keeps the
    // answer that was set when it was shown.
    service.SetAnswer(1);
    popups.ShowPopup(GameEnums::LocalizationKey::error_sharing_title,
                     GameEnums::LocalizationKey::error_sharing_text,
                     NativePopupManager::KeyButtons{{GameEnums::LocalizationKey::Ok,
                                                     [&] {
                                                         ran.push_back("ok");
                                                     }},
                                                    {GameEnums::LocalizationKey::no_button, [&] {
                                                         ran.push_back("no");
                                                     }}});
    service.SetAnswer(0);
    popups.ShowPopup(GameEnums::LocalizationKey::error_message_title,
                     GameEnums::LocalizationKey::error_message_cantload, GameEnums::LocalizationKey::Ok, {});
    // Showing an alert runs nothing at once; the actions come in a later frame.
    EXPECT_TRUE(ran.empty());
    harness.RunFrames(3);
    EXPECT_EQ(ran, std::vector<std::string>{"no"});
    const auto alerts = service.Records();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].buttons.size(), 2u);
    ASSERT_EQ(alerts[1].buttons.size(), 1u);
    // The labels match because both buttons use the Ok key, even though the second popup passed an
    // empty action.
    EXPECT_EQ(alerts[1].buttons[0], alerts[0].buttons[0]);
    EXPECT_EQ(service.openCount(), 0u);
    // The alert is already closed, so a further press is refused.
    EXPECT_FALSE(service.Press(alerts[0].id, 0));
}

} // namespace
