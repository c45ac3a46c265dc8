/*
 * Checks the replay of a recorded picture: when each cover goes, when the finish signal comes, and
 * what is left after a stop, a restart or a missing record. BuildFilled makes four areas, hands
 * the picture a record with the given fill order and starts it; the test fires the play signal and
 * Watch steps frames, noting when covers disappear. Play signal and Watch must follow each other
 * directly, since Watch measures from its own first moment. BordersTest adds art layers and checks
 * which are on at the end.
 */
#include "tests/colouring/picture/ColouringFixture.h"

namespace {

class ReplayTest : public ColouringFixture {
protected:
    // Four areas of one colour; the record names `keys` in fill order.
    void BuildFilled(std::vector<int> keys, bool withRecord = true) {
        LayerSymbolItem* symbol = AddSymbol("A");
        for (int i = 0; i < 4; ++i) {
            areas.push_back(AddArea(symbol, 1.0f));
        }
        AssetImage::SavedImageModel record;
        for (int key : keys) {
            record.Mask.Set(key, engine::nrbf::Array<float>{0.5f, 0.5f, 0.0f});
        }
        // The record has to be in place before Start, because Init is where the picture receives
        // it.
        if (withRecord) {
            syncRecord = record;
        }
        Start();
    }

    // Steps frames for `seconds`, noting when each area's cover goes (seconds after the start).
    std::vector<float> Watch(float seconds) {
        // -1 stands for a cover that never went. Only the first disappearance is noted, at frame
        // precision, so times are multiples of the frame length.
        std::vector<float> hidden(areas.size(), -1.0f);
        const float start = engine::Time::timeSinceLevelLoad();
        for (int frame = 0; frame < static_cast<int>(seconds / Frame + 0.5f); ++frame) {
            harness.RunFrames(1);
            for (std::size_t i = 0; i < areas.size(); ++i) {
                if (hidden[i] < 0.0f && !areas[i]->GetGameObject()->activeSelf()) {
                    hidden[i] = engine::Time::timeSinceLevelLoad() - start;
                }
            }
        }
        return hidden;
    }

    std::vector<LayerImageItem*> areas;
};

TEST_F(ReplayTest, CoversGoInFillOrderOverTheDurationAndTheFinishComesAtThreeAndAHalfSeconds) {
    BuildFilled({2, 0, 3, 1});
    bus->Fire(ColoringReplayPlaySignal{true});
    EXPECT_TRUE(image->replayActive());
    for (LayerImageItem* area : areas) {
        EXPECT_TRUE(area->GetGameObject()->activeSelf());
        EXPECT_FALSE(area->IsComplete);
    }
    // Four keys are spaced 0.5 s apart after a lead of 0.5 s: area 2 is first, then 0 at 1.0, 3 at
    // 1.5 and 1 at 2.0. Running to 4.0 s leaves room for the finish at 3.5 s.
    const std::vector<float> hidden = Watch(4.0f);
    // A delay of 0 waits one frame.
    EXPECT_NEAR(hidden[2], 0.5f + Frame, 1e-3f);
    EXPECT_NEAR(hidden[0], 1.0f, 1e-3f);
    EXPECT_NEAR(hidden[3], 1.5f, 1e-3f);
    EXPECT_NEAR(hidden[1], 2.0f, 1e-3f);
    ASSERT_EQ(replayFinishes.size(), 1u);
    EXPECT_NEAR(replayFinishes[0].at, 3.5f, Frame + 1e-3f);
    EXPECT_TRUE(replayFinishes[0].endGame);
    EXPECT_FALSE(image->replayActive());
    for (LayerImageItem* area : areas) {
        EXPECT_FALSE(area->GetGameObject()->activeSelf());
        EXPECT_TRUE(area->IsComplete);
    }
}

// An index the picture does not have is skipped but still counts in the spacing.
TEST_F(ReplayTest, AnUnknownIndexLeavesAGapInTheTiming) {
    BuildFilled({0, 7, 1});
    bus->Fire(ColoringReplayPlaySignal{false});
    const std::vector<float> hidden = Watch(3.6f);
    EXPECT_NEAR(hidden[0], 0.5f + Frame, 1e-3f);
    // Two seconds over three keys give steps of 2/3 s, where two keys would give 1 s. Area 1 is
    // expected one step after area 0, at about 1.167 s; that falls between two frames, hence the
    // tolerance of a whole frame.
    EXPECT_NEAR(hidden[1], 0.5f + 2.0f / 3.0f, Frame + 1e-3f);
    EXPECT_LT(hidden[2], 0.0f) << "never filled, so never hidden";
    EXPECT_TRUE(areas[2]->GetGameObject()->activeSelf());
    EXPECT_EQ(replayFinishes.size(), 1u);
}

TEST_F(ReplayTest, StoppingHalfWayShowsThePictureAsRecordedWithoutAFinish) {
    BuildFilled({3, 1, 0});
    bus->Fire(ColoringReplayPlaySignal{false});
    // At 1.0 s the first key, 3, is already uncovered and the last key, 0, is still waiting, so
    // the stop lands in the middle.
    Watch(1.0f);
    EXPECT_FALSE(areas[3]->GetGameObject()->activeSelf());
    EXPECT_TRUE(areas[0]->GetGameObject()->activeSelf());
    bus->Fire<ColoringReplayStopSignal>();
    EXPECT_FALSE(image->replayActive());
    for (int i : {0, 1, 3}) {
        EXPECT_FALSE(areas[static_cast<std::size_t>(i)]->GetGameObject()->activeSelf()) << i;
        EXPECT_TRUE(areas[static_cast<std::size_t>(i)]->IsComplete) << i;
    }
    EXPECT_TRUE(areas[2]->GetGameObject()->activeSelf());
    EXPECT_FALSE(areas[2]->IsComplete);
    // Runs past the time a finish would have come, to show that the stop also cancelled what was
    // still scheduled.
    Watch(4.0f);
    EXPECT_TRUE(replayFinishes.empty());
    EXPECT_TRUE(areas[2]->GetGameObject()->activeSelf());
}

TEST_F(ReplayTest, AReplayAfterARestartWithoutAFillEndsEmpty) {
    BuildFilled({0, 1});
    // The mode is read when the intro signal arrives, so setting it after Start but before that
    // signal is enough to drop the recorded fills.
    RuntimeGameConfig::ImageColoringMode = GameEnums::ImageColoringMode::Restart;
    bus->Fire(PlayViewerTweenSignal{false});
    bus->Fire(ColoringReplayPlaySignal{false});
    Watch(3.6f);
    ASSERT_EQ(replayFinishes.size(), 1u);
    for (LayerImageItem* area : areas) {
        EXPECT_TRUE(area->GetGameObject()->activeSelf());
        EXPECT_FALSE(area->IsComplete);
    }
}

TEST_F(ReplayTest, WithoutARecordTheReplayStillFinishes) {
    BuildFilled({}, false);
    ASSERT_FALSE(image->record());
    bus->Fire(ColoringReplayPlaySignal{true});
    // With nothing to uncover the replay is not active, yet the finish signal still comes after
    // the usual 3.5 s.
    EXPECT_FALSE(image->replayActive());
    Watch(3.6f);
    ASSERT_EQ(replayFinishes.size(), 1u);
    EXPECT_NEAR(replayFinishes[0].at, 3.5f, Frame + 1e-3f);
}

struct BorderCase {
    const char* name;
    const char* algorithm;
    bool firstOn;
    bool lastOn;
};

class BordersTest : public ReplayTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(BordersTest, OnlyTheLastArtLayerStaysOnForDisappearingBorders) {
    // Replaces the fixture's standard algorithm before BuildFilled, which already starts the
    // picture.
    RuntimeGameConfig::ImageColoringAlgorithm = GetParam().algorithm;
    BuildFilled({0, 1, 2, 3});
    // The art layers come after the areas among the root's children.
    engine::GameObject* first = engine::GameObject::Create("A", root->GetTransform());
    engine::GameObject* last = engine::GameObject::Create("C", root->GetTransform());
    // Switched off beforehand so that the two cases differ: the standard algorithm must turn this
    // layer on by the end, while disappearing borders must leave it off.
    first->SetActive(false);
    image->SetBorders({first, last});
    bus->Fire(ColoringReplayPlaySignal{false});
    Watch(3.6f);
    ASSERT_EQ(replayFinishes.size(), 1u);
    EXPECT_EQ(first->activeSelf(), GetParam().firstOn);
    EXPECT_EQ(last->activeSelf(), GetParam().lastOn);
}

INSTANTIATE_TEST_SUITE_P(Cases, BordersTest,
                         ::testing::Values(BorderCase{"Disappearing", "disappearing_borders", false, true},
                                           BorderCase{"Standard", "standard", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
