/*
 * Writes the models to their binary and JSON forms, reads them back and checks that nothing is
 * lost. Most tests fill a model, send it through BinaryRoundTrip and compare the result with the
 * original, checking key order separately where it carries meaning. Others read one model's bytes
 * as another type, which must fail, or parse literal JSON tables. Reading and writing report
 * failure through a Result, so ok() is checked before value() is used.
 */
#include "ModelTestSupport.h"
#include "core/models/CategoriesModel.h"
#include "core/models/CollectionsModel.h"
#include "core/models/EventsModel.h"
#include "core/models/ImagesModel.h"
#include "core/models/LocalizationModel.h"
#include "core/models/MagicItemsModel.h"
#include "core/models/MusicsModel.h"
#include "core/models/NumbersModel.h"
#include "core/models/OurGamesModel.h"
#include "core/models/ProgressImagesModel.h"
#include "core/models/RemoteConfigModel.h"
#include "core/models/ServersModel.h"
#include "core/models/SettingsModel.h"
#include "core/models/UserDataModel.h"
#include "core/models/VersionsModel.h"
#include "engine/platform/nrbf/Serialization.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using SerializationTest = ModelTest;
using engine::DateTime;
using engine::DateTimeKind;
using RemoteConfigs = GameEnums::RemoteConfigs;
using Symboltems = GameEnums::Symboltems;
using SavedImageModel = UserDataModel::ProgressImagesModel::SavedImageModel;

// Evaluated at compile time: a type that no longer meets the Model requirement stops the build
// here and not deep inside a template. A new serialized model should be added to the list.
static_assert(engine::nrbf::Model<VersionsModel> && engine::nrbf::Model<VersionsModel::ConfigModel> &&
              engine::nrbf::Model<ServersModel> && engine::nrbf::Model<ImagesModel> &&
              engine::nrbf::Model<CategoriesModel> && engine::nrbf::Model<CollectionsModel> &&
              engine::nrbf::Model<MusicsModel> && engine::nrbf::Model<OurGamesModel> &&
              engine::nrbf::Model<EventsModel> && engine::nrbf::Model<NumbersModel> &&
              engine::nrbf::Model<RemoteConfigModel> && engine::nrbf::Model<LocalizationModel> &&
              engine::nrbf::Model<SettingsModel> && engine::nrbf::Model<UserDataModel> &&
              engine::nrbf::Model<MagicItemsModel> && engine::nrbf::Model<ProgressImagesModel> &&
              engine::nrbf::Model<SavedImageModel>);

// Writes and reads a model, recording a test failure if either step fails. It uses EXPECT because
// ASSERT works only in functions returning void. After a failure it returns a default model, so
// the caller carries on and its own comparison may report a second failure.
template <class T>
T BinaryRoundTrip(const T& model) {
    auto bytes = engine::nrbf::WriteBinary(model);
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    if (!bytes.ok()) {
        return T{};
    }
    auto read = engine::nrbf::ReadBinary<T>(bytes.value());
    EXPECT_TRUE(read.ok()) << read.error();
    return read.ok() ? std::move(read).value() : T{};
}

// Text form only: a string literal would also convert to a JSON value.
template <class T>
engine::nrbf::Result<T> ReadJsonText(std::string_view text) {
    return engine::nrbf::ReadJson<T>(text);
}

template <class K, class V>
std::vector<K> KeysOf(const engine::OrderedMap<K, V>& map) {
    return map.Keys();
}

TEST_F(SerializationTest, ProgressRecordKeepsTheFillOrder) {
    SavedImageModel record;
    // Needs more than 32 bits, so a field narrowed on the way would not come back equal.
    record.Timestamp = 638'000'000'000'000'000;
    record.Completed = true;
    record.Time = 12.5f;
    record.CountTry = 3;
    record.NotCompletedItemsCount = 40;
    // The indices are in neither ascending nor descending order, so a map that sorted its keys
    // would be noticed.
    for (int index : {17, 2, 9, 0}) {
        // The first element depends on the index (17 gives 25.5, 2 gives 3), so an array attached
        // to the wrong key would break the equality below.
        record.Mask.Set(index, engine::nrbf::Array<float>{index * 1.5f, -2.25f, 0.0f});
    }

    const SavedImageModel read = BinaryRoundTrip(record);
    // The order is checked on its own, so the test does not rely on the map's equality taking
    // order into account.
    EXPECT_EQ(KeysOf(read.Mask), (std::vector<int32_t>{17, 2, 9, 0}));
    EXPECT_EQ(read, record);

    // Order survives the JSON form as well.
    auto json = engine::nrbf::WriteJson(record);
    ASSERT_TRUE(json.ok()) << json.error();
    auto fromJson = ReadJsonText<SavedImageModel>(json.value());
    ASSERT_TRUE(fromJson.ok()) << fromJson.error();
    EXPECT_EQ(KeysOf(fromJson.value().Mask), (std::vector<int32_t>{17, 2, 9, 0}));
}

TEST_F(SerializationTest, UserDataRoundTripsWithLegacyFieldsAndEnumKeys) {
    UserDataModel user;
    // Differs from the running version "1.3", so the value read back cannot simply be the current
    // one.
    user.AppVersion = "1.2";
    user.FirstStart = DateTime(2024, 5, 6, 7, 8, 9, 0, DateTimeKind::Utc);
    // "512" goes in before "17", which is sorted neither as text nor as numbers, so the order
    // check below can tell insertion order from sorting.
    user.CompletedImages.Set("512", DateTime(2024, 6, 1, DateTimeKind::Utc));
    user.CompletedImages.Set("17", DateTime(2024, 5, 30, DateTimeKind::Utc));
    user.UnlockedMusics.Set("track_b", DateTime(2024, 5, 7, DateTimeKind::Utc));
    user.CompleteImagesCount = 2;
    user.TutorialComplete = -1;
    user.RewardedLimit.IncValue(RemoteConfigs::image_unlock_reward_limit_per_day, 2);
    user.LastColoringImageId = "512";
    user.UnlockedImages = {"900", "12"};
    user.MagicItems = UserDataModel::BoosterCounts{{Symboltems::Hint, 7}, {Symboltems::AllIn, 1}};
    // emplace makes the optional record present before an image is put in it, so a filled legacy
    // field is tested beside the null one.
    user.ProgressImages.emplace().Images.Set("12", SavedImageModel{});
    // The third legacy field stays null and must read back as null.

    const UserDataModel read = BinaryRoundTrip(user);
    EXPECT_EQ(read, user);
    EXPECT_EQ(KeysOf(read.CompletedImages), (std::vector<std::string>{"512", "17"}));
    EXPECT_EQ(KeysOf(read.MagicItems), (std::vector<Symboltems>{Symboltems::Hint, Symboltems::AllIn}));
    EXPECT_FALSE(read.MagicItemsUnlim.has_value());
    // The kind is checked by itself, so a lost UTC mark shows whether or not DateTime's equality
    // compares it.
    EXPECT_EQ(read.FirstStart.Kind(), DateTimeKind::Utc);
}

TEST_F(SerializationTest, CatalogueTablesRoundTrip) {
    ImagesModel images;
    images.Timestamp = 7;
    // A reference into the table. It is used for the last time before the next key is added, so
    // nothing depends on it surviving that insertion.
    ImageModel& image = images.Images["20"];
    image.Key = "20";
    image.Categories = {"animals", "new"};
    image.ColoringAlgorithm = "";
    images.Images["3"].Key = "3"; // no algorithm at all
    const ImagesModel readImages = BinaryRoundTrip(images);
    EXPECT_EQ(readImages, images);
    // Unset and empty have to stay apart in the file: image "3" has no algorithm and reads as
    // "standard", while image "20" has an empty one and reads as empty.
    EXPECT_EQ(readImages.GetImage("3")->ImageColoringAlgorithm(), "standard");
    EXPECT_EQ(readImages.GetImage("20")->ImageColoringAlgorithm(), "");

    VersionsModel versions;
    versions.Images = 9;
    // Together with the flags left alone, this sends all three states through the file: false,
    // true and unset.
    versions.ConfigAndroid.OpenTutorial = false;
    versions.ConfigIos.EnablePremiumImages = true;
    EXPECT_EQ(BinaryRoundTrip(versions), versions);

    EventsModel events;
    events.Events["a"].EventId = "custom_game_5";
    // Only "b" gets a count record, so a present and a missing one are written in the same table,
    // and the missing one must not come back as a record of zeros.
    events.Events["b"].count = EventsModel::EventModel::CountModel{5, 6};
    const EventsModel readEvents = BinaryRoundTrip(events);
    EXPECT_EQ(readEvents, events);
    EXPECT_FALSE(readEvents.Events.Find("a")->count.has_value());

    OurGamesModel games;
    games.Items["x"].Links = OurGamesModel::LinksModel{"market://x", "ios://x"};
    games.Items["y"].Name = "Y";
    EXPECT_EQ(BinaryRoundTrip(games), games);

    LocalizationModel localization;
    localization.Localization["en"].Set("b", "B");
    localization.Localization["en"].Set("a", "A");
    // Bytes outside ASCII, which have to come back unchanged.
    localization.Localization["ar"].Set("a", "\xd8\xa3");
    EXPECT_EQ(BinaryRoundTrip(localization), localization);

    RemoteConfigModel remote;
    remote.Configs.Set(RemoteConfigs::inter_delay, "45");
    // An empty value is still an entry and must not be dropped.
    remote.Configs.Set(RemoteConfigs::booster_unlock_reward_limit_per_day, "");
    EXPECT_EQ(BinaryRoundTrip(remote), remote);
}

TEST_F(SerializationTest, UserTablesRoundTrip) {
    SettingsModel settings;
    // 1.25 is exact in binary, so the equality below does not hinge on rounding.
    settings.areaSize = 1.25;
    settings.backColor = "FF00AA";
    settings.interSkip = 2;
    settings.SetGreenMode(true);
    EXPECT_EQ(BinaryRoundTrip(settings), settings);

    MagicItemsModel items;
    items.MagicItems.Set(Symboltems::AllIn, 1);
    items.MagicItemsUnlim.MagicItems.Set(Symboltems::Hint, DateTime(2030, 1, 1, DateTimeKind::Utc));
    items.MagicItemsUnlim.FistUnlimActivate = true;
    EXPECT_EQ(BinaryRoundTrip(items), items);

    ProgressImagesModel progress;
    // Tested while the record is still absent, before the next line creates it, so both states of
    // the optional are covered.
    EXPECT_FALSE(BinaryRoundTrip(progress).ProgressImagesGlobal.has_value());
    progress.ProgressImagesGlobal.emplace().Images["5"].NotCompletedItemsCount = 3;
    EXPECT_EQ(BinaryRoundTrip(progress), progress);
}

TEST_F(SerializationTest, AFileOfAnotherModelIsRejected) {
    auto bytes = engine::nrbf::WriteBinary(SettingsModel{});
    ASSERT_TRUE(bytes.ok());
    // The bytes themselves are valid, as the assertion above shows. Only the requested type
    // differs, and that has to give an error and not a half-filled model.
    EXPECT_FALSE(engine::nrbf::ReadBinary<UserDataModel>(bytes.value()).ok());
    // A progress index entry is not a progress record, though their members overlap.
    auto entry = engine::nrbf::WriteBinary(UserDataModel::ProgressImagesGlobalModel::SavedImageModel{});
    ASSERT_TRUE(entry.ok());
    EXPECT_FALSE(engine::nrbf::ReadBinary<SavedImageModel>(entry.value()).ok());
}

// Packaged defaults and server tables: member names as keys, enumeration keys by name, the table's own
// order kept, absent members at their defaults.
TEST_F(SerializationTest, JsonTablesReadAsTheServerSendsThem) {
    // The keys are deliberately out of alphabetical order. Category "a" has a Prior that is not a
    // number, which does not fail the read because the member is kept as text and is only
    // converted by Priority().
    auto categories = ReadJsonText<CategoriesModel>(R"({"Categories": {
        "c": {"Prior": "5", "Items": ["1", "2"], "Color": "#FF0000"},
        "a": {"Prior": "x"},
        "b": {"Prior": "10", "Localization": "category_b"}}})");
    ASSERT_TRUE(categories.ok()) << categories.error();
    EXPECT_EQ(KeysOf(categories.value().Categories), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(categories.value().GetItem("c")->Items, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(categories.value().GetItem("b")->Priority(), 10);
    // Neither member is in the text, so both keep what the constructor gave them: version 0 and
    // the running app version.
    EXPECT_EQ(categories.value().Timestamp, 0);
    EXPECT_EQ(categories.value().AppVersion, "1.3");

    // Covers the ways a member can arrive: Images is given and becomes 4, Categories is absent and
    // keeps its default 1, false stays a set flag, and null leaves the flag unset.
    auto versions = ReadJsonText<VersionsModel>(
        R"({"Images": 4, "ConfigAndroid": {"EnablePremiumImages": false, "OpenTutorial": null}})");
    ASSERT_TRUE(versions.ok()) << versions.error();
    EXPECT_EQ(versions.value().Images, 4);
    EXPECT_EQ(versions.value().Categories, 1);
    EXPECT_EQ(versions.value().Config().EnablePremiumImages, std::optional<bool>(false));
    EXPECT_FALSE(versions.value().Config().OpenTutorial.has_value());

    auto remote =
        ReadJsonText<RemoteConfigModel>(R"({"Configs": {"inter_delay": "60", "tap_zone_size": "1"}})");
    ASSERT_TRUE(remote.ok()) << remote.error();
    // The JSON keys are text but become enumeration values, matched by name and kept in the order
    // of the text.
    EXPECT_EQ(KeysOf(remote.value().Configs),
              (std::vector<RemoteConfigs>{RemoteConfigs::inter_delay, RemoteConfigs::tap_zone_size}));

    auto events = ReadJsonText<EventsModel>(R"({"Events": {"e": {"EventId": "x", "Days": 3}}})");
    ASSERT_TRUE(events.ok()) << events.error();
    // The event has no count member, so its threshold is the largest int64_t and not 0.
    EXPECT_EQ(events.value().Events.Find("e")->Count(), std::numeric_limits<int64_t>::max());

    auto images = ReadJsonText<ImagesModel>(
        R"({"Images": {"7": {"Key": "7", "Categories": ["a"], "ColoringAlgorithm": null, "Premium": true}}})");
    ASSERT_TRUE(images.ok()) << images.error();
    // A JSON null reads as a missing algorithm, which gives the standard one.
    EXPECT_EQ(images.value().GetImage("7")->ImageColoringAlgorithm(), "standard");
    EXPECT_TRUE(images.value().GetImage("7")->Premium);
    EXPECT_EQ(images.value().GetImage("7")->Categories, (std::vector<std::string>{"a"}));
}

} // namespace
