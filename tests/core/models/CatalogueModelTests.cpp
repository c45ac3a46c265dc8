/*
 * Checks the catalogue models in memory: values derived from other members, lookups by key,
 * defaults and the field lists. The tests fill public members and compare what the accessors
 * return. Where a record carries both an Android and an iOS value, the Android one is expected.
 * The last test uses VisitedNames to run a model's Visit and collect the member names it passes
 * on.
 */
#include "ModelTestSupport.h"
#include "core/models/CategoriesModel.h"
#include "core/models/CollectionsModel.h"
#include "core/models/EventsModel.h"
#include "core/models/ImagesModel.h"
#include "core/models/LocalizationModel.h"
#include "core/models/MusicsModel.h"
#include "core/models/NumbersModel.h"
#include "core/models/OurGamesModel.h"
#include "core/models/ServersModel.h"
#include "core/models/VersionsModel.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using CatalogueModelTest = ModelTest;
using Names = std::vector<std::string>;

TEST_F(CatalogueModelTest, UpdateDateFallsBackToTheKeyAndKeepsIt) {
    struct Case {
        const char* key;
        int64_t timestamp;
        int64_t date;
        // What Timestamp holds after UpdateDate has run, as opposed to the value returned.
        int64_t kept;
    };
    // The key has to be a whole number once surrounding spaces are ignored: " 77 " gives 77, "12x"
    // gives 0. The two long keys sit on either side of the int64_t limit, where the value must
    // turn to 0 and not wrap.
    const Case cases[] = {
        {"512", 0, 512, 512},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {" 77 ", 0, 77, 77},
        {"9223372036854775807", 0, INT64_MAX, INT64_MAX},
        {"9223372036854775808", 0, 0, 0}, // out of range is not a number
        {"12x", 0, 0, 0},
        {"512", 900, 900, 900}, // a positive timestamp wins
        {"512", -3, 512, 512},  // a non-positive one does not
    };
    for (const Case& c : cases) {
        ImageModel image;
        image.Key = c.key;
        image.Timestamp = c.timestamp;
        // The call has to come before the check of the field, because UpdateDate also stores its
        // result: key "512" with timestamp -3 returns 512 and leaves Timestamp at 512.
        EXPECT_EQ(image.UpdateDate(), c.date) << c.key;
        EXPECT_EQ(image.Timestamp, c.kept) << c.key;
    }
}

TEST_F(CatalogueModelTest, ImageDerivedMembers) {
    ImageModel image;
    EXPECT_EQ(image.ImageColoringAlgorithm(), "standard");
    image.ColoringAlgorithm = "disappearing_borders";
    EXPECT_EQ(image.ImageColoringAlgorithm(), "disappearing_borders");
    // Only a missing algorithm means the standard one.
    image.ColoringAlgorithm = "";
    EXPECT_EQ(image.ImageColoringAlgorithm(), "");

    // Numbers are enabled only when both the flag is set and a file name is present, so each
    // condition is tried without the other.
    EXPECT_FALSE(image.NumbersEnable());
    image.Numbers = true;
    EXPECT_FALSE(image.NumbersEnable()); // no file to load
    image.NumbersFile = "12.numbers";
    EXPECT_TRUE(image.NumbersEnable());
    image.Numbers = false;
    EXPECT_FALSE(image.NumbersEnable());

    image.Android = "12_android.bundle";
    image.Ios = "12_ios.bundle";
    // Both platform files are set to different names, so picking the wrong one would show.
    EXPECT_EQ(image.Asset(), "12_android.bundle");
}

TEST_F(CatalogueModelTest, NewImageHasTheTablesDefaults) {
    const ImageModel image;
    // Two separately built images are compared because a member left without an initial value
    // could make them differ.
    EXPECT_EQ(image, ImageModel{});
    EXPECT_TRUE(image.Key.empty());
    EXPECT_FALSE(image.Popular || image.Premium || image.HardMode || image.Numbers || image.Hidden);
    EXPECT_EQ(image.Timestamp, 0);
    EXPECT_TRUE(image.Collections.empty());
    EXPECT_TRUE(image.Categories.empty());
    EXPECT_FALSE(image.ColoringAlgorithm.has_value());
}

TEST_F(CatalogueModelTest, PriorityReadsPriorAsAnInteger) {
    struct Case {
        const char* prior;
        int priority;
    };
    // The text must be an integer as a whole: "1.5" and "-x" read as 0, not as a leading part.
    // 2147483647 is the largest value accepted, and one more gives 0 instead of wrapping to a
    // negative priority.
    for (const Case& c : {Case{"7", 7}, Case{"", 0}, Case{"-x", 0}, Case{"-4", -4}, Case{" 10", 10},
                          Case{"2147483647", 2147483647}, Case{"2147483648", 0}, Case{"1.5", 0}}) {
        CategoryModel category;
        category.Prior = c.prior;
        EXPECT_EQ(category.Priority(), c.priority) << c.prior;
    }
}

TEST_F(CatalogueModelTest, EventWithoutCountNeverFires) {
    EventsModel::EventModel event;
    // A missing count record and an empty one mean opposite things: without the record the
    // threshold is the largest int64_t, with a fresh one it is 0. Code that creates the record
    // just to read it would therefore change the result.
    EXPECT_EQ(event.Count(), std::numeric_limits<int64_t>::max());
    event.count = EventsModel::EventModel::CountModel{};
    EXPECT_EQ(event.Count(), 0);
    event.count->Android = 5;
    event.count->Ios = 9;
    EXPECT_EQ(event.Count(), 5);
}

TEST_F(CatalogueModelTest, LookupsAnswerNullForMissingKeys) {
    ImagesModel images;
    EXPECT_EQ(images.GetImage("1"), nullptr);
    images.Images.Set("1", ImageModel{});
    ASSERT_NE(images.GetImage("1"), nullptr);
    // GetImage hands out a pointer to the stored entry, so a change made through it is visible to
    // later lookups in the table.
    images.GetImage("1")->Premium = true;
    EXPECT_TRUE(images.Images.Find("1")->Premium);

    CategoriesModel categories;
    categories.Categories.Set("animals", CategoryModel{});
    EXPECT_NE(categories.GetItem("animals"), nullptr);
    // Keys are matched case-sensitively.
    EXPECT_EQ(categories.GetItem("Animals"), nullptr);

    CollectionsModel collections;
    EXPECT_EQ(collections.GetItem("animals"), nullptr);

    MusicsModel musics;
    // Initialised by position in the order Image, Sound, Localization. All three are strings, so a
    // reordered struct would still compile, and the check on Sound below would catch it.
    musics.Items.Set("track", MusicsModel::MusicModel{"cover.png", "track.ogg", "music_title"});
    ASSERT_NE(musics.GetItem("track"), nullptr);
    EXPECT_EQ(musics.GetItem("track")->Sound, "track.ogg");
    EXPECT_EQ(musics.GetItem("other"), nullptr);

    LocalizationModel localization;
    EXPECT_EQ(localization.GetLocalization("en"), nullptr);
    // operator[] creates the language table on first use, while GetLocalization only looks and
    // answers null for a language that was not added.
    localization.Localization["en"].Set("hello", "Hello");
    ASSERT_NE(localization.GetLocalization("en"), nullptr);
    EXPECT_EQ(*localization.GetLocalization("en")->Find("hello"), "Hello");
    EXPECT_EQ(localization.GetLocalization("de"), nullptr);
}

TEST_F(CatalogueModelTest, NestedRecordsThatMayBeNullStartNull) {
    // Links is optional both on the whole table and on a single game, so both levels are checked.
    // Servers and Numbers are plain containers, which start empty and not null.
    const OurGamesModel games;
    EXPECT_FALSE(games.Links.has_value());
    EXPECT_FALSE(OurGamesModel::OurGameModel{}.Links.has_value());
    EXPECT_FALSE(EventsModel::EventModel{}.count.has_value());
    EXPECT_TRUE(ServersModel{}.Servers.empty());
    EXPECT_TRUE(NumbersModel{}.Numbers.Empty());
}

// The member lists as the model files name and order them; a misspelt name silently drops the member
// from files written by earlier versions.
TEST_F(CatalogueModelTest, FieldListsMatchTheFileSchema) {
    // The names are compared as ordered lists, so a renamed, moved, added or dropped member fails
    // here. Changing a model's Visit means changing its list too.
    EXPECT_EQ(VisitedNames<VersionsModel>(),
              (Names{"Categories", "Collections", "Images", "Localization", "Musics", "OurGames", "Servers",
                     "Events", "Banners", "ConfigIos", "ConfigAndroid"}));
    EXPECT_EQ(VisitedNames<VersionsModel::ConfigModel>(), (Names{"EnablePremiumImages", "OpenTutorial"}));
    EXPECT_EQ(VisitedNames<CategoryModel>(),
              (Names{"Image", "Prior", "Icon", "Color", "Items", "Localization"}));
    EXPECT_EQ(VisitedNames<ImageModel>(),
              (Names{"Key", "Image", "Ios", "Android", "Web", "MiniImage", "MediumImage", "Popular",
                     "Premium", "HardMode", "Timestamp", "Collections", "Categories", "Numbers", "Hidden",
                     "NumbersFile", "ColoringAlgorithm"}));
    EXPECT_EQ(VisitedNames<MusicsModel::MusicModel>(), (Names{"Image", "Sound", "Localization"}));
    EXPECT_EQ(VisitedNames<OurGamesModel::OurGameModel>(), (Names{"Image", "Name", "Links"}));
    EXPECT_EQ(VisitedNames<OurGamesModel::LinksModel>(), (Names{"Android", "Ios"}));
    // The name "count" is lower case, unlike its neighbours, and has to stay so because the
    // comparison is exact.
    EXPECT_EQ(VisitedNames<EventsModel::EventModel>(), (Names{"EventId", "Days", "count"}));
    EXPECT_EQ(VisitedNames<EventsModel::EventModel::CountModel>(), (Names{"Android", "Ios"}));
    EXPECT_EQ(VisitedNames<NumbersModel>(), (Names{"Numbers"}));
    EXPECT_EQ(VisitedNames<NumbersModel::NumberModel>(),
              (Names{"PositionX", "PositionY", "Scale", "Number"}));
}

} // namespace
