#include "core/store/ModelFiles.h"
#include "gallery/settings/DataErase.h"
#include "gallery/settings/DataFolderWipe.h"
#include "tests/core/store/StoreFixture.h"

#include <condition_variable>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;
using storetest::StoreTest;

void Touch(const fs::path& path, const std::string& text = "x1") {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        names.insert(fs::relative(entry.path(), folder).generic_string());
    }
    return names;
}

class DataEraseTest : public StoreTest {
protected:
    DataEraseTest() {
        Touch(persistent / "prefs.json", "{}");
        Touch(persistent / "top.txt");
        Touch(DataFile("Settings.save"));
        Touch(DataFile("Settings.save.old"));
        Touch(persistent / "saves" / "1003.save");
        Touch(persistent / "bundles" / "images" / "android" / "1003");
    }
    ~DataEraseTest() override { ModelFiles::SetBeforeWriteHook({}); }
};

TEST_F(DataEraseTest, SubfoldersGoFilesDirectlyInTheFolderStay) {
    const data_folder_wipe::Report report = data_folder_wipe::DeleteSubfolders(persistent);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.removed, 3);
    EXPECT_EQ(Names(persistent), (std::set<std::string>{"prefs.json", "top.txt"}));
    EXPECT_FALSE(fs::exists(data_folder_wipe::TrashFolder(persistent)));
}

TEST_F(DataEraseTest, EverythingGoesAndAnEarlierWipesLeftoversToo) {
    // What a wipe that failed halfway left beside the folder.
    Touch(data_folder_wipe::TrashFolder(persistent) / "data" / "UserData.save");
    const data_folder_wipe::Report report = data_folder_wipe::DeleteEverything(persistent);
    EXPECT_TRUE(report.ok());
    EXPECT_TRUE(fs::is_directory(persistent));
    EXPECT_TRUE(fs::is_empty(persistent));
    EXPECT_FALSE(fs::exists(data_folder_wipe::TrashFolder(persistent)));
    // A missing folder is nothing to do, not a failure.
    EXPECT_TRUE(data_folder_wipe::DeleteEverything(root / "missing").ok());
}

TEST_F(DataEraseTest, ClearingTheCacheIsNotUndoneByTheNextSave) {
    ASSERT_TRUE(RunStartupLoad());
    store.Settings().Sounds = false;
    store.SaveSettings(false);
    ASSERT_TRUE(fs::exists(DataFile("Settings.save")));

    EXPECT_TRUE(data_erase::ClearCache(store).ok());
    EXPECT_FALSE(fs::exists(persistent / "data"));
    // The menu saves the settings when it closes, and the scene's end saves the user data: neither may
    // put the deleted files back before the restart has read the folders again.
    store.SaveSettings(false);
    store.SaveUserData(true);
    store.LateDispose();
    ModelFiles::WaitForPendingWrites();
    EXPECT_FALSE(fs::exists(persistent / "data"));
    EXPECT_FALSE(fs::exists(DataFile("Settings.save")));

    // The restart's load reads the empty folders: defaults, and saving works again.
    ASSERT_TRUE(RunStartupLoad());
    EXPECT_TRUE(store.Settings().Sounds);
    store.SaveSettings(false);
    EXPECT_TRUE(fs::exists(DataFile("Settings.save")));
}

TEST_F(DataEraseTest, ResetWaitsForTheWriteUnderWayAndLeavesNothing) {
    // A write held open on a worker until the reset has started.
    std::mutex mutex;
    std::condition_variable changed;
    bool writing = false;
    bool release = false;
    ModelFiles::SetBeforeWriteHook([&](const std::string&) {
        std::unique_lock lock(mutex);
        writing = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
    });
    // A file directly in the folder: its write would recreate it after the delete.
    ModelFiles::WriteBytesAsync((persistent / "UserData.save").string(), {1, 2, 3, 4});
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return writing; }));
    }
    std::thread releaser([&] {
        // Lets the write go only after the reset is under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::lock_guard lock(mutex);
        release = true;
        changed.notify_all();
    });
    const data_folder_wipe::Report report = data_erase::ClearProgress();
    releaser.join();
    ModelFiles::WaitForPendingWrites();
    EXPECT_TRUE(report.ok());
    EXPECT_TRUE(RuntimeGameConfig::IsClearDataExit);
    // The held write ended before the delete, so nothing of it came back afterwards; the preferences
    // were written again, empty.
    EXPECT_EQ(Names(persistent), std::set<std::string>{"prefs.json"});
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("last_assets_folder"));
}

} // namespace
