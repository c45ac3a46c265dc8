#include "core/store/RuntimeGameConfig.h"
#include "gallery/mainmenu/MainMenuRows.h"
#include "tests/core/GameStateReset.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Keys = std::vector<std::string>;
using Mode = GameEnums::ImageListMode;

struct Catalogue {
    ImagesModel images;
    main_menu_rows::ProgressIndex progress;

    ImageModel& Add(int key, bool popular = false) {
        ImageModel image;
        image.Key = std::to_string(key);
        image.Timestamp = key;
        image.Popular = popular;
        return images.Images.Set(std::to_string(key), image);
    }
    void Start(int key, int64_t timestamp, bool completed = false) {
        main_menu_rows::ProgressIndex::SavedImageModel record;
        record.Timestamp = timestamp;
        record.Completed = completed;
        progress.Images.Set(std::to_string(key), record);
    }
};

// Popular pictures: `unstarted` of them not started, `started` started (the started ones are the newest).
Catalogue Populars(int unstarted, int started) {
    Catalogue catalogue;
    for (int key = 1; key <= unstarted + started; ++key) {
        catalogue.Add(key, true);
        if (key > unstarted) {
            catalogue.Start(key, key);
        }
    }
    catalogue.Add(1000); // not popular
    return catalogue;
}

TEST(MainMenuRowsTest, ThePopularRowFillsUpWithStartedPicturesAndHidesBelowTen) {
    auto nineAndThree = Populars(9, 3);
    const auto row = main_menu_rows::PopularRowKeys(nineAndThree.images, nineAndThree.progress);
    ASSERT_TRUE(row);
    EXPECT_EQ(*row, (Keys{"9", "8", "7", "6", "5", "4", "3", "2", "1", "12", "11", "10"}));

    auto fiveAndFour = Populars(5, 4);
    EXPECT_FALSE(main_menu_rows::PopularRowKeys(fiveAndFour.images, fiveAndFour.progress));

    // Enough unstarted ones: the 20 newest of them, no started one.
    auto many = Populars(25, 3);
    const auto full = main_menu_rows::PopularRowKeys(many.images, many.progress);
    ASSERT_TRUE(full);
    ASSERT_EQ(full->size(), 20u);
    EXPECT_EQ(full->front(), "25");
    EXPECT_EQ(full->back(), "6");
}

TEST(MainMenuRowsTest, TheWorkHistoryRowHidesWithoutRecordsAndHoldsAtMostTwenty) {
    Catalogue catalogue;
    EXPECT_FALSE(main_menu_rows::WorkHistoryRowKeys(catalogue.progress, false));
    for (int key = 1; key <= 25; ++key) {
        catalogue.Start(key, key, key % 2 == 0);
    }
    const auto row = main_menu_rows::WorkHistoryRowKeys(catalogue.progress, false);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->size(), 20u);
    EXPECT_EQ(row->front(), "25"); // the newest unfinished
    EXPECT_EQ((*row)[13], "24");   // the 13 unfinished, then the completed newest first
    // Only completed pictures and hide-completed on: a row of nothing, which the row hides itself.
    Catalogue completed;
    completed.Start(1, 1, true);
    EXPECT_EQ(main_menu_rows::WorkHistoryRowKeys(completed.progress, true), Keys{});
}

// The page as the store's tables make it: popular (when enough), new, work history (when any), then one
// row per category in the categories' order, each with its own pictures newest first.
TEST(MainMenuRowsTest, ThePageHasTheFixedRowsThenOneRowPerCategoryInOrder) {
    ResetGameRunState();
    RuntimeGameConfig& store = RuntimeGameConfig::Instance();
    auto images = std::make_unique<ImagesModel>();
    for (int key = 1; key <= 12; ++key) {
        ImageModel image;
        image.Key = std::to_string(key);
        image.Timestamp = key;
        image.Popular = true;
        image.Categories = {key % 2 ? "odd" : "even"};
        images->Images.Set(image.Key, image);
    }
    store.Images() = *images;
    CategoriesModel categories;
    categories.Categories.Set("even", CategoryModel{});
    categories.Categories.Set("odd", CategoryModel{});
    categories.Categories.Set("empty", CategoryModel{});
    store.Categories() = categories;

    auto rows = main_menu_rows::PictureRows(store);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].mode, Mode::Populars);
    EXPECT_EQ(rows[1].mode, Mode::NewImages);
    EXPECT_EQ(rows[1].keys.size(), 12u);
    EXPECT_EQ(rows[2].key, "even");
    EXPECT_EQ(rows[2].keys, (Keys{"12", "10", "8", "6", "4", "2"}));
    EXPECT_EQ(rows[3].key, "odd");
    EXPECT_EQ(rows[4].key, "empty");
    EXPECT_TRUE(rows[4].keys.empty()) << "a category without pictures gets an empty row";

    // A started picture brings the work-history row in after the new pictures.
    main_menu_rows::ProgressIndex::SavedImageModel record;
    record.Timestamp = 5;
    store.ProgressImagesGlobal().Images.Set("3", record);
    rows = main_menu_rows::PictureRows(store);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[2].mode, Mode::WorkHistory);
    EXPECT_EQ(rows[2].keys, Keys{"3"});
    ResetGameRunState();
}

} // namespace
