#include "gallery/imagelist/ImageListKeys.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Keys = std::vector<std::string>;

// A catalogue of pictures keyed "1".."n" whose dates are their keys (newer = larger), in catalogue
// order oldest first unless said otherwise.
struct Catalogue {
    ImagesModel images;
    image_list_keys::ProgressIndex progress;

    ImageModel& Add(int key, bool popular = false) {
        ImageModel image;
        image.Key = std::to_string(key);
        image.Timestamp = key;
        image.Popular = popular;
        return images.Images.Set(std::to_string(key), image);
    }
    void Start(int key, int64_t timestamp, bool completed = false) {
        UserDataModel::ProgressImagesGlobalModel::SavedImageModel record;
        record.Timestamp = timestamp;
        record.Completed = completed;
        progress.Images.Set(std::to_string(key), record);
    }
};

Keys Range(int from, int to) { // from down to `to`, inclusive
    Keys keys;
    for (int key = from; key >= to; --key) {
        keys.push_back(std::to_string(key));
    }
    return keys;
}

TEST(ImageListKeysTest, ThePopularListHoldsAtMostTwentyWithStartedFillersInCatalogueOrder) {
    Catalogue many;
    for (int key = 1; key <= 30; ++key) {
        many.Add(key, true);
    }
    EXPECT_EQ(image_list_keys::PopularListKeys(many.images, many.progress), Range(30, 11));

    // 3 unstarted, the started ones follow as the catalogue lists them, not by date.
    Catalogue few;
    for (int key : {5, 9, 7, 1, 3}) {
        few.Add(key, true);
    }
    few.Add(8, false);
    few.Start(5, 100);
    few.Start(9, 50);
    EXPECT_EQ(image_list_keys::PopularListKeys(few.images, few.progress), (Keys{"7", "3", "1", "5", "9"}));
}

TEST(ImageListKeysTest, NewPicturesAreTheUnstartedNewestFirstThenTheNewestStarted) {
    Catalogue catalogue;
    for (int key = 1; key <= 25; ++key) {
        catalogue.Add(key);
    }
    EXPECT_EQ(image_list_keys::NewImageKeys(catalogue.images, catalogue.progress), Range(25, 6));

    // 15 unstarted, 10 started: the 15, then the 5 newest started.
    for (int key = 16; key <= 25; ++key) {
        catalogue.Start(key, key);
    }
    Keys expected = Range(15, 1);
    for (const std::string& key : Range(25, 21)) {
        expected.push_back(key);
    }
    EXPECT_EQ(image_list_keys::NewImageKeys(catalogue.images, catalogue.progress), expected);
}

TEST(ImageListKeysTest, AGroupListsItsTaggedPicturesNewestFirstOrItsItemsByNumber) {
    Catalogue tagged;
    tagged.Add(3).Categories = {"animals"};
    tagged.Add(10).Categories = {"food", "animals"};
    tagged.Add(7).Categories = {"food"};
    tagged.Add(12).Collections = {"animals"}; // a collection of that name is not the category
    CategoryModel record;
    record.Items = {"1", "2"};
    EXPECT_EQ(image_list_keys::GroupKeys(tagged.images, "animals", &record, false), (Keys{"10", "3"}));
    EXPECT_EQ(image_list_keys::GroupKeys(tagged.images, "animals", &record, true), (Keys{"12"}));

    // No picture names its categories: the record's items by their numbers, largest first; a key that is
    // not a number goes last.
    Catalogue untagged;
    untagged.Add(1);
    record.Items = {"9", "100", "x1", "25"};
    EXPECT_EQ(image_list_keys::GroupKeys(untagged.images, "animals", &record, false),
              (Keys{"100", "25", "9", "x1"}));
    EXPECT_TRUE(image_list_keys::GroupKeys(untagged.images, "animals", nullptr, false).empty());
}

TEST(ImageListKeysTest, WorkHistoryListsUnfinishedFirstNewestFirstAndCanHideTheCompleted) {
    Catalogue catalogue;
    catalogue.Start(1, 10, true);
    catalogue.Start(2, 40);
    catalogue.Start(3, 30, true);
    catalogue.Start(4, 20);
    EXPECT_EQ(image_list_keys::WorkHistoryKeys(catalogue.progress, false, 0), (Keys{"2", "4", "3", "1"}));
    EXPECT_EQ(image_list_keys::WorkHistoryKeys(catalogue.progress, true, 0), (Keys{"2", "4"}));
    EXPECT_EQ(image_list_keys::WorkHistoryKeys(catalogue.progress, false, 3), (Keys{"2", "4", "3"}));
}

} // namespace
