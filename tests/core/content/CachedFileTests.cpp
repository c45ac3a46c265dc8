// What reaches the cache from a flaky server, and what the loaders do with a cached copy that does not
// load: the file store and the typed loader together against loopback servers.
#include "core/files/FileManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/WorkerPool.h"
#include "engine/platform/nrbf/Serialization.h"
#include "tests/core/content/ContentFixture.h"

#include <algorithm>
#include <optional>

namespace {

using Priority = GameEnums::FileDownloadPriority;

// Serializes a table of 200 numbers into the bytes a server would send. The known count lets a
// test tell a complete read from a partial one.
std::string NumberFile() {
    NumbersModel numbers;
    for (int i = 0; i < 200; ++i) {
        numbers.Numbers.Add(i, NumbersModel::NumberModel{1.5f * i, 2.0f, 0.5f, i % 12});
    }
    const auto bytes = engine::nrbf::WriteBinary(numbers);
    return {bytes.value().begin(), bytes.value().end()};
}

// Adds the typed loader on top of the wired store, so a test can go from a server answer to a
// loaded model and then look at the cache folder.
class CachedFileTest : public ContentFixture {
protected:
    CachedFileTest() {
        using C = GameEnums::GameConfigs;
        // These folder names are the ones the tests pass to CachePath. The bundle and image
        // folders combine there into bundles/images/android.
        config.GameConfigs[C::bundle_path] = "bundles";
        config.GameConfigs[C::images_path] = "images";
        config.GameConfigs[C::numbers_path] = "numbers";
        files.Use(&config, &store(), runner, &storage);
    }

    // Turns the asynchronous load into a blocking call. An empty result means the loader reported
    // failure, or did not report before the time limit, which also fails the expectation.
    std::optional<NumbersModel> OpenNumbers(const std::string& name) {
        bool done = false;
        std::optional<NumbersModel> result;
        files.LoadNumbers(name, [&](std::optional<NumbersModel> numbers) {
            result = std::move(numbers);
            done = true;
        });
        EXPECT_TRUE(RunUntil([&] { return done; }));
        // The callback may come before the workers have finished with the cache file, so the tests
        // look at the disk only after they are idle.
        engine::WorkerPool::Shared().WaitIdle();
        return result;
    }

    // Declared in the derived class, so it is destroyed before the config, storage and runner it
    // was given.
    FileManager files;
};

TEST_F(CachedFileTest, ACutNumberFileWithoutLengthIsNeverCachedAndIsFetchedAgain) {
    const std::string whole = NumberFile();
    // Half of the file, sent without a length: the transfer itself looks complete, and only
    // reading the content can show the cut.
    serverA.Set("/db/p1.bytes",
                {200, whole.substr(0, whole.size() / 2), "application/octet-stream", 0, true});
    EXPECT_FALSE(OpenNumbers("p1.bytes"));
    EXPECT_FALSE(engine::Files::Exists(CachePath("numbers", "p1.bytes")));

    serverA.Set("/db/p1.bytes", {200, whole, "application/octet-stream", 0, true});
    const auto numbers = OpenNumbers("p1.bytes");
    ASSERT_TRUE(numbers);
    EXPECT_EQ(numbers->Numbers.Count(), 200u);
    EXPECT_TRUE(engine::Files::Exists(CachePath("numbers", "p1.bytes")));
    // Two hits for two openings show that the first, cut answer was not reused.
    EXPECT_EQ(serverA.Hits("/db/p1.bytes"), 2);
}

TEST_F(CachedFileTest, ACachedNumberFileThatDoesNotReadIsRemovedAndFetchedAgain) {
    // A cut copy left by an earlier version of the game.
    const std::string whole = NumberFile();
    std::filesystem::create_directories(CachePath("numbers", ""));
    // The last seven bytes are missing, so the file exists in the cache but cannot be read as a
    // whole table.
    engine::Files::WriteAllText(CachePath("numbers", "p2.bytes"), whole.substr(0, whole.size() - 7));
    serverA.SetFile("/db/p2.bytes", whole);

    // The first opening fails on the cached copy without asking the server, but removes that copy.
    // The second opening then finds no file and downloads it.
    EXPECT_FALSE(OpenNumbers("p2.bytes"));
    EXPECT_FALSE(engine::Files::Exists(CachePath("numbers", "p2.bytes")));
    EXPECT_EQ(serverA.Hits("/db/p2.bytes"), 0);

    ASSERT_TRUE(OpenNumbers("p2.bytes"));
    EXPECT_EQ(serverA.Hits("/db/p2.bytes"), 1);
}

TEST_F(CachedFileTest, ABadArchiveIsGoneFromTheCacheAfterItsFailedOpening) {
    // Complete but not an archive, and large enough that its cache write outlasts the failed load.
    std::string invalid(50 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < invalid.size(); i += 4096) {
        invalid[i] = static_cast<char>(i / 4096);
    }
    serverA.SetFile("/db/pic.unity3d", invalid);
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        bool done = false;
        // A non-null marker that is never dereferenced. It shows that the callback really
        // delivered null, which a pointer starting as null could not.
        engine::GameObject* instance = reinterpret_cast<engine::GameObject*>(1);
        files.LoadImageAsset("pic.unity3d", {}, [&](engine::GameObject* made) {
            instance = made;
            done = true;
        });
        ASSERT_TRUE(RunUntil([&] { return done; }, std::chrono::seconds(30)));
        EXPECT_EQ(instance, nullptr);
        // Without this wait the check below could run before a late cache write had put the file
        // in place.
        engine::WorkerPool::Shared().WaitIdle();
        EXPECT_FALSE(engine::Files::Exists(CachePath("bundles/images/android", "pic.unity3d")));
        // One more hit per run proves that no run was served from a copy left by the run before.
        EXPECT_EQ(serverA.Hits("/db/pic.unity3d"), run + 1);
    }
}

TEST_F(CachedFileTest, ARequestOverItsKindsCapIsRefusedBeforeItsBodyIsHeldWhole) {
    config.MaxPreviewBytes = 256 * 1024;
    config.MaxTableBytes = 64 * 1024;
    // 256 MiB, far over both caps. The server generates it piece by piece and sends no length, so
    // the client cannot refuse it from the headers and has to count what arrives.
    constexpr std::size_t Streamed = std::size_t{256} * 1024 * 1024;
    serverA.Set("/db/big.raw", {200, "", "application/octet-stream", 0, true, Streamed});
    // 200 KiB stays under the 256 KiB preview cap and must arrive whole, which shows that a
    // missing length alone is no reason for refusal.
    serverA.Set("/db/fits.raw", {200, std::string(200 * 1024, 'p'), "application/octet-stream", 0, true});
    serverA.Set("/db/versions.json", {200, "", "application/json", 0, true, Streamed});

    // The outer optional tells that the callback has run, the inner value whether it brought
    // bytes. A refused download is therefore a filled optional holding an empty value.
    std::optional<StorageManager::Bytes> big, fits;
    storage.GetFile(Priority::Preview, "previews", "big.raw", false,
                    [&](auto bytes) { big = std::move(bytes); });
    storage.GetFile(Priority::Preview, "previews", "fits.raw", false,
                    [&](auto bytes) { fits = std::move(bytes); });
    bool tableDone = false;
    std::unique_ptr<VersionsModel> table;
    database.GetData<VersionsModel>(
        GameEnums::GameConfigs::db_versions,
        [&](std::unique_ptr<VersionsModel> received, bool) {
            table = std::move(received);
            tableDone = true;
        },
        0);
    ASSERT_TRUE(RunUntil([&] { return big && fits && tableDone; }, std::chrono::seconds(20)));
    EXPECT_FALSE(*big);
    ASSERT_TRUE(*fits);
    EXPECT_EQ((*fits)->size(), 200u * 1024);
    EXPECT_FALSE(table);
    // The transfers were cut off near the cap, not read to their end.
    EXPECT_LT(serverA.BytesSent("/db/big.raw"), Streamed / 8);
    // An eighth is 32 MiB. The margin over the cap leaves room for data already in the socket
    // buffers when the client hangs up.
    EXPECT_LT(serverA.BytesSent("/db/versions.json"), Streamed / 8);
}

TEST_F(CachedFileTest, AJoinedDownloadTakesTheMostUrgentPriorityOfItsRequests) {
    // With a single download slot, the order of arrival at the server shows the order in which the
    // queue was served.
    config.DownloadQueueCount = 1;
    serverA.Set("/db/busy.bin", {200, "busy", "application/octet-stream", 300});
    for (const char* name : {"bulk1", "bulk2", "opened"}) {
        serverA.SetFile(std::string("/db/") + name, name);
    }
    int done = 0;
    const auto count = [&](StorageManager::Bytes) {
        ++done;
    };
    storage.GetFile(Priority::Asset, "files", "busy.bin", false, count);
    // The 300 ms answer must already hold the slot before the others are queued, or one of them
    // could start first.
    ASSERT_TRUE(RunUntil([&] { return serverA.Hits("/db/busy.bin") == 1; }));
    storage.CacheFile(Priority::Cache, "files", "bulk1", false);
    storage.CacheFile(Priority::Cache, "files", "bulk2", false);
    storage.CacheFile(Priority::Cache, "files", "opened", false);
    ASSERT_TRUE(RunUntil([&] { return storage.QueuedDownloads() == 3; }));
    storage.GetFile(Priority::Asset, "files", "opened", false, count); // the player opens it
    // Four hits in total, although "opened" was requested twice: the second request joined the
    // queued download. The two callbacks are those of busy.bin and opened.
    ASSERT_TRUE(RunUntil([&] { return serverA.TotalHits() == 4 && done == 2; }));
    // The bulk ones reach the queue in the order their packaged reads end; either is fine behind it.
    std::vector<std::string> arrivals = serverA.Arrivals();
    ASSERT_EQ(arrivals.size(), 4u);
    // Sorts the last two arrivals alone, so the places of busy.bin and opened are still checked.
    // The size assertion above keeps begin() + 2 within the vector.
    std::sort(arrivals.begin() + 2, arrivals.end());
    EXPECT_EQ(arrivals, (std::vector<std::string>{"/db/busy.bin", "/db/opened", "/db/bulk1", "/db/bulk2"}));
}

} // namespace
