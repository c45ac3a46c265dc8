/*
 * Drives the store's start-up load from files on disk to the models in memory, and checks what is
 * moved, rebuilt or reported on the way. A test lays out files in the fixture's persistent,
 * packaged or previous folder, runs the load up to its callback, then looks at the store or reads
 * files back. The store is one shared object, so the tests that start it twice call ResetForTests
 * and then Construct in between. Some work goes on after the callback, which is why several tests
 * wait for pending writes or run more frames before they check.
 */
#include "core/prefs/UserPrefsManager.h"
#include "tests/core/store/MarkedModels.h"
#include "tests/core/store/StoreFixture.h"

#include <tuple>

namespace storetest {
namespace {

using Symboltems = GameEnums::Symboltems;
using SavedImageModel = RuntimeGameConfig::SavedImageModel;
using StartupLoadTest = StoreTest;

// The parameters fill the four fields that an index entry also carries. The mask entry comes on
// top, so a record in its own file holds more than the index does.
SavedImageModel Record(int64_t timestamp, bool completed, bool hardMode = false, int open = 0) {
    SavedImageModel record;
    record.Timestamp = timestamp;
    record.Completed = completed;
    record.HardMode = hardMode;
    record.NotCompletedItemsCount = open;
    record.Mask.Set(1, {0.5f, 0.5f, 0.0f});
    return record;
}

// Every model file with a value that only the file can have.
TEST_F(StartupLoadTest, ReadsAllSixteenModelFiles) {
    // The models carry different marks, such as 41 for the versions, 43 for the user data and 47
    // for the settings. A file read into the wrong model, or not read, then shows up as a wrong
    // value below.
    MarkedModels marked;
    // Unpacks the tuple and writes each model under its own FileName. The decay is needed because
    // decltype(model) is a const reference, and a static member cannot be named through a
    // reference type.
    std::apply(
        [this](const auto&... model) {
            (WriteModel(DataFile(std::decay_t<decltype(model)>::FileName), model), ...);
        },
        marked.Tie());
    // Uses the same key as the saved copy but another text, so the checks can tell which copy
    // ended up in Localization and which in DefaultLocalization.
    ASSERT_TRUE(engine::Files::WriteAllText(packaged / "data" / "Localization.save.json",
                                            R"({"Localization": {"en": {"Ok": "Packaged OK"}}})"));

    ASSERT_TRUE(RunStartupLoad());

    EXPECT_EQ(store.Versions().Images, 41);
    EXPECT_EQ(store.Servers().Servers, marked.servers.Servers);
    EXPECT_EQ(*store.Localization().GetLocalization("en")->Find("Ok"), "Saved OK");
    ASSERT_NE(store.DefaultLocalization(), nullptr);
    EXPECT_EQ(*store.DefaultLocalization()->GetLocalization("en")->Find("Ok"), "Packaged OK");
    EXPECT_EQ(store.UserData().CompleteImagesCount, 43);
    EXPECT_NE(store.Categories().GetItem("cat"), nullptr);
    EXPECT_TRUE(store.CheckInProgress("44"));
    EXPECT_NE(store.Images().GetImage("45"), nullptr);
    EXPECT_NE(store.Musics().GetItem("track"), nullptr);
    EXPECT_EQ(store.Settings().interSkip, 47);
    EXPECT_EQ(*store.RemoteConfig().Configs.Find(GameEnums::RemoteConfigs::test_name), "saved");
    EXPECT_EQ(store.Boosters().GetValueOrDefault(Symboltems::AllIn), 49u);
    EXPECT_TRUE(store.OurGames().Items.ContainsKey("game"));
    EXPECT_NE(store.Collections().GetItem("col"), nullptr);
    EXPECT_TRUE(store.Events().Events.ContainsKey("event"));
    EXPECT_NE(store.Banners().GetItem("banner"), nullptr);
    EXPECT_FALSE(store.Configs().GetOpenTutorial());
    // Not a model value: the start-up must also leave the application's frame rate at the
    // configured one.
    EXPECT_EQ(engine::Application::targetFrameRate(), gameConfig->FrameRate);
}

// Until the load has stored what it read, the store holds default models: saving one would replace the
// player's file.
TEST_F(StartupLoadTest, NothingIsSavedBeforeTheLoadHasStoredThePlayersModels) {
    UserDataModel userData;
    userData.CompleteImagesCount = 43;
    WriteModel(DataFile(UserDataModel::FileName), userData);
    const auto before = engine::Files::ReadAllBytes(DataFile(UserDataModel::FileName));

    // The flag is static, so a load in an earlier test of the same process may have left it true.
    RuntimeGameConfig::IsInitialized = false;
    EXPECT_FALSE(store.ModelsLoaded());
    // Changes a default model in memory, so a save that got through would have something of its
    // own to write.
    store.UserData().DayOneTime = 1;
    // Both save paths must hold back: the one that hands the write to a worker and the one that
    // writes before it returns.
    for (const bool async : {true, false}) {
        store.SaveUserData(async);
        store.SaveProgressImages(async);
        store.SaveMagicItems(async);
        store.SaveSettings(async);
        store.SaveConfigs(async);
        store.SaveRemoteConfigs(async);
    }
    // Without this wait a queued write could land after the checks below and go unnoticed.
    ModelFiles::WaitForPendingWrites();
    EXPECT_EQ(engine::Files::ReadAllBytes(DataFile(UserDataModel::FileName)), before);
    // The listing covers the other five saves: none of them may create a file next to the user
    // data.
    EXPECT_EQ(engine::Files::ListFiles(persistent / "data", "*"),
              std::vector<std::string>{DataFile(UserDataModel::FileName).string()});
    // The remembered folder must stay unset as well. It is checked again at the end, after a load
    // and a real save, when it names the persistent folder.
    EXPECT_EQ(UserPrefsManager::GetString(UserPrefsManager::Key::last_assets_folder), "");

    ASSERT_TRUE(RunStartupLoad());
    EXPECT_TRUE(store.ModelsLoaded());
    EXPECT_EQ(store.UserData().CompleteImagesCount, 43);
    store.SaveUserData(false);
    // Saved with async false, so the file is read back without waiting for pending writes.
    EXPECT_EQ(ReadModel<UserDataModel>(DataFile(UserDataModel::FileName))->CompleteImagesCount, 43);
    // The replaced file is kept next to the new one, byte for byte as the player had it.
    EXPECT_EQ(engine::Files::ReadAllBytes(DataFile("UserData.save.old")), before);
    EXPECT_EQ(UserPrefsManager::GetString(UserPrefsManager::Key::last_assets_folder), persistent.string());
}

// The persistent folder holds no model files here. Servers come from the packaged JSON, and models
// found in neither place get their built-in defaults, such as image version 1 and 3 hints.
TEST_F(StartupLoadTest, AFirstRunReadsThePackagedDefaultsAndMakesTheRest) {
    ASSERT_TRUE(engine::Files::WriteAllText(packaged / "data" / "Servers.save.json",
                                            R"({"Servers": ["https://packaged.example"]})"));
    ASSERT_TRUE(RunStartupLoad());
    EXPECT_EQ(store.Servers().Servers, std::vector<std::string>{"https://packaged.example"});
    // There is no packaged localisation in this test, and that leaves a null pointer rather than
    // an empty model.
    EXPECT_EQ(store.DefaultLocalization(), nullptr);
    EXPECT_EQ(store.Versions().Images, 1);
    EXPECT_EQ(store.MagicItems().MagicItems.GetValueOrDefault(Symboltems::Hint), 3u);
    ModelFiles::WaitForPendingWrites();
    EXPECT_FALSE(fs::exists(DataFile("Servers.save"))) << "a load stores, it does not save";
}

TEST_F(StartupLoadTest, UserDataFromThePreviousFolderOrALostDataReport) {
    std::vector<std::string> reports;
    RuntimeGameConfig::SetLostUserDataReporter(
        [&](const std::string& newFolder, const std::string& oldFolder, const std::string& file) {
            reports.push_back(newFolder + "|" + oldFolder + "|" + file);
        });
    // Names the folder of the last run. It differs from the current persistent folder, so the load
    // has a second place to look for the user data.
    UserPrefsManager::SetString(UserPrefsManager::Key::last_assets_folder, previous.string(), false);
    UserDataModel old;
    old.TutorialComplete = 2;
    WriteModel(previous / "data" / "UserData.save", old);

    ASSERT_TRUE(RunStartupLoad());
    EXPECT_EQ(store.UserData().TutorialComplete, 2);
    EXPECT_TRUE(reports.empty());

    // Now neither folder has the file: the first load stored the old model in memory without
    // writing it to the persistent folder. The second start therefore has to report the loss once,
    // naming the new folder, the old folder and the file.
    fs::remove_all(previous / "data");
    store.ResetForTests();
    store.Construct(container);
    // Set anew after the reset, so the test does not depend on a reporter surviving ResetForTests.
    RuntimeGameConfig::SetLostUserDataReporter(
        [&](const std::string& newFolder, const std::string& oldFolder, const std::string& file) {
            reports.push_back(newFolder + "|" + oldFolder + "|" + file);
        });
    ASSERT_TRUE(RunStartupLoad());
    EXPECT_EQ(reports,
              std::vector<std::string>{persistent.string() + "|" + previous.string() + "|UserData.save"});
}

TEST_F(StartupLoadTest, OldSavesAreMovedIntoTheirOwnFiles) {
    // Builds a user file in the old layout, where progress records, item counts and unlimited
    // windows all sit inside the user data.
    UserDataModel userData;
    userData.ProgressImages.emplace();
    // The fields follow from the key, so a mix-up between records is visible. Key 3 gives
    // timestamp 300, not completed (3 is odd), hard mode on and 3 open items; key 4 gives 400,
    // completed, hard mode off and 4 open items.
    for (int key = 1; key <= 10; ++key) {
        userData.ProgressImages->Images.Set(std::to_string(key),
                                            Record(key * 100, key % 2 == 0, key == 3, key));
    }
    userData.MagicItems = {{Symboltems::MagicWand, 7}, {Symboltems::AllIn, 1}};
    userData.MagicItemsUnlim.emplace();
    const engine::DateTime end(2030, 1, 1, engine::DateTimeKind::Utc);
    userData.MagicItemsUnlim->MagicItems.Set(Symboltems::Hint, end);
    userData.MagicItemsUnlim->ImagesCheckCount = 4;
    userData.MagicItemsUnlim->FistUnlimActivate = true;
    WriteModel(DataFile("UserData.save"), userData);

    ASSERT_TRUE(RunStartupLoad());
    ModelFiles::WaitForPendingWrites();

    const auto& index = store.ProgressImagesGlobal().Images;
    ASSERT_EQ(index.Count(), 10u);
    EXPECT_EQ(index.Keys().front(), "1");
    // The index entry must take over all of the record's summary fields, hard mode and open count
    // included. That differs from an index rebuilt from the files, which loses those two.
    const RuntimeGameConfig::ProgressIndexEntry& three = *index.Find("3");
    EXPECT_EQ(three.Timestamp, 300);
    EXPECT_TRUE(three.HardMode);
    EXPECT_EQ(three.NotCompletedItemsCount, 3);
    for (int key = 1; key <= 10; ++key) {
        std::unique_ptr<SavedImageModel> file =
            ReadModel<SavedImageModel>(SavesFile(std::to_string(key) + ".save"));
        ASSERT_NE(file, nullptr) << key;
        // Compares whole records, as the index alone would not show a lost mask.
        EXPECT_EQ(*file, *userData.ProgressImages->Images.Find(std::to_string(key)));
    }

    std::unique_ptr<UserDataModel> savedUser = ReadModel<UserDataModel>(DataFile("UserData.save"));
    ASSERT_NE(savedUser, nullptr);
    // The moved parts must be gone from the user file. If they stayed, a later start could move
    // them again over newer progress.
    EXPECT_FALSE(savedUser->ProgressImages.has_value());
    EXPECT_TRUE(savedUser->MagicItems.Empty());
    EXPECT_FALSE(savedUser->MagicItemsUnlim.has_value());
    std::unique_ptr<ProgressImagesModel> savedIndex =
        ReadModel<ProgressImagesModel>(DataFile("ProgressImages.save"));
    ASSERT_NE(savedIndex, nullptr);
    EXPECT_EQ(savedIndex->ProgressImagesGlobal->Images.Count(), 10u);

    // The old counts replace the defaults as a whole; the windows and their counters come along.
    std::unique_ptr<MagicItemsModel> magicItems = ReadModel<MagicItemsModel>(DataFile("MagicItems.save"));
    ASSERT_NE(magicItems, nullptr);
    // Hint, which is 3 by default, is not among the old counts, so equality also proves that the
    // defaults were not merged in.
    EXPECT_EQ(magicItems->MagicItems, userData.MagicItems);
    EXPECT_EQ(*magicItems->MagicItemsUnlim.MagicItems.Find(Symboltems::Hint), end);
    EXPECT_EQ(magicItems->MagicItemsUnlim.ImagesCheckCount, 4);
    EXPECT_TRUE(magicItems->MagicItemsUnlim.FistUnlimActivate);

    // A second start finds nothing left to move.
    store.ResetForTests();
    store.Construct(container);
    ASSERT_TRUE(RunStartupLoad());
    EXPECT_EQ(store.ProgressImagesGlobal().Images.Count(), 10u);
    EXPECT_EQ(store.Boosters(), userData.MagicItems);
}

TEST_F(StartupLoadTest, AShortIndexIsRebuiltFromTheProgressFiles) {
    // Five record files against an index of three entries make the index too short, which is what
    // starts the rebuild.
    for (int key = 1; key <= 5; ++key) {
        WriteModel(SavesFile(std::to_string(key) + ".save"), Record(key, key == 2, true, 9));
    }
    // Side files and other names do not count as records.
    WriteModel(SavesFile("1.save.old"), Record(1, false));
    WriteRaw(SavesFile("notes.txt"), {1, 2, 3});
    ProgressImagesModel shortIndex;
    shortIndex.ProgressImagesGlobal.emplace();
    for (int key = 1; key <= 3; ++key) {
        shortIndex.ProgressImagesGlobal->Images.Set(std::to_string(key), {key, false, true, 9});
    }
    WriteModel(DataFile("ProgressImages.save"), shortIndex);

    ASSERT_TRUE(RunStartupLoad());
    // The records arrive after the start-up load has ended.
    ASSERT_TRUE(RunUntil([&] { return store.ProgressImagesGlobal().Images.Count() == 5; }));
    // Runs some more frames, so that an entry arriving late from a side file would still be caught
    // by the count.
    RunFor(0.05);
    const auto& index = store.ProgressImagesGlobal().Images;
    EXPECT_EQ(index.Count(), 5u);
    // A rebuilt entry takes only the timestamp and the completed flag from its record. Hard mode
    // and open count fall back to false and 0, although both the files and the short index say
    // true and 9. Key 2 ends up completed even though the short index said it was not, so existing
    // entries are replaced too.
    for (const auto& [key, entry] : index) {
        EXPECT_EQ(entry.Timestamp, std::stoll(key));
        EXPECT_EQ(entry.Completed, key == "2");
        EXPECT_FALSE(entry.HardMode);
        EXPECT_EQ(entry.NotCompletedItemsCount, 0);
    }

    // An index as long as the files stays as it is.
    ProgressImagesModel fullIndex;
    fullIndex.ProgressImagesGlobal.emplace();
    // Five entries for five files, but with values a rebuild would change: hard mode on, 9 open
    // items and key 2 not completed. An untouched index can thus be told from a rebuilt one.
    for (int key = 1; key <= 5; ++key) {
        fullIndex.ProgressImagesGlobal->Images.Set(std::to_string(key), {key, false, true, 9});
    }
    WriteModel(DataFile("ProgressImages.save"), fullIndex);
    store.ResetForTests();
    store.Construct(container);
    ASSERT_TRUE(RunStartupLoad());
    // A rebuild would only happen after the load's callback, so the test gives it time before
    // checking that nothing changed.
    RunFor(0.1);
    EXPECT_EQ(store.ProgressImages(), fullIndex);
}

// The archives of completed pictures go through the content loader's clean-up (which refuses names
// that leave its folder), for those pictures only.
TEST_F(StartupLoadTest, ArchivesOfCompletedPicturesAreDeletedByTheContentLoader) {
    struct Cleaner : IPictureArchiveCleaner {
        void DeleteAsset(const ImageModel& imageItem) override { deleted.push_back(imageItem.Android); }
        std::vector<std::string> deleted;
    } cleaner;
    container.Bind<IPictureArchiveCleaner>().FromInstance(&cleaner);
    // The fixture has already constructed the store without a cleaner, so it is constructed again
    // now that the container can supply one.
    store.Construct(container);
    ImagesModel images;
    for (const char* key : {"1", "2", "3"}) {
        ImageModel image;
        image.Key = key;
        image.Android = std::string("picture_") + key + ".bundle";
        images.Images.Set(key, image);
    }
    WriteModel(DataFile("Images.save"), images);
    ProgressImagesModel index;
    // Pictures 1 and 3 are completed and 2 is not, so exactly picture_1.bundle and
    // picture_3.bundle are expected.
    index.ProgressImagesGlobal.emplace().Images.Set("1", {1, true, false, 0});
    index.ProgressImagesGlobal->Images.Set("2", {2, false, false, 4});
    index.ProgressImagesGlobal->Images.Set("3", {3, true, false, 0});
    WriteModel(DataFile("ProgressImages.save"), index);

    ASSERT_TRUE(RunStartupLoad());
    EXPECT_EQ(cleaner.deleted, (std::vector<std::string>{"picture_1.bundle", "picture_3.bundle"}));
}

TEST_F(StartupLoadTest, TheEarlyLocalisationLoadStoresBothCopies) {
    LocalizationModel saved;
    saved.Localization["en"].Set("Ok", "Saved");
    WriteModel(DataFile("Localization.save"), saved);
    ASSERT_TRUE(engine::Files::WriteAllText(packaged / "data" / "Localization.save.json",
                                            R"({"Localization": {"en": {"Ok": "Packaged"}}})"));
    // Runs the localisation task on its own, without Initialize.
    GlobalCoroutineManager::Instance()->StartTask(store.LoadLocalizationConfig());
    // Each copy gets its own wait, so the test relies on no order between the two.
    ASSERT_TRUE(RunUntil([&] { return store.DefaultLocalization() != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return store.Localization().GetLocalization("en") != nullptr; }));
    EXPECT_EQ(*store.Localization().GetLocalization("en")->Find("Ok"), "Saved");
    EXPECT_EQ(*store.DefaultLocalization()->GetLocalization("en")->Find("Ok"), "Packaged");
}

} // namespace
} // namespace storetest
