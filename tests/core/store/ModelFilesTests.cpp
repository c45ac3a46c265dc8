/*
 * Takes models to disk and back through saves, loads and path building. A save writes a ".new"
 * file and then renames, with the former target kept as ".old"; a load tries the primary, its
 * ".old" copy, the previous data folder and at last the packaged JSON. Most tests put a number
 * into a SettingsModel with Marked and read it back with MarkerOf, so an expectation shows which
 * version ended up in which file. Asynchronous writes have to be drained with WaitForPendingWrites
 * before the files are looked at. The final test kills a forked writer at random moments and
 * checks that a complete record remains.
 */
#include "core/prefs/UserPrefsManager.h"
#include "tests/core/store/StoreFixture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <optional>
#include <random>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace storetest {
namespace {

using SavedImageModel = RuntimeGameConfig::SavedImageModel;
using ModelFilesTest = StoreTest;

// The number goes into interSkip and the other members keep their defaults, so two marked models
// differ in that one value.
SettingsModel Marked(int marker) {
    SettingsModel settings;
    settings.interSkip = marker;
    return settings;
}

// Gives nullopt when the file does not read as settings, so a comparison with a number fails in
// the test instead of dereferencing null.
std::optional<int> MarkerOf(const fs::path& path) {
    std::unique_ptr<SettingsModel> model = ModelFiles::ReadModel<SettingsModel>(path.string());
    return model ? std::optional<int>(model->interSkip) : std::nullopt;
}

// The result of Serialize is dereferenced unchecked, so this is for models that are known to
// serialize.
std::vector<std::uint8_t> Bytes(const SettingsModel& model) {
    return *ModelFiles::Serialize(model);
}

TEST_F(ModelFilesTest, AWriteReplacesTheTargetAndKeepsThePreviousVersionAsOld) {
    const SettingsModel first = Marked(1);
    const SettingsModel second = Marked(2);
    ASSERT_TRUE(RuntimeGameConfig::SaveObject(SettingsModel::FileName, &first, false, "data"));
    // The first save finds no earlier file to set aside, so there is no backup yet.
    EXPECT_FALSE(fs::exists(DataFile("Settings.save.old")));
    ASSERT_TRUE(RuntimeGameConfig::SaveObject(SettingsModel::FileName, &second, false, "data"));

    EXPECT_EQ(MarkerOf(DataFile("Settings.save")), 2);
    EXPECT_EQ(MarkerOf(DataFile("Settings.save.old")), 1);
    // The ".new" file became the target through a rename, so a finished save leaves none behind.
    EXPECT_FALSE(fs::exists(DataFile("Settings.save.new")));

    // Null objects and refused names write nothing.
    EXPECT_FALSE(
        RuntimeGameConfig::SaveObject<SettingsModel>(SettingsModel::FileName, nullptr, false, "data"));
    // Joined to the data folder this name would resolve to Settings.save one level up, which is
    // the place the next check looks at.
    EXPECT_FALSE(RuntimeGameConfig::SaveObject("../Settings.save", &first, false, "data"));
    EXPECT_FALSE(fs::exists(persistent / "Settings.save"));
    EXPECT_EQ(MarkerOf(DataFile("Settings.save")), 2);
}

TEST_F(ModelFilesTest, ContentShorterThanTwoBytesStaysInTheNewFile) {
    ASSERT_TRUE(RuntimeGameConfig::SaveText("note.txt", "first", false, "data"));
    ASSERT_TRUE(RuntimeGameConfig::SaveText("note.txt", "second", false, "data"));
    // Both texts are under the two-byte minimum. They reach the ".new" file, but the save reports
    // false and stops before the renames, so "second" and "first" keep their places. The second
    // pass also shows that a leftover ".new" holding "x" is overwritten by the empty text.
    for (const std::string shortText : {"x", ""}) {
        EXPECT_FALSE(RuntimeGameConfig::SaveText("note.txt", shortText, false, "data"));
        EXPECT_EQ(engine::Files::ReadAllText(DataFile("note.txt.new")), shortText);
        EXPECT_EQ(engine::Files::ReadAllText(DataFile("note.txt")), "second");
        EXPECT_EQ(engine::Files::ReadAllText(DataFile("note.txt.old")), "first");
    }
}

TEST_F(ModelFilesTest, SavesArrivingDuringAWriteAreKeptAndTheNewestReachesTheDisk) {
    const std::string path = RuntimeGameConfig::GetLocalPath(SettingsModel::FileName, "data", false, false);
    // Marker 0 is on disk before the hook is set, so this write is not counted and the held write
    // has a file to rotate.
    ASSERT_TRUE(RuntimeGameConfig::WriteFile(path, Marked(0)));

    std::mutex mutex;
    std::condition_variable condition;
    bool release = false;
    std::atomic<int> writes = 0;
    // Holds up just the first write to this path: writes++ yields the value before the increment,
    // so it is 0 once and later writes pass straight through while still being counted.
    ModelFiles::SetBeforeWriteHook([&](const std::string& written) {
        if (written == path && writes++ == 0) {
            std::unique_lock lock(mutex);
            // The predicate makes the wait survive spurious wake-ups and a release that came
            // before the wait began.
            condition.wait(lock, [&] { return release; });
        }
    });

    ModelFiles::WriteBytesAsync(path, Bytes(Marked(1)));
    // One deadline bounds both polling loops, so a writer that never gets going fails an assertion
    // instead of hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ModelFiles::IsBusy(path) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    // The path must be busy before the next two saves, since they are meant to hand their bytes to
    // the running write and not start their own.
    ASSERT_TRUE(ModelFiles::IsBusy(path));
    ModelFiles::WriteBytesAsync(path, Bytes(Marked(2)));
    ModelFiles::WriteBytesAsync(path, Bytes(Marked(3)));
    // The two later saves handed their bytes over and ended; only the held write is still under way.
    while (ModelFiles::PendingWriteCount() > 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_EQ(ModelFiles::PendingWriteCount(), 1u);

    // A synchronous save meanwhile returns only once its bytes are on disk.
    std::atomic<bool> syncReturned = false;
    // This save needs its own thread because it blocks until the held write is released, and the
    // release comes from the test's thread.
    std::thread syncSaver([&] {
        EXPECT_TRUE(RuntimeGameConfig::WriteFile(path, Marked(4)));
        syncReturned = true;
    });
    // Leaves the saver time to get into its wait; the flag must still be false because the hook
    // has not been released.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(syncReturned);
    {
        // The flag changes under the mutex that the waiting predicate reads it with, so the
        // notification cannot fall between its test and its sleep.
        std::lock_guard lock(mutex);
        release = true;
    }
    condition.notify_all();
    syncSaver.join();
    ModelFiles::WaitForPendingWrites();

    // Of the four saves made under the hook, marker 1 is the held write and marker 4 the
    // follow-up. Markers 2 and 3 were replaced by newer bytes before they could be written.
    EXPECT_EQ(writes, 2) << "the held write, then the newest bytes handed to it";
    EXPECT_EQ(MarkerOf(path), 4);
    // The held write moved marker 0 to ".old", and the follow-up then moved marker 1 there.
    EXPECT_EQ(MarkerOf(path + ".old"), 1);
    EXPECT_FALSE(ModelFiles::IsBusy(path));
}

// A primary that did not read is replaced by the next save without taking the place of ".old", which
// holds the copy the load fell back to; once a good primary is on disk, saves rotate as usual.
TEST_F(ModelFilesTest, APrimaryThatDidNotReadIsNeverMovedOverTheOldCopy) {
    // Its bytes are a well-formed model of the wrong class, so this case tests the class check and
    // not mere corruption.
    UserDataModel otherClass;
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> damaged = {
        {"garbage", {0x00, 0x01, 0x02, 0x7f, 0x13, 0x37}},
        {"one byte", {0x00}},
        {"cut short",
         [] {
             std::vector<std::uint8_t> bytes = Bytes(Marked(9));
             bytes.resize(bytes.size() / 2);
             return bytes;
         }()},
        {"another class", *ModelFiles::Serialize(otherClass)},
    };
    // Every case gets its own folder, "damaged0" for the first, so nothing kept for one path can
    // affect the next case.
    int run = 0;
    for (const auto& [label, bytes] : damaged) {
        const std::string folder = "damaged" + std::to_string(run++);
        const fs::path primary = persistent / folder / SettingsModel::FileName;
        const fs::path backup = primary.string() + ".old";
        WriteRaw(primary, bytes);
        // The good copy with marker 1 exists only as ".old", so the load below can succeed only by
        // falling back to it.
        WriteRaw(backup, Bytes(Marked(1)));

        std::unique_ptr<SettingsModel> loaded =
            Load<SettingsModel>(std::string(SettingsModel::FileName), false, folder);
        ASSERT_NE(loaded, nullptr) << label;
        EXPECT_EQ(loaded->interSkip, 1) << label;

        const SettingsModel second = Marked(2);
        const SettingsModel third = Marked(3);
        // A plain rotation would push the damaged primary over marker 1. Here the primary becomes
        // 2 and the backup must stay 1.
        ASSERT_TRUE(RuntimeGameConfig::SaveObject(SettingsModel::FileName, &second, false, folder)) << label;
        EXPECT_EQ(MarkerOf(primary), 2) << label;
        EXPECT_EQ(MarkerOf(backup), 1) << label << ": the damaged file went onto the good copy";
        // The primary is now good, so rotation resumes: 3 becomes the primary, 2 the backup, and
        // marker 1 is gone.
        ASSERT_TRUE(RuntimeGameConfig::SaveObject(SettingsModel::FileName, &third, true, folder)) << label;
        ModelFiles::WaitForPendingWrites();
        EXPECT_EQ(MarkerOf(primary), 3) << label;
        EXPECT_EQ(MarkerOf(backup), 2) << label;
        EXPECT_FALSE(fs::exists(primary.string() + ".new")) << label;
    }
}

TEST_F(ModelFilesTest, LocalPathsByRoot) {
    // This preference supplies the root used when the old flag is set.
    UserPrefsManager::SetString(UserPrefsManager::Key::last_assets_folder, previous.string(), false);
    struct Case {
        std::string fileName;
        std::string folder;
        bool streaming;
        bool old;
        std::string expected;
    };
    // With neither flag the path lies under the persistent root, streaming selects the packaged
    // root and old the previous one. An empty file name gives the folder with a trailing
    // separator. Names holding a separator or "..", and an absolute folder, are refused with an
    // empty path.
    const std::vector<Case> cases = {
        {"Images.save", "data", false, false, (persistent / "data" / "Images.save").string()},
        {"Images.save", "data", true, false, (packaged / "data" / "Images.save").string()},
        {"Images.save", "data", false, true, (previous / "data" / "Images.save").string()},
        {"", "saves", false, false, (persistent / "saves" / "").string()},
        {"../Images.save", "data", false, false, ""},
        {"a/b.save", "data", false, false, ""},
        {"..", "data", false, false, ""},
        {"x.save", "/etc", false, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RuntimeGameConfig::GetLocalPath(c.fileName, c.folder, c.streaming, c.old), c.expected)
            << c.fileName << " in " << c.folder;
    }
    // Only the persistent root gets its folder made.
    EXPECT_TRUE(fs::is_directory(persistent / "saves"));
    EXPECT_FALSE(fs::exists(previous / "data"));

    // With no previous folder recorded there is no root to build on, so the result is empty and
    // not a relative path.
    UserPrefsManager::SetString(UserPrefsManager::Key::last_assets_folder, "", false);
    EXPECT_EQ(RuntimeGameConfig::GetLocalPath("Images.save", "data", false, true), "");
}

TEST_F(ModelFilesTest, ReadsFallBackToOldThenThePreviousFolderThenThePackagedDefault) {
    ThreadSafeLog log;
    const std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5, 6};
    const std::vector<std::uint8_t> oneByte = {0};
    UserDataModel otherClass;
    // lostPrimary is true in the rows where an ".old" copy supplies the model, in either folder.
    // Falling through to the previous folder's primary or to the packaged default does not log
    // that message. ignoreSaved skips the saved files, so that row yields 6 although a good
    // primary holds 1.
    struct Case {
        std::string name;
        std::function<void()> setUp;
        std::optional<int> expected;
        bool lostPrimary;
        bool ignoreSaved = false;
    };
    // The setUp lambdas only run inside the loop, after the folders have been emptied.
    const std::vector<Case> cases = {
        {"the primary file",
         [&] {
             WriteModel(DataFile("Settings.save"), Marked(1));
             WriteModel(DataFile("Settings.save.old"), Marked(2));
         },
         1, false},
        {"a 1-byte primary reads as missing",
         [&] {
             WriteRaw(DataFile("Settings.save"), oneByte);
             WriteModel(DataFile("Settings.save.old"), Marked(2));
         },
         2, true},
        {"a primary of another class",
         [&] {
             WriteModel(DataFile("Settings.save"), otherClass);
             WriteModel(DataFile("Settings.save.old"), Marked(2));
         },
         2, true},
        {"the previous data folder",
         [&] {
             WriteRaw(DataFile("Settings.save"), garbage);
             WriteRaw(DataFile("Settings.save.old"), oneByte);
             WriteModel(previous / "data" / "Settings.save", Marked(3));
         },
         3, false},
        {"the previous folder's old copy",
         [&] { WriteModel(previous / "data" / "Settings.save.old", Marked(4)); }, 4, true},
        {"the packaged default, read leniently",
         [&] {
             WriteRaw(DataFile("Settings.save"), garbage);
             // The array for Sounds has the wrong type and Extra is no known member. Neither
             // spoils the read: interSkip still arrives as 5 and Sounds stays at its default.
             ASSERT_TRUE(engine::Files::WriteAllText(packaged / "data" / "Settings.save.json",
                                                     R"({"interSkip": 5, "Sounds": [1], "Extra": true})"));
         },
         5, false},
        {"nothing anywhere", [] {}, std::nullopt, false},
        {"a packaged default that is not an object",
         [&] {
             // This is valid JSON without members to read, so the load gives null and not a model
             // full of defaults.
             ASSERT_TRUE(engine::Files::WriteAllText(packaged / "data" / "Settings.save.json", "[1, 2]"));
         },
         std::nullopt, false},
        {"ignoring the saved copies",
         [&] {
             WriteModel(DataFile("Settings.save"), Marked(1));
             ASSERT_TRUE(engine::Files::WriteAllText(packaged / "data" / "Settings.save.json",
                                                     R"({"interSkip": 6})"));
         },
         6, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the three roots keeps a file planted by one row from answering for a later one.
        for (const fs::path& folder : {persistent / "data", previous / "data", packaged / "data"}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        UserPrefsManager::SetString(UserPrefsManager::Key::last_assets_folder, previous.string(), false);
        // Cleared so that a message logged for an earlier row cannot satisfy this row's check.
        log.Clear();
        c.setUp();

        std::unique_ptr<SettingsModel> model = Load<SettingsModel>("Settings.save", c.ignoreSaved);
        ASSERT_EQ(model != nullptr, c.expected.has_value());
        if (model) {
            EXPECT_EQ(model->interSkip, *c.expected);
            EXPECT_TRUE(model->Sounds) << "a member that does not parse keeps its default";
        }
        EXPECT_EQ(log.Contains("Lost primary save file: Settings.save"), c.lostPrimary);
    }
}

TEST_F(ModelFilesTest, ABrokenFileIsLoggedWithItsPath) {
    ThreadSafeLog log;
    // Four bytes that form no model, with no backup or default beside them, so the load ends in
    // null.
    WriteRaw(DataFile("Settings.save"), {9, 9, 9, 9});
    EXPECT_EQ(Load<SettingsModel>("Settings.save"), nullptr);
    EXPECT_TRUE(log.Contains(DataFile("Settings.save").string() + "\r\n"));
}

// Everything in the record follows from step, so a reader can rebuild the expected record from
// CountTry alone. Step 7 gives Time 3.5, Completed true and eight mask entries with keys 7, 10 and
// so on up to 28. The size changes from step to step, which helps a mixed or cut file to show.
SavedImageModel Record(int step) {
    SavedImageModel record;
    record.CountTry = step;
    record.Time = static_cast<float>(step) * 0.5f;
    record.Completed = step % 7 == 0;
    for (int area = 0; area < step % 40 + 1; ++area) {
        record.Mask.Set(area * 3 + step, {static_cast<float>(area), static_cast<float>(step), -1.5f});
    }
    return record;
}

// Each write is durable and published by renames, so killing the writer at any moment leaves a primary or
// an ".old" copy that reads as one complete record.
TEST_F(ModelFilesTest, AKilledWriterAlwaysLeavesTheOldOrTheNewModel) {
    const fs::path file = SavesFile("512.save");
    constexpr int Saves = 200;
    auto start = [&]() -> pid_t {
        // Record 0 is written before the fork, so a kill that lands before the child's first save
        // still leaves something to read.
        WriteModel(file, Record(0));
        const pid_t pid = ::fork();
        // The child leaves through _exit, which skips the exit handlers and buffered output it
        // inherited from the test process. Code 3 reports a failed save to the parent.
        if (pid == 0) {
            for (int step = 1; step <= Saves; ++step) {
                if (!RuntimeGameConfig::WriteFile(file.string(), Record(step))) {
                    ::_exit(3);
                }
            }
            ::_exit(0);
        }
        return pid;
    };
    // Falls back to ".old" because a kill between the two renames leaves no primary.
    auto readBack = [&]() -> std::unique_ptr<SavedImageModel> {
        std::unique_ptr<SavedImageModel> record = ReadModel<SavedImageModel>(file);
        return record ? std::move(record) : ReadModel<SavedImageModel>(fs::path(file.string() + ".old"));
    };

    // One uninterrupted run gives the time over which to spread the kills.
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = start();
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto fullRun =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
    ASSERT_EQ(*readBack(), Record(Saves));

    // The fixed seed repeats the same random sequence on every run, though the delays still scale
    // with the measured time.
    std::mt19937 random(12345);
    // Slower disks get fewer rounds to bound the total: a 200 ms run sleeps at most 20 times 0.2
    // s, or 4 s, and a 1 s run at most 8 s.
    const int rounds = fullRun < std::chrono::milliseconds(300) ? 20 : 8;
    int interrupted = 0;
    for (int round = 0; round < rounds; ++round) {
        pid = start();
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long>(0, fullRun.count())(random)));
        ::kill(pid, SIGKILL);
        // Reaping the child first makes sure the writer is gone before its files are read.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A child that finished before the signal does not count as interrupted, yet its files are
        // still checked.
        interrupted += WIFSIGNALED(status) ? 1 : 0;

        std::unique_ptr<SavedImageModel> record = readBack();
        ASSERT_NE(record, nullptr) << "round " << round;
        ASSERT_GE(record->CountTry, 0);
        ASSERT_LE(record->CountTry, Saves);
        // Equality with the rebuilt record rules out a file that mixes the data of two steps.
        EXPECT_EQ(*record, Record(record->CountTry)) << "round " << round;
    }
    // Without one real interruption the rounds would prove nothing about kills.
    EXPECT_GT(interrupted, 0) << "no run was killed mid-way";
}

} // namespace
} // namespace storetest
