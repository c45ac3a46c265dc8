/*
 * Builds small pictures out of colours and square areas, runs Init on them and checks the palette,
 * the numbering and the restored progress. Each test adds symbols and areas first, because Init is
 * what drops, sorts and numbers them. The saved record reaches Init in one of two ways: a test
 * calls pendingLoad itself after Init, or fills syncRecord beforehand to have the answer arrive
 * during Init. The announcement through OnInitialized is tied to that answer, so it has to be
 * hooked up before Init runs.
 */
#include "tests/colouring/picture/PictureFixture.h"

namespace {

struct PaletteCase {
    const char* name;
    bool tutorial;
    // Per stored colour: the half-sides of its areas (none: no area uses it).
    std::vector<std::vector<float>> areas;
    std::vector<std::string> expected;
};

class PaletteSetUpTest : public PictureFixture, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(PaletteSetUpTest, OrdersAndNumbersThePalette) {
    const PaletteCase& c = GetParam();
    tutorial = c.tutorial;
    std::size_t areaCount = 0;
    for (std::size_t i = 0; i < c.areas.size(); ++i) {
        // Keys are letters by stored position, 'A' for 0 and 'C' for 2, so the expected list shows
        // directly which stored colour ended up where.
        LayerSymbolItem* symbol = AddSymbol(std::string(1, static_cast<char>('A' + i)));
        for (float half : c.areas[i]) {
            AddArea(symbol, half);
            ++areaCount;
        }
    }
    image->Init();
    EXPECT_EQ(PaletteKeys(), c.expected);
    for (std::size_t i = 0; i < image->GetSymbols().size(); ++i) {
        EXPECT_EQ(image->GetSymbols()[i]->Index, static_cast<int>(i));
    }
    // Asserted rather than expected, because the loop below indexes up to areaCount.
    ASSERT_EQ(image->GetImageElements().size(), areaCount);
    for (std::size_t i = 0; i < areaCount; ++i) {
        EXPECT_EQ(image->GetImageElements()[i]->Index, static_cast<int>(i));
    }
    // Eleven above the area count: the first case has two areas, so 13.
    EXPECT_EQ(image->MaxLayerNumber, static_cast<int>(areaCount) + 11);
}

// A colour ranks by its largest area: in the second case that is 0.5, 3 and 2 for A, B and C,
// hence B, C, A. Ties need a stable sort, so B and D at 2 stay in that order ahead of A and C at
// 1. The tutorial skips the sorting but still drops C, which has no areas.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteSetUpTest,
    ::testing::Values(
        PaletteCase{"UnusedColourDropped", false, {{1.0f}, {}, {2.0f}}, {"C", "A"}},
        PaletteCase{
            "LargestFirstByLargestArea", false, {{0.5f, 0.5f}, {3.0f}, {1.0f, 2.0f}}, {"B", "C", "A"}},
        PaletteCase{
            "EqualSizesKeepStoredOrder", false, {{1.0f}, {2.0f}, {1.0f}, {2.0f}}, {"B", "D", "A", "C"}},
        PaletteCase{"TutorialKeepsStoredOrder", true, {{0.5f}, {3.0f}, {}, {1.0f}}, {"A", "B", "D"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureFixture, FortyAreasGiveMaxLayerNumber51) {
    LayerSymbolItem* symbol = AddSymbol("A");
    for (int i = 0; i < 40; ++i) {
        AddArea(symbol, 1.0f);
    }
    image->Init();
    EXPECT_EQ(image->MaxLayerNumber, 51);
}

TEST_F(PictureFixture, DroppedColourIsDestroyed) {
    AddSymbol("unused");
    AddArea(AddSymbol("used"), 1.0f);
    // Compared with a count taken before Init, so other items under the root don't matter. No
    // frame runs in between: the dropped colour must be gone when Init returns.
    const std::size_t before = root->GetComponentsInChildren<LayerSymbolItem>(true).size();
    image->Init();
    EXPECT_EQ(root->GetComponentsInChildren<LayerSymbolItem>(true).size(), before - 1);
}

// The mask is applied whether the record comes in a later frame or at once inside Init; either way
// the picture is announced once, after the palette is set up, and unknown indices are ignored.
TEST_F(PictureFixture, RestoresTheMaskFromALaterCallback) {
    LayerSymbolItem* symbol = AddSymbol("A");
    std::vector<LayerImageItem*> areas;
    for (int i = 0; i < 4; ++i) {
        areas.push_back(AddArea(symbol, 1.0f));
    }
    int announced = 0;
    image->OnInitialized = [&](AssetImage&) {
        ++announced;
    };
    image->Init();
    // With the record still outstanding, Init must not announce the picture yet.
    EXPECT_EQ(announced, 0);
    ASSERT_TRUE(pendingLoad);
    auto record = std::make_unique<AssetImage::SavedImageModel>();
    record->Mask.Set(1, {});
    record->Mask.Set(3, {});
    // The four areas are numbered 0 to 3, so 99 matches none of them.
    record->Mask.Set(99, {});
    pendingLoad(std::move(record));
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(areas[0]->IsComplete);
    EXPECT_TRUE(areas[1]->IsComplete);
    EXPECT_FALSE(areas[1]->GetGameObject()->activeSelf());
    EXPECT_TRUE(areas[3]->IsComplete);
    EXPECT_TRUE(areas[2]->GetGameObject()->activeSelf());
}

TEST_F(PictureFixture, RestoresTheMaskFromASynchronousLoader) {
    LayerSymbolItem* a = AddSymbol("A");
    LayerSymbolItem* b = AddSymbol("B");
    LayerImageItem* small = AddArea(a, 1.0f);
    LayerImageItem* big = AddArea(b, 3.0f);
    syncRecord.emplace();
    syncRecord->Mask.Set(1, {});
    std::vector<std::string> paletteAtAnnounce;
    // The palette is read inside the callback, since a check after Init could not tell whether the
    // sorting came before the announcement.
    image->OnInitialized = [&](AssetImage&) {
        paletteAtAnnounce = PaletteKeys();
    };
    image->Init();
    EXPECT_EQ(paletteAtAnnounce, (std::vector<std::string>{"B", "A"}));
    // Mask index 1 is the big area, added second, although its colour moves to the front of the
    // palette: area numbers follow the order of adding, not the palette.
    EXPECT_FALSE(small->IsComplete);
    EXPECT_TRUE(big->IsComplete);
    ASSERT_TRUE(image->record());
}

TEST_F(PictureFixture, NoRecordStartsEmptyAndStillAnnounces) {
    LayerImageItem* area = AddArea(AddSymbol("A"), 1.0f);
    int announced = 0;
    image->OnInitialized = [&](AssetImage&) {
        ++announced;
    };
    image->Init();
    // A null record stands for nothing saved, and it still has to complete the set-up.
    pendingLoad(nullptr);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(area->IsComplete);
}

TEST_F(PictureFixture, AreaAboveZOneIsPulledToTheFront) {
    // The limit is exclusive: 5000 becomes 0.5, while exactly 1 is kept.
    EXPECT_FLOAT_EQ(AddArea(AddSymbol("A"), 1.0f, {0, 0, 5000})->GetCenter().z, 0.5f);
    EXPECT_FLOAT_EQ(AddArea(AddSymbol("B"), 1.0f, {0, 0, 1})->GetCenter().z, 1.0f);
}

} // namespace
