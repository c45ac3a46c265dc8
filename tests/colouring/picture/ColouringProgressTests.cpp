#include "tests/colouring/picture/ColouringFixture.h"

namespace {

using Record = AssetImage::SavedImageModel;

Record MakeRecord(std::vector<int> keys, float time = 0.0f, int tries = 0) {
    Record record;
    for (int key : keys) {
        record.Mask.Set(key, engine::nrbf::Array<float>{0.1f * static_cast<float>(key), 0.2f, 0.0f});
    }
    record.Time = time;
    record.CountTry = tries;
    return record;
}

class ProgressTest : public ColouringFixture {
protected:
    // Colours A (two large areas), B (one) and C (two small); palette order A, B, C.
    void BuildThreeColours() {
        a = AddSymbol("A");
        b = AddSymbol("B");
        c = AddSymbol("C");
        areas = {AddArea(a, 3.0f), AddArea(a, 3.0f), AddArea(b, 2.0f), AddArea(c, 1.0f), AddArea(c, 1.0f)};
    }
    void Intro() { bus->Fire(PlayViewerTweenSignal{false}); }

    LayerSymbolItem* a = nullptr;
    LayerSymbolItem* b = nullptr;
    LayerSymbolItem* c = nullptr;
    std::vector<LayerImageItem*> areas;
};

TEST_F(ProgressTest, FillsWithinFiveSecondsShareOneSaveAndALaterFillSchedulesAnother) {
    BuildThreeColours();
    Start();
    Intro();
    Fill(areas[0]);
    RunSeconds(2.0f);
    Fill(areas[1]);
    RunSeconds(2.8f);
    EXPECT_FALSE(std::filesystem::exists(SavedFile())) << "saved before five seconds";
    RunSeconds(0.4f);
    auto saved = ReadSaved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(Keys(*saved), (std::vector<int>{0, 1}));
    EXPECT_EQ(saved->CountTry, 2);
    EXPECT_EQ(saved->NotCompletedItemsCount, 3);
    ASSERT_TRUE(store.ProgressImagesGlobal().Images.ContainsKey("1003"));
    EXPECT_EQ(store.ProgressImagesGlobal().Images["1003"].NotCompletedItemsCount, 3);

    Fill(areas[2]);
    RunSeconds(4.7f);
    EXPECT_EQ(Keys(*ReadSaved()), (std::vector<int>{0, 1}));
    RunSeconds(0.5f);
    EXPECT_EQ(Keys(*ReadSaved()), (std::vector<int>{0, 1, 2}));
}

// On a slow device the game's frame time is capped below the real one; the save still reaches the disk
// five real seconds after the fill, within one frame.
TEST_F(ProgressTest, ASlowFrameRateDoesNotHoldTheSaveBack) {
    constexpr float CappedDelta = 0.1f;
    constexpr float RealFrame = 0.25f;
    BuildThreeColours();
    Start();
    Intro();
    harness.SetDelta(CappedDelta);
    harness.SetRealDelta(RealFrame);
    const double filledAt = engine::Time::realtimeSinceStartupAsDouble();
    Fill(areas[0]);
    ASSERT_TRUE(harness.RunUntil([&] { return std::filesystem::exists(SavedFile()); }, 200));
    const double took = engine::Time::realtimeSinceStartupAsDouble() - filledAt;
    EXPECT_GE(took, 5.0);
    EXPECT_LE(took, 5.0 + RealFrame + 1e-3);
    EXPECT_EQ(Keys(*ReadSaved()), (std::vector<int>{0}));
}

// A wand fires several fills in one go: they are recorded together at the end of the frame, in the order
// the signals came, and an area already in the mask is not recorded twice.
TEST_F(ProgressTest, ABurstOfFillsIsRecordedAtTheEndOfOneFrameInSignalOrder) {
    BuildThreeColours();
    Start();
    Intro();
    for (int index : {4, 0, 3, 1}) {
        bus->Fire(ActionLayerImageSignal{areas[static_cast<std::size_t>(index)], {}, 0.0f});
    }
    EXPECT_TRUE(areas[4]->IsComplete) << "a fill marks its area at once";
    EXPECT_FALSE(image->record());
    harness.RunFrames(1);
    ASSERT_TRUE(image->record());
    EXPECT_EQ(Keys(*image->record()), (std::vector<int>{4, 0, 3, 1}));
    EXPECT_EQ(image->CountTry(), 4);
    EXPECT_FALSE(areas[0]->GetGameObject()->activeSelf());

    bus->Fire(ActionLayerImageSignal{areas[0], {}, 0.0f});
    harness.RunFrames(1);
    EXPECT_EQ(image->CountTry(), 4);
    EXPECT_EQ(image->record()->Mask.Count(), 4u);
}

TEST_F(ProgressTest, ContinueKeepsTheStoredTimeAndThePaletteCatchesUpOncePerColour) {
    BuildThreeColours();
    // Areas 0, 1 (all of A) and 2 (all of B) are filled, plus an index the picture does not have.
    syncRecord = MakeRecord({2, 0, 9, 1}, 100.0f, 3);
    RuntimeGameConfig::ImageColoringMode = GameEnums::ImageColoringMode::Continue;
    Start();
    RunSeconds(1.0f);
    Intro();
    EXPECT_EQ(RuntimeGameConfig::ImageColoringMode, GameEnums::ImageColoringMode::Coloring);
    // One recount per colour, in the order the areas come in the picture.
    ASSERT_EQ(symbolProgress.size(), 2u);
    EXPECT_EQ(symbolProgress[0], std::make_pair(a, 1.0f));
    EXPECT_EQ(symbolProgress[1], std::make_pair(b, 1.0f));
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), c);
    EXPECT_TRUE(a->IsComplete);
    EXPECT_TRUE(b->IsComplete);

    RunSeconds(3.0f);
    Fill(areas[3]);
    harness.RunFrames(1);
    EXPECT_NEAR(image->ColoringTime(), 103.0f, 2 * Frame);
    EXPECT_EQ(image->CountTry(), 4);
    EXPECT_EQ(image->record()->NotCompletedItemsCount, 1) << "the unknown index is not an area";
}

TEST_F(ProgressTest, RestartAndLeaveWithoutAFillKeepsTheSavedRecord) {
    BuildThreeColours();
    const Record old = MakeRecord({0, 1}, 40.0f, 5);
    ASSERT_TRUE(store.SaveProgressImage("1003", old));
    syncRecord = old;
    RuntimeGameConfig::ImageColoringMode = GameEnums::ImageColoringMode::Restart;
    Start();
    Intro();
    EXPECT_TRUE(image->restartImage());
    EXPECT_FALSE(areas[0]->IsComplete);
    EXPECT_TRUE(areas[0]->GetGameObject()->activeSelf());
    RunSeconds(6.0f);
    engine::Object::DestroyImmediate(root);
    auto saved = ReadSaved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, old);
}

// A restart while a save is pending must not write an empty record over the real one; the first fill
// after it makes a fresh record.
TEST_F(ProgressTest, RestartWithASavePendingWritesNothingUntilTheFirstFill) {
    BuildThreeColours();
    const Record old = MakeRecord({0, 1}, 40.0f, 5);
    ASSERT_TRUE(store.SaveProgressImage("1003", old));
    syncRecord = old;
    Start();
    Intro();
    EXPECT_EQ(menus, (std::vector<SharingMenuStatus>{SharingMenuStatus::AlreadyStarted}));
    Fill(areas[2]);
    harness.RunFrames(1);
    ASSERT_TRUE(image->savePending());
    bus->Fire(ContinueColoringImageSignal{false});
    EXPECT_EQ(panel.calls.size(), 1u) << "the palette is rebuilt after a restart of a used picture";
    EXPECT_FALSE(areas[2]->IsComplete);
    RunSeconds(6.0f);
    EXPECT_EQ(*ReadSaved(), old);

    Fill(areas[3]);
    RunSeconds(5.5f);
    auto saved = ReadSaved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(Keys(*saved), (std::vector<int>{3}));
    EXPECT_EQ(saved->CountTry, 1);
    EXPECT_FALSE(saved->Completed);
    EXPECT_EQ(store.ProgressImagesGlobal().Images["1003"].NotCompletedItemsCount, 4);
}

struct IntroCase {
    const char* name;
    std::vector<int> mask;
    SharingMenuStatus status;
    int completeSignals;
};

class IntroTest : public ProgressTest, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(IntroTest, AStartedPictureOpensTheResultMenu) {
    BuildThreeColours();
    syncRecord = MakeRecord(GetParam().mask);
    Start();
    ASSERT_EQ(announced, (std::vector<AssetImage*>{image}));
    Intro();
    EXPECT_EQ(menus, (std::vector<SharingMenuStatus>{GetParam().status}));
    EXPECT_EQ(completeSignals, GetParam().completeSignals);
    EXPECT_TRUE(selected.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntroTest,
    ::testing::Values(IntroCase{"Started", {0, 3}, SharingMenuStatus::AlreadyStarted, 0},
                      IntroCase{"Completed", {0, 1, 2, 3, 4}, SharingMenuStatus::CompleteImage, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressTest, NextColourHintAndWrapAround) {
    BuildThreeColours();
    Start();
    Intro();
    EXPECT_EQ(selected, (std::vector<LayerSymbolItem*>{a}));
    LayerSymbolItem* answered = nullptr;
    bus->Fire(GetNextSymbolSignal{[&](LayerSymbolItem* s) {
        answered = s;
    }});
    EXPECT_EQ(answered, a);

    std::vector<LayerImageItem*> found;
    auto hint = bus->Subscribe<StartSearchLayerImageBySymbolSignal>(
        [&](const StartSearchLayerImageBySymbolSignal& s) { found.push_back(s.ImageItem); });
    Fill(areas[3]);
    bus->Fire(FindLayerImageBySymbolSignal{c});
    EXPECT_EQ(found, (std::vector<LayerImageItem*>{areas[4]}));

    // The last colour of the palette finished while A is open: the search wraps to A.
    selected.clear();
    Fill(areas[4]);
    EXPECT_EQ(selected, (std::vector<LayerSymbolItem*>{a}));
    EXPECT_TRUE(c->IsComplete);
    bus->Fire(FindLayerImageBySymbolSignal{c});
    EXPECT_EQ(found.size(), 1u) << "a finished colour has no open area";
}

TEST_F(ProgressTest, APictureWithoutAreasReportsNothingComplete) {
    AddSymbol("unused");
    Start();
    Intro();
    EXPECT_FALSE(image->CheckGlobalProgress());
    bus->Fire(UseSymbolSignal{nullptr});
    EXPECT_EQ(completeSignals, 0);
    EXPECT_TRUE(symbolProgress.empty());
}

} // namespace
