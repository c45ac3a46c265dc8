/*
 * Checks what finishing a picture leaves behind in the record, the store, the log and the signals,
 * and which of these a second completion after a restart adds to. CompletionTest gives two colours
 * one area each, fills them through the fixture's signals and steps frames until the result menu
 * is recorded. MusicStepTest reuses that run with a configured step and some earlier completions
 * to see whether the booster window is asked. Start has to come before the fills, because it
 * injects and initialises the picture.
 */
#include "tests/colouring/picture/ColouringFixture.h"

#include <algorithm>

namespace {

class CompletionTest : public ColouringFixture {
protected:
    CompletionTest() {
        a = AddSymbol("A");
        b = AddSymbol("B");
        areas = {AddArea(a, 2.0f), AddArea(b, 1.0f)};
    }

    // Fills every area and runs until the result menu opens; false when it never does.
    bool ColourEverything() {
        // The menus list grows over the whole test, so a second run would find the first run's
        // entry and stop at once. Waiting for the count to pass its starting value, 0 and then 1,
        // ties the result to this run.
        const std::size_t before = std::count(menus.begin(), menus.end(), SharingMenuStatus::FinishColoring);
        for (LayerImageItem* area : areas) {
            Fill(area);
        }
        return harness.RunUntil(
            [&] {
                return static_cast<std::size_t>(std::count(menus.begin(), menus.end(),
                                                           SharingMenuStatus::FinishColoring)) > before;
            },
            200);
    }
    std::size_t Events(const std::string& name) const {
        std::size_t count = 0;
        for (const auto& line : log.lines()) {
            // The prefix has 11 characters, so a bare line for game_end has 8 + 11 = 19. The name
            // must end the message or be followed by a carriage return, otherwise a longer name
            // with the same beginning would count too.
            if (line.message.rfind("Log event: " + name, 0) == 0 &&
                (line.message.size() == name.size() + 11 || line.message[name.size() + 11] == '\r')) {
                ++count;
            }
        }
        return count;
    }

    engine::testing::LogCapture log;
    LayerSymbolItem* a = nullptr;
    LayerSymbolItem* b = nullptr;
    std::vector<LayerImageItem*> areas;
};

TEST_F(CompletionTest, TheLastAreaCompletesThePictureOnceAndASecondCompletionAddsNothing) {
    Start();
    bus->Fire(PlayViewerTweenSignal{false});
    ASSERT_TRUE(ColourEverything());
    EXPECT_TRUE(image->isComplete());
    EXPECT_EQ(playResults, 1);
    EXPECT_GE(completeSignals, 1);
    ASSERT_TRUE(image->record());
    EXPECT_TRUE(image->record()->Completed);
    EXPECT_TRUE(store.ProgressImagesGlobal().Images["1003"].Completed);
    EXPECT_TRUE(store.CompletedImages().ContainsKey("1003"));
    EXPECT_EQ(store.UserData().CompleteImagesCount, 1);
    EXPECT_EQ(Events("app_game_ended"), 1u);
    EXPECT_EQ(Events("coloring_complete"), 1u);
    EXPECT_EQ(Events("game_end"), 1u);
    EXPECT_EQ(unlim.asked, 1) << "with no music step every first completion asks";
    // The immediate save after the celebration wrote the completed record.
    harness.RunFrames(1);
    auto saved = ReadSaved();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->Completed);

    // Restarts the picture, which opens its areas for a second filling; the store keeps its
    // completed entry.
    bus->Fire(ContinueColoringImageSignal{false});
    EXPECT_FALSE(image->isComplete());
    EXPECT_FALSE(areas[0]->IsComplete);
    ASSERT_TRUE(ColourEverything());
    EXPECT_EQ(store.CompletedImages().Count(), 1u);
    EXPECT_EQ(store.UserData().CompleteImagesCount, 1);
    EXPECT_EQ(Events("app_game_ended"), 1u);
    EXPECT_EQ(Events("coloring_complete"), 2u);
    EXPECT_EQ(unlim.asked, 1);
    EXPECT_EQ(playResults, 2);
    EXPECT_EQ(image->CountTry(), 2) << "the restart began a fresh record";
}

struct MusicStepCase {
    const char* name;
    const char* every;
    // The picture adds one itself: 2 earlier with a step of 3 make 3, a multiple, so the window is
    // not asked; 1 earlier makes 2 and it is asked once.
    int earlierCompletions;
    int asked;
};

class MusicStepTest : public CompletionTest, public ::testing::WithParamInterface<MusicStepCase> {};

// Every N-th first completion saves for the music unlock; the others ask the unlimited-booster window.
TEST_P(MusicStepTest, AsksTheUnlimitedBoostersUnlessTheCountIsAMultiple) {
    gameConfig->SetRemoteConfigValue(GameEnums::RemoteConfigs::complete_images_for_unlock_music,
                                     GetParam().every);
    for (int i = 0; i < GetParam().earlierCompletions; ++i) {
        store.CompletedImages()["earlier" + std::to_string(i)] = engine::DateTime::UtcNow();
    }
    Start();
    bus->Fire(PlayViewerTweenSignal{false});
    ASSERT_TRUE(ColourEverything());
    EXPECT_EQ(unlim.asked, GetParam().asked);
}

INSTANTIATE_TEST_SUITE_P(Cases, MusicStepTest,
                         ::testing::Values(MusicStepCase{"ZeroFirst", "0", 0, 1},
                                           MusicStepCase{"ZeroThird", "0", 2, 1},
                                           MusicStepCase{"ThreeSecond", "3", 1, 1},
                                           MusicStepCase{"ThreeThird", "3", 2, 0},
                                           MusicStepCase{"ThreeSixth", "3", 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
