/*
 * Fires the screen's signals on the bus and checks how palette entries, area labels and the saved
 * record react. Each test adds its symbols and areas before calling Start, then drives them
 * through signals or direct calls and looks at the result. Selection and label visibility change
 * as soon as a signal is fired, so those checks run no frames.
 */
#include "engine/scene/Transform.h"
#include "tests/colouring/picture/ColouringFixture.h"

namespace {

// Areas and palette entries come from an archive, outside the container: they hear the screen's
// signals through the injected holders' bus.
TEST_F(ColouringFixture, PaletteEntriesFollowTheCaptureAndLeaveSignals) {
    LayerSymbolItem* symbol = AddSymbol("A");
    AddArea(symbol, 1.0f);
    Start();
    symbol->CurrentSymbol();
    bus->Fire(ChangeSelect{false});
    EXPECT_FALSE(symbol->selected());
    bus->Fire(ChangeSelect{true});
    EXPECT_TRUE(symbol->selected()) << "the look taken off for a capture comes back";
    bus->Fire(ChangeSelect{true});
    EXPECT_TRUE(symbol->selected());
    bus->Fire<PlayResultSignal>();
    EXPECT_FALSE(symbol->selected());
    bus->Fire(ChangeSelect{true});
    EXPECT_FALSE(symbol->selected()) << "only a look taken off by a capture is restored";
    // Selected again, so that going back to the gallery has a look to take off.
    symbol->CurrentSymbol();
    bus->Fire<BackToGallery>();
    EXPECT_FALSE(symbol->selected());
}

TEST_F(ColouringFixture, AreaLabelsArePlacedByTheScreenAndHideDuringTheSharingZoom) {
    LayerImageItem* area = AddArea(AddSymbol("A"), 1.0f);
    std::vector<int> asked;
    // Stands in for the screen: it calls the callback before returning, so the label can be
    // checked right after ShowNumber. The recorded ids show how often a placement was asked for.
    auto answer = bus->Subscribe<GetNumberModelSignal>([&](const GetNumberModelSignal& s) {
        asked.push_back(s.Id);
        NumbersModel::NumberModel entry;
        entry.PositionX = 0.3f;
        entry.PositionY = 0.4f;
        entry.Scale = 2.0f;
        s.Callback(entry);
    });
    Start();
    ASSERT_TRUE(RuntimeGameConfig::Numbers);
    area->ShowNumber(nullptr);
    ASSERT_NE(area->numberRenderer(), nullptr);
    EXPECT_EQ(asked, (std::vector<int>{0}));
    const engine::Vector3 local = area->numberRenderer()->GetGameObject()->GetTransform()->localPosition();
    EXPECT_FLOAT_EQ(local.x, 0.3f);
    EXPECT_FLOAT_EQ(local.y, 0.4f);
    EXPECT_FLOAT_EQ(local.z, -1.0f);

    bus->Fire<OnSharingZoominSignal>();
    EXPECT_FALSE(area->numberRenderer()->enabled());
    bus->Fire<OnSharingZoomoutSignal>();
    EXPECT_TRUE(area->numberRenderer()->enabled());
    EXPECT_EQ(asked.size(), 1u) << "an existing label is not placed again";

    // The label is visible again at this point, so a zoom-in that wrongly hid it with numbers off
    // would show.
    RuntimeGameConfig::Numbers = false;
    bus->Fire<OnSharingZoominSignal>();
    EXPECT_TRUE(area->numberRenderer()->enabled()) << "patterns view leaves labels alone";
}

// Leaving the screen writes what was filled; the set-up announces the picture once on the bus.
TEST_F(ColouringFixture, LeavingTheScreenWritesTheRecordAtOnce) {
    LayerImageItem* area = AddArea(AddSymbol("A"), 1.0f);
    // A second area of the same colour stays unfilled, so the record must hold index 0 without 1.
    AddArea(area->Symbol(), 1.0f);
    Start();
    EXPECT_EQ(announced, (std::vector<AssetImage*>{image}));
    bus->Fire(PlayViewerTweenSignal{false});
    Fill(area);
    // A frame passes after the fill and there is still no file, which shows that the write below
    // comes from leaving and not from filling.
    harness.RunFrames(1);
    EXPECT_FALSE(std::filesystem::exists(SavedFile()));
    // Deactivating the root is how the test leaves the screen. The file is read straight
    // afterwards with no frame run, so the write must be finished when this call returns.
    root->SetActive(false);
    auto saved = ReadSaved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(Keys(*saved), (std::vector<int>{0}));
}

} // namespace
