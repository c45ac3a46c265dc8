#include "core/store/RuntimeGameConfig.h"
#include "gallery/imagelist/ListScrollMemory.h"
#include "tests/core/GameStateReset.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using Mode = GameEnums::ImageListMode;

class ListScrollMemoryTest : public ::testing::Test {
protected:
    ListScrollMemoryTest() { ResetGameRunState(); }
    ~ListScrollMemoryTest() override { ResetGameRunState(); }
};

// A place kept for one list and asked for by another entry: given back only to the very list it was
// kept for. Lists of one mode that differ by key (categories, collections) never share a place.
TEST_F(ListScrollMemoryTest, APlaceIsGivenBackOnlyToTheListItWasKeptFor) {
    struct Case {
        Mode storedMode;
        std::string storedKey;
        Mode askedMode;
        std::string askedKey;
        bool restored;
    };
    const Case cases[] = {
        {Mode::Categories, "animals", Mode::Categories, "animals", true},
        {Mode::Categories, "animals", Mode::Categories, "food", false},
        {Mode::Collections, "winter", Mode::Collections, "winter", true},
        // Two collections share their mode: one's place is not the other's.
        {Mode::Collections, "winter", Mode::Collections, "summer", false},
        {Mode::CategoryImages, "food", Mode::CategoryImages, "people", false},
        {Mode::Categories, "animals", Mode::Collections, "animals", false},
        // The lists of one mode each ignore the category key that happens to be current.
        {Mode::Populars, "animals", Mode::Populars, "food", true},
        {Mode::NewImages, "", Mode::Populars, "", false},
        {Mode::WorkHistory, "x", Mode::WorkHistory, "", true},
    };
    for (const Case& c : cases) {
        ResetGameRunState();
        list_scroll_memory::Remember({0.0f, 840.0f, 0.0f}, c.storedMode, c.storedKey);
        const std::optional<engine::Vector3> place = list_scroll_memory::Recall(c.askedMode, c.askedKey);
        EXPECT_EQ(place.has_value(), c.restored)
            << GameEnums::ToString(c.storedMode) << " " << c.storedKey << " asked by "
            << GameEnums::ToString(c.askedMode) << " " << c.askedKey;
        if (place) {
            EXPECT_EQ(*place, engine::Vector3(0.0f, 840.0f, 0.0f));
        }
    }
}

TEST_F(ListScrollMemoryTest, APlaceIsUsedOnceAndSurvivesAVisitToAnotherList) {
    list_scroll_memory::Remember({0.0f, 500.0f, 0.0f}, Mode::Categories, "animals");
    // Another category in between leaves it in place for the return to the first.
    EXPECT_FALSE(list_scroll_memory::Recall(Mode::Categories, "food"));
    ASSERT_TRUE(list_scroll_memory::Recall(Mode::Categories, "animals"));
    EXPECT_FALSE(list_scroll_memory::Recall(Mode::Categories, "animals")) << "a place is given back once";
    EXPECT_FALSE(RuntimeGameConfig::UIImageMenuPositionListMode.has_value());

    // A later choice in another list replaces it.
    list_scroll_memory::Remember({0.0f, 500.0f, 0.0f}, Mode::Categories, "animals");
    list_scroll_memory::Remember({0.0f, 900.0f, 0.0f}, Mode::Collections, "winter");
    EXPECT_FALSE(list_scroll_memory::Recall(Mode::Categories, "animals"));
    EXPECT_EQ(list_scroll_memory::Recall(Mode::Collections, "winter"), engine::Vector3(0.0f, 900.0f, 0.0f));
}

} // namespace
