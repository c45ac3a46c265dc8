/*
 * Tests the in-memory store of game models together with the files it keeps. A setter takes over a
 * model, may sort or refuse it, and starts a write, so tests wait for pending writes before
 * reading the file; getters create defaults on demand without saving. The rules for unlocking,
 * hard mode, premium pictures and banners combine those tables with static run state such as
 * ImageItemKey and ViewMode, which the tests set before asking. Leaving and pausing save the
 * progress index and user data only when the start-up load is done and no data reset is under way.
 */
#include "core/prefs/UserPrefsManager.h"
#include "core/store/CheckUnlockedImageSignal.h"
#include "engine/di/SignalBus.h"
#include "tests/core/store/StoreFixture.h"

#include <initializer_list>
#include <utility>

namespace storetest {
namespace {

using RC = GameEnums::RemoteConfigs;
using SavedImageModel = RuntimeGameConfig::SavedImageModel;
using RuntimeGameConfigTest = StoreTest;

// Returns the keys in the map's own order, so comparing the list also checks the sorting.
std::vector<std::string> Keys(const engine::OrderedMap<std::string, CategoryModel>& items) {
    return items.Keys();
}

// Entries go in as listed, which the tie checks depend on. Prior is text, so a test can pass
// values that are not numbers.
std::unique_ptr<CategoriesModel>
CategoriesWith(std::initializer_list<std::pair<const char*, const char*>> entries) {
    auto model = std::make_unique<CategoriesModel>();
    for (const auto& [key, prior] : entries) {
        CategoryModel category;
        category.Prior = prior;
        model->Categories.Set(key, category);
    }
    return model;
}

// The defaults describe a visible, plain picture. Callers store it under the same key it carries.
ImageModel Picture(const std::string& key, bool hidden = false, bool hardMode = false) {
    ImageModel image;
    image.Key = key;
    image.Hidden = hidden;
    image.HardMode = hardMode;
    image.Android = "picture_" + key + ".bundle";
    return image;
}

// An entry in the progress index is enough to count as started, even with Completed false.
void StartPicture(RuntimeGameConfig& store, const std::string& key, bool completed = false) {
    RuntimeGameConfig::ProgressIndexEntry entry;
    entry.Completed = completed;
    store.ProgressImagesGlobal().Images.Set(key, entry);
}

TEST_F(RuntimeGameConfigTest, GettersMakeDefaultsAndSaveNothing) {
    EXPECT_EQ(store.Versions().Categories, 1);
    EXPECT_EQ(store.MagicItems().MagicItems.GetValueOrDefault(GameEnums::Symboltems::MagicWand), 3u);
    EXPECT_TRUE(store.ProgressImagesGlobal().Images.Empty());
    EXPECT_TRUE(store.Settings().Sounds);
    // Unlike the getters above, this one reports a missing table as null and makes no default.
    EXPECT_EQ(store.DefaultLocalization(), nullptr);
    // The same object on every call.
    EXPECT_EQ(&store.UserData(), &store.UserData());
    // Waiting first means that a write started by a getter would have reached the disk before the
    // check.
    ModelFiles::WaitForPendingWrites();
    EXPECT_FALSE(fs::exists(persistent / "data"));
}

TEST_F(RuntimeGameConfigTest, CategoriesAndCollectionsAreOrderedByDescendingPriorityWithStableTies) {
    // "x" is not a number and ranks as 0, so it ties with "zero" and stays ahead of it because it
    // was added first. In the same way "five" stays ahead of "five-b".
    store.SetCategories(
        CategoriesWith({{"five", "5"}, {"text", "x"}, {"ten", "10"}, {"five-b", "5"}, {"zero", "0"}}));
    const std::vector<std::string> expected = {"ten", "five", "five-b", "text", "zero"};
    EXPECT_EQ(Keys(store.Categories().Categories), expected);

    auto collections = std::make_unique<CollectionsModel>();
    // The leading space in " 7" is accepted and the empty text ranks as 0, so the ranks 7, 0 and
    // -1 give the order b, c, a.
    collections->Collections = CategoriesWith({{"a", "-1"}, {"b", " 7"}, {"c", ""}})->Categories;
    store.SetCollections(std::move(collections));
    EXPECT_EQ(Keys(store.Collections().Collections), (std::vector<std::string>{"b", "c", "a"}));

    // The files keep that order.
    ModelFiles::WaitForPendingWrites();
    std::unique_ptr<CategoriesModel> saved = ReadModel<CategoriesModel>(DataFile("Categories.save"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(Keys(saved->Categories), expected);
    EXPECT_NE(ReadModel<CollectionsModel>(DataFile("Collections.save")), nullptr);
}

TEST_F(RuntimeGameConfigTest, EmptyTablesLeaveTheHeldTableAndItsFile) {
    // A filled table goes in first, so the refusals below have something they could wrongly
    // replace.
    auto images = std::make_unique<ImagesModel>();
    images->Images.Set("1", Picture("1"));
    store.SetImages(std::move(images));
    ModelFiles::WaitForPendingWrites();
    ASSERT_TRUE(fs::exists(DataFile("Images.save")));

    // Null and an empty table are refused alike, and neither reaches the held table or its file.
    store.SetImages(nullptr);
    store.SetImages(std::make_unique<ImagesModel>());
    store.SetCategories(std::make_unique<CategoriesModel>());
    store.SetCollections(std::make_unique<CollectionsModel>());
    store.SetLocalization(std::make_unique<LocalizationModel>());
    store.SetMusics(std::make_unique<MusicsModel>());
    store.SetOurGames(std::make_unique<OurGamesModel>());
    store.SetServers(std::make_unique<ServersModel>());
    ModelFiles::WaitForPendingWrites();

    EXPECT_NE(store.Images().GetImage("1"), nullptr);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(persistent / "data")) {
        files.push_back(entry.path().filename().string());
    }
    // The single name shows two things: the refused tables created no files, and Images.save was
    // not written a second time, since that would have left an ".old" copy beside it.
    EXPECT_EQ(files, std::vector<std::string>{"Images.save"});

    // The setter that refused an empty list accepts one with entries and saves it.
    auto servers = std::make_unique<ServersModel>();
    servers->Servers = {"https://a.example", "https://b.example"};
    store.SetServers(std::move(servers));
    ModelFiles::WaitForPendingWrites();
    std::unique_ptr<ServersModel> saved = ReadModel<ServersModel>(DataFile("Servers.save"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Servers.size(), 2u);
}

TEST_F(RuntimeGameConfigTest, TablesWithoutTheEmptyTestStoreWhatTheyGet) {
    auto versions = std::make_unique<VersionsModel>();
    versions->Images = 9;
    store.SetVersions(std::move(versions));
    ModelFiles::WaitForPendingWrites();
    ASSERT_NE(ReadModel<VersionsModel>(DataFile("Versions.save")), nullptr);
    // With the file removed, its later absence proves that storing null wrote nothing.
    fs::remove(DataFile("Versions.save"));

    // Null is stored (the getter then makes the default, every version 1) and writes no file.
    store.SetVersions(nullptr);
    store.SetEvents(nullptr);
    store.SetMagicItems(nullptr);
    store.SetBanners(nullptr);
    ModelFiles::WaitForPendingWrites();
    // The held value was 9, so reading 1 shows that null really replaced the table and the getter
    // made a new default.
    EXPECT_EQ(store.Versions().Images, 1);
    EXPECT_EQ(store.Versions().Banners, 1);
    EXPECT_FALSE(fs::exists(DataFile("Versions.save")));
    EXPECT_FALSE(fs::exists(DataFile("Events.save")));

    // An empty events table is still stored and saved.
    store.SetEvents(std::make_unique<EventsModel>());
    ModelFiles::WaitForPendingWrites();
    EXPECT_TRUE(fs::exists(DataFile("Events.save")));
}

TEST_F(RuntimeGameConfigTest, BannersAreOrderedByAscendingPriorityWithStableTies) {
    auto banners = std::make_unique<TopBannersModel>();
    // Lower numbers come first here, the reverse of categories. The priorities 30, -2, 10, 10 end
    // up as -2, 10, 10, 30, with "mid-a" before "mid-b" as they were added.
    for (const auto& [name, priority] : std::vector<std::pair<std::string, int64_t>>{
             {"late", 30}, {"first", -2}, {"mid-a", 10}, {"mid-b", 10}}) {
        TopBannersModel::TopBannerModel banner;
        banner.Name = name;
        banner.Priority = priority;
        banners->Banners.push_back(banner);
    }
    store.SetBanners(std::move(banners));
    std::vector<std::string> names;
    for (const auto& banner : store.Banners().Banners) {
        names.push_back(banner.Name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"first", "mid-a", "mid-b", "late"}));
    ModelFiles::WaitForPendingWrites();
    std::unique_ptr<TopBannersModel> saved = ReadModel<TopBannersModel>(DataFile("TopBanners.save"));
    ASSERT_NE(saved, nullptr);
    // The file matches the sorted table in memory, so sorting happens before the write.
    EXPECT_EQ(*saved, store.Banners());
}

TEST_F(RuntimeGameConfigTest, HiddenPicturesUnlockOnlyThroughUnlockImageOrProgress) {
    auto images = std::make_unique<ImagesModel>();
    images->Images.Set("10", Picture("10", true));
    images->Images.Set("11", Picture("11", true));
    images->Images.Set("12", Picture("12", false));
    store.SetImages(std::move(images));
    auto bus = container.Resolve<engine::SignalBus>();
    [[maybe_unused]] auto declaration = bus->DeclareSignal<CheckUnlockedImageSignal>();
    int announced = 0;
    // Counts the announcements. The final value of 1 shows that the refused calls to UnlockImage
    // sent no signal.
    auto subscription = bus->Subscribe<CheckUnlockedImageSignal>([&] { ++announced; });

    EXPECT_FALSE(store.CheckUnlocked("10"));
    EXPECT_TRUE(store.CheckUnlocked("12"));
    EXPECT_FALSE(store.CheckUnlocked(""));
    EXPECT_FALSE(store.CheckUnlocked("99")) << "no catalogue record";
    // The key is known, but the caller hands over a null record, and that counts as locked.
    EXPECT_FALSE(store.CheckUnlocked("12", nullptr));

    // True means the key was newly added. The call also sets LastUnlockImage and sends the signal,
    // none of which happens again for a picture that is already open.
    EXPECT_TRUE(store.UnlockImage("10"));
    EXPECT_TRUE(store.CheckUnlocked("10"));
    EXPECT_TRUE(store.CheckForceUnlocked("10"));
    EXPECT_EQ(RuntimeGameConfig::LastUnlockImage, "10");
    EXPECT_FALSE(store.UnlockImage("10")) << "already unlocked";

    // In progress counts as unlocked at once, and is never added to the list.
    StartPicture(store, "11");
    EXPECT_TRUE(store.CheckUnlocked("11"));
    EXPECT_FALSE(store.UnlockImage("11"));
    // Picture 11 is open through its progress alone, so the list still holds just 10.
    EXPECT_EQ(store.UnlockedImages(), std::vector<std::string>{"10"});
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(RuntimeGameConfig::LastUnlockImage, "10");
}

TEST_F(RuntimeGameConfigTest, DeepLinksUnlockOnlyKnownPictures) {
    auto images = std::make_unique<ImagesModel>();
    images->Images.Set("7", Picture("7", true));
    store.SetImages(std::move(images));

    RuntimeGameConfig::TextParameters unknown;
    unknown.Set("image_id", "8");
    unknown.Set("utm", "x");
    // The call works on the caller's own parameters. No record exists for picture 8, so image_id
    // stays in the set and nothing is unlocked.
    store.SetDynamicLink(unknown);
    EXPECT_TRUE(unknown.ContainsKey("image_id"));
    EXPECT_TRUE(store.UnlockedImages().empty());

    RuntimeGameConfig::TextParameters known;
    known.Set("utm", "x");
    known.Set("image_id", "7");
    // The picture is known this time, so its image_id is used up and removed while the unrelated
    // utm entry stays. Notification parameters thus follow the same rule as dynamic links.
    store.SetNotificationParameters(known);
    EXPECT_FALSE(known.ContainsKey("image_id"));
    EXPECT_TRUE(known.ContainsKey("utm"));
    EXPECT_TRUE(store.CheckUnlocked("7"));
}

TEST_F(RuntimeGameConfigTest, HardModeRules) {
    auto images = std::make_unique<ImagesModel>();
    images->Images.Set("1", Picture("1", false, true));
    images->Images.Set("2", Picture("2", false, false));
    store.SetImages(std::move(images));
    struct Case {
        const char* name;
        bool settingsHardMode;
        bool forceRemote;
        std::string picture;
        bool disabled;
        bool tutorial;
        bool expected;
    };
    // With the setting on, the answer is yes for any picture, even one without a record. The
    // remote force needs a record marked as hard. Switching it off for the picture or being in the
    // tutorial overrides both sources, as the two rows with setting and force on show.
    const std::vector<Case> cases = {
        {"settings on, any picture", true, false, "2", false, false, true},
        {"settings on, no record", true, false, "99", false, false, true},
        {"settings on, switched off for the picture", true, true, "1", true, false, false},
        {"settings on, during the tutorial", true, true, "1", false, true, false},
        {"forced, a hard picture", false, true, "1", false, false, true},
        {"forced, a plain picture", false, true, "2", false, false, false},
        {"forced, no record", false, true, "99", false, false, false},
        {"not forced, a hard picture", false, false, "1", false, false, false},
    };
    for (const Case& c : cases) {
        // Each row sets all the inputs again, because the store and the static members keep their
        // values from the row before.
        store.Settings().HardMode = c.settingsHardMode;
        gameConfig->SetRemoteConfigValue(RC::enable_force_hardmode_images, c.forceRemote ? "1" : "0");
        RuntimeGameConfig::ImageItemKey = c.picture;
        store.DisableHardMode = c.disabled;
        RuntimeGameConfig::ViewMode =
            c.tutorial ? GameEnums::ImageListMode::Tutorial : GameEnums::ImageListMode::Images;
        EXPECT_EQ(store.HardMode(), c.expected) << c.name;
    }
    // The tutorial's own answer replaces the list-mode test once it registers.
    RuntimeGameConfig::SetTutorialActiveQuery([] { return true; });
    RuntimeGameConfig::ViewMode = GameEnums::ImageListMode::Images;
    store.DisableHardMode = false;
    store.Settings().HardMode = true;
    EXPECT_FALSE(store.HardMode());

    gameConfig->SetRemoteConfigValue(RC::enable_force_hardmode_images, "1");
    // CheckHardMode judges the given record by the remote force and the record's own flag. Picture
    // 1 passes although the tutorial query still says true, and picture 2 fails although the
    // setting is still on.
    EXPECT_TRUE(store.CheckHardMode(store.Images().GetImage("1")));
    EXPECT_FALSE(store.CheckHardMode(store.Images().GetImage("2")));
    EXPECT_FALSE(store.CheckHardMode(nullptr));
}

TEST_F(RuntimeGameConfigTest, PremiumFollowsTheConfigsFlag) {
    ImageModel premium = Picture("5");
    premium.Premium = true;
    // The flag has three states, and both unset and true let a premium picture count as premium;
    // only an explicit false turns it off.
    EXPECT_TRUE(store.CheckPremium(&premium)) << "an unset flag reads as on";
    store.Configs().EnablePremiumImages = false;
    EXPECT_FALSE(store.CheckPremium(&premium));
    store.Configs().EnablePremiumImages = true;
    EXPECT_FALSE(store.CheckPremium(nullptr));
    premium.Premium = false;
    // The flag is on here, so the picture's own Premium value makes the difference.
    EXPECT_FALSE(store.CheckPremium(&premium));
}

TEST_F(RuntimeGameConfigTest, TopBannerAvailability) {
    auto images = std::make_unique<ImagesModel>();
    images->Images.Set("hidden", Picture("hidden", true));
    images->Images.Set("open", Picture("open", false));
    store.SetImages(std::move(images));
    // Sets just the type and the target, so the show window keeps its defaults until a test
    // changes it.
    auto banner = [](GameEnums::TopBannerType type, std::string linkTo) {
        TopBannersModel::TopBannerModel model;
        model.Type = type;
        model.LinkTo = std::move(linkTo);
        return model;
    };
    using Type = GameEnums::TopBannerType;
    EXPECT_FALSE(store.CheckTopBannerAvailable(nullptr));
    const auto none = banner(Type::NONE, "");
    EXPECT_FALSE(store.CheckTopBannerAvailable(&none));

    const auto unlock = banner(Type::UNLOCK_IMAGE, "hidden");
    // An unlocking banner is offered while its picture is still locked and goes away once there is
    // nothing left to unlock.
    EXPECT_TRUE(store.CheckTopBannerAvailable(&unlock));
    store.UnlockImage("hidden");
    EXPECT_FALSE(store.CheckTopBannerAvailable(&unlock));

    const auto open = banner(Type::OPEN_IMAGE, "open");
    // An opening banner lasts until its picture has been started; the progress entry added next
    // ends it, completed or not.
    EXPECT_TRUE(store.CheckTopBannerAvailable(&open));
    StartPicture(store, "open");
    EXPECT_FALSE(store.CheckTopBannerAvailable(&open));

    // Otherwise the banner's own window decides.
    auto link = banner(Type::OPEN_LINK, "https://example.com");
    EXPECT_TRUE(store.CheckTopBannerAvailable(&link));
    // An end time one minute in the past closes the window that the default values left open.
    link.EndShowTime = engine::DateTime::UtcNow() - engine::TimeSpan::FromMinutes(1);
    EXPECT_FALSE(store.CheckTopBannerAvailable(&link));
}

TEST_F(RuntimeGameConfigTest, ProgressRecordsRoundTripInFillOrderAndRefuseOutsideNames) {
    SavedImageModel record;
    record.CountTry = 3;
    // The areas are out of numeric order on purpose, so a reader that sorted them would return 2,
    // 17, 40 and fail.
    for (int area : {40, 2, 17}) {
        record.Mask.Set(area, {1.0f * area, 2.0f, 0.0f});
    }
    ASSERT_TRUE(store.SaveProgressImage("512", record));
    // The key becomes the file name, which is why keys have to be checked before use.
    EXPECT_TRUE(fs::exists(SavesFile("512.save")));

    bool done = false;
    std::unique_ptr<SavedImageModel> loaded;
    store.LoadProgressImage("512", [&](std::unique_ptr<SavedImageModel> model) {
        loaded = std::move(model);
        done = true;
    });
    EXPECT_FALSE(done) << "the record arrives in a later frame";
    // The callback arrives while RunUntil is running, so the loaded record must not be looked at
    // before done is set.
    ASSERT_TRUE(RunUntil([&] { return done; }));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Mask.Keys(), (std::vector<int32_t>{40, 2, 17}));

    // These keys would lead out of the saves folder or into a subfolder of it, or give no name at
    // all.
    for (const std::string key : {"../512", "a/b", "..", ""}) {
        EXPECT_FALSE(store.SaveProgressImage(key, record)) << key;
        done = false;
        // Starts as a real record, so finding null afterwards proves that the callback delivered
        // it.
        loaded = std::make_unique<SavedImageModel>();
        store.LoadProgressImage(key, [&](std::unique_ptr<SavedImageModel> model) {
            loaded = std::move(model);
            done = true;
        });
        // A refused key still gets its callback, with null, so a caller waiting for the record is
        // not left hanging.
        ASSERT_TRUE(RunUntil([&] { return done; })) << key;
        EXPECT_EQ(loaded, nullptr) << key;
    }
    // Here "../512" would have landed, one level above the saves folder, and the next check covers
    // the subfolder that "a/b" would have needed.
    EXPECT_FALSE(fs::exists(persistent / "512.save"));
    EXPECT_FALSE(fs::exists(persistent / "saves" / "a"));
}

TEST_F(RuntimeGameConfigTest, LateDisposeWritesTheIndexAndTheUserData) {
    // Without this flag LateDispose writes nothing.
    RuntimeGameConfig::IsInitialized = true;
    RuntimeGameConfig::Numbers = true;
    store.DisableHardMode = true;
    StartPicture(store, "3");
    store.UserData().CompleteImagesCount = 4;

    // Besides saving, this resets the state of the current run, so both flags set above come back
    // false.
    store.LateDispose();
    EXPECT_FALSE(RuntimeGameConfig::Numbers);
    EXPECT_FALSE(store.DisableHardMode);
    ModelFiles::WaitForPendingWrites();
    std::unique_ptr<UserDataModel> userData = ReadModel<UserDataModel>(DataFile("UserData.save"));
    ASSERT_NE(userData, nullptr);
    EXPECT_EQ(userData->CompleteImagesCount, 4);
    std::unique_ptr<ProgressImagesModel> index =
        ReadModel<ProgressImagesModel>(DataFile("ProgressImages.save"));
    ASSERT_NE(index, nullptr);
    EXPECT_TRUE(index->ProgressImagesGlobal->Images.ContainsKey("3"));
    // The current root is recorded as the last data folder, which a later load can use as the
    // previous folder when its own files do not read.
    EXPECT_EQ(UserPrefsManager::GetString(UserPrefsManager::Key::last_assets_folder), persistent.string());

    // At quit the files are on disk when the call returns.
    AppLifecycleManager::IsApplicationQuit = true;
    store.UserData().CompleteImagesCount = 5;
    store.LateDispose();
    // Checked without waiting first, because at quit the call itself must not return with writes
    // outstanding.
    EXPECT_EQ(ModelFiles::PendingWriteCount(), 0u);
    EXPECT_EQ(ReadModel<UserDataModel>(DataFile("UserData.save"))->CompleteImagesCount, 5);
}

TEST_F(RuntimeGameConfigTest, NothingIsWrittenAfterTheResetWindowOrBeforeTheStartUpLoad) {
    // Leaves progress in memory, so there is something that could be written by mistake.
    StartPicture(store, "3");
    // First half: before the start-up load has finished, neither leaving nor pausing may save, or
    // defaults could replace the player's files.
    RuntimeGameConfig::IsInitialized = false;
    store.LateDispose();
    engine::ApplicationPause::Notify(true);
    engine::ApplicationPause::Notify(false);

    // Second half: the load is done and the application is quitting, which would normally save,
    // but the reset flag takes precedence.
    RuntimeGameConfig::IsInitialized = true;
    RuntimeGameConfig::IsClearDataExit = true;
    RuntimeGameConfig::Numbers = true;
    AppLifecycleManager::IsApplicationQuit = true;
    store.LateDispose();
    engine::ApplicationPause::Notify(true);

    ModelFiles::WaitForPendingWrites();
    // One check covers both halves, since a write from either would have created the folder.
    EXPECT_FALSE(fs::exists(persistent / "data"));
    EXPECT_TRUE(RuntimeGameConfig::Numbers) << "the reset exit leaves the run state alone too";
    // The last data folder is not recorded either.
    EXPECT_EQ(UserPrefsManager::GetString(UserPrefsManager::Key::last_assets_folder), "");
}

TEST_F(RuntimeGameConfigTest, GoingToTheBackgroundWritesTheProgressAtOnce) {
    RuntimeGameConfig::IsInitialized = true;
    StartPicture(store, "8", true);
    engine::ApplicationPause::Notify(true);
    // Nothing is pending although the test did not wait, so the save on pause is finished when
    // Notify returns.
    EXPECT_EQ(ModelFiles::PendingWriteCount(), 0u);
    std::unique_ptr<ProgressImagesModel> index =
        ReadModel<ProgressImagesModel>(DataFile("ProgressImages.save"));
    ASSERT_NE(index, nullptr);
    EXPECT_TRUE(index->ProgressImagesGlobal->Images.Find("8")->Completed);
    EXPECT_TRUE(fs::exists(DataFile("UserData.save")));
    // Coming back writes nothing.
    fs::remove_all(persistent / "data");
    engine::ApplicationPause::Notify(false);
    EXPECT_FALSE(fs::exists(DataFile("UserData.save")));
}

TEST_F(RuntimeGameConfigTest, InitializeAppliesTheFrameModeOnceLoaded) {
    store.Settings().SetGreenMode(true);
    store.Initialize();
    // The rate is still -1 after the first call, although the green setting is already on.
    EXPECT_EQ(engine::Application::targetFrameRate(), -1) << "not initialised: nothing happens";
    RuntimeGameConfig::IsInitialized = true;
    store.Initialize();
    EXPECT_EQ(engine::Application::targetFrameRate(), gameConfig->GreenFrameRate);
    store.Settings().SetGreenMode(false);
    // The mode has changed since the last call, and this one must move the rate from the green
    // value to the normal one.
    store.Initialize(true);
    EXPECT_EQ(engine::Application::targetFrameRate(), gameConfig->FrameRate);
}

} // namespace
} // namespace storetest
