/*
 * Checks how storage finds a file's bytes and how it schedules downloads. A request looks at the
 * packaged copy, then the cache, then the servers; downloads share a limited number of places,
 * wait by priority, and may move on to another server. The tests read the outcome from three
 * sides: the Result filled by the callback, the requests counted by the test servers, and the
 * storage's own counts of running and queued downloads. Callbacks, freed places and cache writes
 * do not happen at the same moment, so many tests wait for them separately.
 */
#include "core/content/ClzfPlugin.h"
#include "engine/platform/Files.h"
#include "engine/testing/LogCapture.h"
#include "tests/core/content/ContentFixture.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>

namespace {

using Priority = GameEnums::FileDownloadPriority;
using Bytes = StorageManager::Bytes;

std::vector<std::uint8_t> ToBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Compressed(const std::string& text) {
    const auto bytes = ClzfPlugin::Compress(ToBytes(text));
    return {bytes->begin(), bytes->end()};
}

// One request's outcome.
struct Result {
    int calls = 0;
    Bytes bytes;
    StorageManager::BytesCallback Callback() {
        return [this](Bytes received) {
            ++calls;
            bytes = std::move(received);
        };
    }
    // Null bytes get a text of their own, so a failed request is not mistaken for an empty file.
    std::string Text() const { return bytes ? std::string(bytes->begin(), bytes->end()) : "<null>"; }
};

class StorageManagerTest : public ContentFixture {};

TEST_F(StorageManagerTest, PriorityThenFifoWithTheQueueLimit) {
    // busy1 ends after 300 ms and busy2 after 1500 ms, which leaves about 1200 ms for the four
    // queued files to go through one place in turn.
    config.DownloadQueueCount = 2;
    // busy2 keeps one place for the whole test, so the other serves the queued ones one at a time.
    serverA.Set("/db/busy1", {200, "x", "application/octet-stream", 300});
    serverA.Set("/db/busy2", {200, "x", "application/octet-stream", 1500});
    for (const char* name : {"image", "cache", "asset1", "asset2"}) {
        serverA.SetFile(std::string("/db/") + name, name);
    }
    Result busy1, busy2, image, cache, asset1, asset2;
    storage.GetFile(Priority::Image, "files", "busy1", false, busy1.Callback());
    storage.GetFile(Priority::Image, "files", "busy2", false, busy2.Callback());
    // Both places must be taken before more is requested; otherwise a later file could start at
    // once and never be ordered by the queue.
    ASSERT_TRUE(RunUntil([&] { return storage.CurrentDownloadFiles() == 2; }));
    // The request order is image, cache, asset1, asset2, while the expected order puts both assets
    // first, so plain FIFO would fail.
    storage.GetFile(Priority::Image, "files", "image", false, image.Callback());
    storage.GetFile(Priority::Cache, "files", "cache", false, cache.Callback());
    storage.GetFile(Priority::Asset, "files", "asset1", false, asset1.Callback());
    storage.GetFile(Priority::Asset, "files", "asset2", false, asset2.Callback());
    ASSERT_TRUE(RunUntil([&] { return storage.QueuedDownloads() == 4; }));
    EXPECT_EQ(storage.CurrentDownloadFiles(), 2);

    ASSERT_TRUE(RunUntil([&] {
        return image.calls + cache.calls + asset1.calls + asset2.calls + busy1.calls + busy2.calls == 6;
    }));
    // The two busy ones go out side by side, in either order; the queued ones by priority, then FIFO.
    std::vector<std::string> arrivals = serverA.Arrivals();
    // Also protects the sort below, which needs at least two elements.
    ASSERT_EQ(arrivals.size(), 6u);
    std::sort(arrivals.begin(), arrivals.begin() + 2);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"/db/busy1", "/db/busy2", "/db/asset1", "/db/asset2",
                                                  "/db/image", "/db/cache"}));
    // A place frees after its download's callback: wait for the last one too.
    EXPECT_TRUE(RunUntil([&] { return storage.CurrentDownloadFiles() == 0; }));
    EXPECT_LE(serverA.MaxConcurrent(), 2);
    EXPECT_EQ(asset2.Text(), "asset2");
    EXPECT_EQ(storage.CurrentDownloadFiles(), 0);
    EXPECT_EQ(storage.QueuedDownloads(), 0u);
}

TEST_F(StorageManagerTest, FailsOverToTheSecondServer) {
    SetServers({serverA.Base(), serverB.Base()});
    RuntimeGameConfig::Server = serverA.Base();
    serverA.SetDown(true);
    serverB.SetFile("/db/pic.bin", "picture");
    // The second server needs a readable table as well as the file, since a server is probed
    // through servers.json before the run moves to it.
    serverB.SetJson("/db/servers.json", R"({"Servers":["x"]})");
    Result result;
    storage.GetFile(Priority::Asset, "files", "pic.bin", false, result.Callback());
    ASSERT_TRUE(RunUntil([&] { return result.calls == 1; }));
    EXPECT_EQ(result.Text(), "picture");
    EXPECT_EQ(RuntimeGameConfig::Server, serverB.Base());
    // One hit means that the failed server was not tried again before the switch.
    EXPECT_EQ(serverA.Hits("/db/pic.bin"), 1);
    EXPECT_EQ(storage.CurrentDownloadFiles(), 0);
}

TEST_F(StorageManagerTest, OneFailingServerGivesNullAfterOneAttempt) {
    SetServers({serverA.Base()});
    RuntimeGameConfig::Server = serverA.Base();
    serverA.SetDown(true);
    Result result;
    storage.GetFile(Priority::Asset, "files", "pic.bin", false, result.Callback());
    ASSERT_TRUE(RunUntil([&] { return result.calls == 1; }));
    EXPECT_FALSE(result.bytes);
    // With no other server to turn to, the request ends here and does not repeat the attempt.
    EXPECT_EQ(serverA.Hits("/db/pic.bin"), 1);
    EXPECT_EQ(storage.CurrentDownloadFiles(), 0);
}

TEST_F(StorageManagerTest, AMissingFileDoesNotMoveTheRunToAnotherServer) {
    SetServers({serverA.Base(), serverB.Base()});
    RuntimeGameConfig::Server = serverA.Base();
    serverA.SetJson("/db/servers.json", R"({"Servers":["x"]})");
    serverB.SetJson("/db/servers.json", R"({"Servers":["x"]})");
    // The first server works but lacks this file. It is fetched from the second one for this
    // request alone, and RuntimeGameConfig::Server stays as it was.
    serverB.SetFile("/db/only-on-b.bin", "from b");
    Result found, missing;
    storage.GetFile(Priority::Asset, "files", "only-on-b.bin", false, found.Callback());
    storage.GetFile(Priority::Asset, "files", "nowhere.bin", false, missing.Callback());
    ASSERT_TRUE(RunUntil([&] { return found.calls == 1 && missing.calls == 1; }));
    EXPECT_EQ(found.Text(), "from b");
    EXPECT_FALSE(missing.bytes);
    EXPECT_EQ(RuntimeGameConfig::Server, serverA.Base());
    EXPECT_EQ(serverB.Hits("/db/servers.json"), 0); // no probe: the server in use works
    EXPECT_EQ(storage.CurrentDownloadFiles(), 0);
}

TEST_F(StorageManagerTest, CompressedDownloadIsCachedUnpackedAndReadFromTheCacheNextTime) {
    const std::string content(5000, 'a');
    serverA.SetFile("/db/pack.lzf", Compressed(content));
    Result first;
    storage.GetFile(Priority::Asset, "files", "pack.lzf", true, first.Callback());
    ASSERT_TRUE(RunUntil([&] { return first.calls == 1; }));
    EXPECT_EQ(first.Text(), content);
    // The callback can arrive before the cache copy is written. Waiting for the file shows that
    // the write has begun, and WaitIdle then lets it finish before the bytes are compared.
    ASSERT_TRUE(RunUntil([&] { return engine::Files::IsFile(CachePath("files", "pack.lzf")); }));
    engine::WorkerPool::Shared().WaitIdle();
    EXPECT_EQ(engine::Files::ReadAllBytes(CachePath("files", "pack.lzf")), ToBytes(content));

    Result second;
    storage.GetFile(Priority::Asset, "files", "pack.lzf", true, second.Callback());
    ASSERT_TRUE(RunUntil([&] { return second.calls == 1; }));
    EXPECT_EQ(second.Text(), content);
    // Still one hit after two requests, so the second result was read from the unpacked cache
    // copy.
    EXPECT_EQ(serverA.Hits("/db/pack.lzf"), 1);
}

TEST_F(StorageManagerTest, UnpackingFailureGivesNullWithoutCacheOrRetry) {
    SetServers({serverA.Base(), serverB.Base()});
    RuntimeGameConfig::Server = serverA.Base();
    serverA.SetFile("/db/broken.lzf", "not lzf at all");
    // A good copy on the second server makes a wrong retry visible: it would succeed and count as
    // a hit there.
    serverB.SetFile("/db/broken.lzf", Compressed("good"));
    Result result;
    storage.GetFile(Priority::Asset, "files", "broken.lzf", true, result.Callback());
    ASSERT_TRUE(RunUntil([&] { return result.calls == 1; }));
    EXPECT_FALSE(result.bytes);
    // The file's absence means something only once the workers are idle; before that a write could
    // still be pending.
    engine::WorkerPool::Shared().WaitIdle();
    EXPECT_FALSE(engine::Files::Exists(CachePath("files", "broken.lzf")));
    EXPECT_EQ(serverB.TotalHits(), 0);
    EXPECT_EQ(storage.CurrentDownloadFiles(), 0);
}

TEST_F(StorageManagerTest, OfflineGivesNullAndFreesTheSlot) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Result result;
    storage.GetFile(Priority::Asset, "files", "pic.bin", false, result.Callback());
    ASSERT_TRUE(RunUntil([&] { return result.calls == 1; }));
    EXPECT_FALSE(result.bytes);
    // A place kept after an offline failure would go on counting against the download limit for
    // later files.
    EXPECT_EQ(storage.CurrentDownloadFiles(), 0);
    EXPECT_EQ(serverA.TotalHits(), 0);
}

TEST_F(StorageManagerTest, PackagedCopyIsUsedBeforeCacheAndServer) {
    std::filesystem::create_directories(root / "packaged" / "files");
    std::ofstream(root / "packaged" / "files" / "shipped.bin") << "shipped";
    // The two copies differ in text, so the result tells which one was used.
    serverA.SetFile("/db/shipped.bin", "server");
    Result result;
    storage.GetFile(Priority::Asset, "files", "shipped.bin", false, result.Callback());
    ASSERT_TRUE(RunUntil([&] { return result.calls == 1; }));
    EXPECT_EQ(result.Text(), "shipped");
    EXPECT_EQ(serverA.TotalHits(), 0);
}

TEST_F(StorageManagerTest, UnreadableCacheCopyIsDownloadedAndReplaced) {
    std::filesystem::create_directories(CachePath("files", ""));
    std::ofstream(CachePath("files", "pic.bin")); // empty: a copy that cannot be used
    serverA.SetFile("/db/pic.bin", "fresh");
    Result result;
    storage.GetFile(Priority::Asset, "files", "pic.bin", false, result.Callback());
    ASSERT_TRUE(RunUntil([&] { return result.calls == 1; }));
    EXPECT_EQ(result.Text(), "fresh");
    // The bytes are handed over without waiting for the cache write, so the replaced file can be
    // checked only after the workers are done.
    engine::WorkerPool::Shared().WaitIdle();
    EXPECT_EQ(engine::Files::ReadAllBytes(CachePath("files", "pic.bin")), ToBytes("fresh"));
}

TEST_F(StorageManagerTest, OneFileRequestedTwiceIsDownloadedOnce) {
    // The delay of 100 ms keeps the first download running while the second request for the same
    // file comes in.
    serverA.Set("/db/twice.bin", {200, "both", "application/octet-stream", 100});
    Result first, second;
    storage.GetFile(Priority::Asset, "files", "twice.bin", false, first.Callback());
    // The priority differs on purpose: requests are joined by file, and each caller still gets its
    // own callback with the bytes.
    storage.GetFile(Priority::Preview, "files", "twice.bin", false, second.Callback());
    ASSERT_TRUE(RunUntil([&] { return first.calls == 1 && second.calls == 1; }));
    EXPECT_EQ(first.Text(), "both");
    EXPECT_EQ(second.Text(), "both");
    EXPECT_EQ(serverA.Hits("/db/twice.bin"), 1);
    EXPECT_EQ(storage.CurrentDownloadFiles(), 0);
}

TEST_F(StorageManagerTest, LocalWriteFailureIsNotAServerFailure) {
    SetServers({serverA.Base(), serverB.Base()});
    RuntimeGameConfig::Server = serverA.Base();
    // The second server could answer a probe, so treating the failed local write as a server
    // failure would show up as a hit there and a changed RuntimeGameConfig::Server.
    serverB.SetJson("/db/servers.json", R"({"Servers":["x"]})");
    std::ofstream(root / "persistent" / "blocked") << "a file where the cache folder should be";
    serverA.SetFile("/db/pic.bin", "bytes");
    Result result;
    storage.GetFile(Priority::Asset, "blocked", "pic.bin", false, result.Callback());
    ASSERT_TRUE(RunUntil([&] { return result.calls == 1; }));
    EXPECT_EQ(result.Text(), "bytes");
    EXPECT_EQ(RuntimeGameConfig::Server, serverA.Base());
    EXPECT_EQ(serverB.TotalHits(), 0);
    EXPECT_EQ(storage.CurrentDownloadFiles(), 0);
}

TEST_F(StorageManagerTest, EndingTheRunnerEndsItsDownloadsWithNullAndFreesTheirSlots) {
    // With a single place, one that was not given back would keep next.bin waiting for ever.
    config.DownloadQueueCount = 1;
    // The answer takes 400 ms but the wait for the free place gives up after 200 ms, so letting
    // the request run to its end would fail.
    serverA.Set("/db/slow.bin", {200, "late", "application/octet-stream", 400});
    serverA.SetFile("/db/next.bin", "next");
    Result slow, next;
    storage.GetFile(Priority::Asset, "files", "slow.bin", false, slow.Callback());
    // The download must be running before its runner is destroyed, as a queued one would not test
    // the release of a place.
    ASSERT_TRUE(RunUntil([&] { return storage.CurrentDownloadFiles() == 1; }));
    engine::Object::DestroyImmediate(runner->GetGameObject());
    // No frame has run since the destruction, so the callback must have been called during it.
    EXPECT_EQ(slow.calls, 1);
    EXPECT_FALSE(slow.bytes);
    // The request is cancelled, so its place frees well before the slow answer would come.
    EXPECT_TRUE(
        RunUntil([&] { return storage.CurrentDownloadFiles() == 0; }, std::chrono::milliseconds(200)));

    // A new scene's runner serves the next request.
    storage.Use(&config, engine::GameObject::Create("Next")->AddComponent<CoroutineManager>(), &store(),
                &database);
    storage.GetFile(Priority::Asset, "files", "next.bin", false, next.Callback());
    ASSERT_TRUE(RunUntil([&] { return next.calls == 1; }));
    EXPECT_EQ(next.Text(), "next");
    EXPECT_EQ(storage.CurrentDownloadFiles(), 0);
}

TEST_F(StorageManagerTest, FileNamesThatAreNotOneComponentAreRefused) {
    for (const char* name : {"../escape", "a/b", "", ".."}) {
        Result result;
        storage.GetFile(Priority::Asset, "files", name, false, result.Callback());
        // Refusal is immediate: the callback has run by the time GetFile returns, without a frame
        // in between.
        EXPECT_EQ(result.calls, 1) << name;
        EXPECT_FALSE(result.bytes) << name;
    }
    // Runs frames for a while so that a request sent in spite of the refusal would reach the
    // server and be counted.
    RunUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(serverA.TotalHits(), 0);
}

TEST_F(StorageManagerTest, CacheFileDownloadsOnlyWhatIsMissing) {
    serverA.SetFile("/db/bulk.bin", "bulk");
    storage.CacheFile(Priority::Cache, "files", "bulk.bin", false);
    // CacheFile takes no callback, so progress can be seen only from the file and the download
    // count.
    ASSERT_TRUE(RunUntil([&] { return engine::Files::IsFile(CachePath("files", "bulk.bin")); }));
    // The first download has to be over, or the second call could simply join it and prove nothing
    // about the cache.
    RunUntil([&] { return storage.CurrentDownloadFiles() == 0; });
    storage.CacheFile(Priority::Cache, "files", "bulk.bin", false);
    // Nothing signals that no download will come, so the test allows 100 ms for an unwanted one to
    // arrive.
    RunUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(serverA.Hits("/db/bulk.bin"), 1);
    EXPECT_EQ(storage.CurrentDownloadFiles(), 0);
}

} // namespace

namespace {

TEST_F(StorageManagerTest, DownloadsCompleteAtSixtyPacedFramesInFarFewerFramesThanFiles) {
    constexpr int Files = 200;
    for (int i = 0; i < Files; ++i) {
        // The letters repeat after 26 files: f0 and f26 both hold 1024 times 'a'. The callbacks
        // check only the size.
        serverA.SetFile("/db/f" + std::to_string(i), std::string(1024, static_cast<char>('a' + i % 26)));
    }
    int done = 0;
    int failed = 0;
    for (int i = 0; i < Files; ++i) {
        storage.GetFile(Priority::Cache, "files", "f" + std::to_string(i), false, [&](Bytes bytes) {
            ++done;
            // The && binds tighter than the ?:, so this adds 0 for a result of exactly 1024 bytes
            // and 1 for null or any other size.
            failed += bytes && bytes->size() == 1024 ? 0 : 1;
        });
    }
    // The game's loop: one frame every 1/60 s, whatever the frame took.
    int frames = 0;
    auto next = std::chrono::steady_clock::now();
    // The cap ends a stalled run after 2000 frames, about 33 s, so that it fails on the count of
    // finished files instead of hanging.
    while (done < Files && frames < 2000) {
        harness.RunFrames(1);
        ++frames;
        // Advances from the previous deadline and not from the current time, so a slow frame is
        // made up by shorter sleeps; sleep_until returns at once for a time already past.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    EXPECT_EQ(done, Files);
    EXPECT_EQ(failed, 0);
    // One download per place and frame would need Files / DownloadQueueCount frames and more.
    EXPECT_LT(frames, Files / 5);
}

} // namespace
