/*
 * Checks how storage turns a packaged copy, a cached copy, a server download or a plain local file
 * into a decoded clip. A typical test places files on disk or on a test server, sends a request
 * through Request, and inspects the ClipResult that the callback filled. The number of callbacks
 * matters as much as the clip, because a request has to end exactly once, also when it is refused,
 * fails or loses its runner. ExpectRamp compares the sound itself, which tells the right source
 * from other bytes.
 */
#include "core/content/ClzfPlugin.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Files.h"
#include "engine/testing/LogCapture.h"
#include "tests/core/content/ContentFixture.h"

#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Priority = GameEnums::FileDownloadPriority;
using Clip = std::shared_ptr<engine::AudioClip>;

// 8 frames of mono 16-bit PCM at 8 kHz; the second frame is 0x2000 (0.25).
std::string RampWav() {
    std::ifstream in(std::string(GAME_FIXTURES_DIR) + "/audio/ramp-mono-8k.wav", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Compressed(const std::string& text) {
    const auto bytes = ClzfPlugin::Compress(std::vector<std::uint8_t>(text.begin(), text.end()));
    return {bytes->begin(), bytes->end()};
}

// The parent folders come first because an ofstream does not create them. The temporary stream
// closes at the end of its statement, so the file is complete when this returns.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// One request's outcome.
struct ClipResult {
    int calls = 0;
    Clip clip;
    // The lambda keeps this, so the ClipResult must stay where it is until the request has ended.
    StorageManager::ClipCallback Callback() {
        return [this](Clip received) {
            ++calls;
            clip = std::move(received);
        };
    }
};

// The fixture's ramp, decoded: not just any clip.
void ExpectRamp(const Clip& clip) {
    // Guards the dereferences below; a fatal failure here leaves this helper only, and the calling
    // test goes on.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 8);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 8000);
    // Two floats hold the first two mono frames, so first[1] is the second frame: 0x2000 is 8192,
    // and 8192 / 32768 = 0.25.
    std::array<float, 2> first{};
    ASSERT_TRUE(clip->GetData(first, 0));
    EXPECT_FLOAT_EQ(first[1], 0.25f);
}

class StorageManagerAudioTest : public ContentFixture {
protected:
    StorageManagerAudioTest() {
        config.AudioType = "WAV";
        DebugModeManager::SetDebug(true); // the "Bad local audio file: " lines are debug-mode lines
    }

    ClipResult Request(const std::string& folder, const std::string& file, bool compressed = false) {
        ClipResult result;
        storage.GetAudioFile(Priority::Audio, folder, file, compressed, result.Callback());
        // Waiting for more than zero calls, not exactly one, lets a doubled callback end the wait
        // and then fail the caller's check on calls.
        EXPECT_TRUE(RunUntil([&] { return result.calls > 0; }));
        RunUntil([] { return false; }, std::chrono::milliseconds(30)); // a second callback would show here
        return result;
    }

    std::string CacheLocation(const std::string& folder, const std::string& file) const {
        return "file://" + CachePath(folder, file).string();
    }
};

TEST_F(StorageManagerAudioTest, PackagedCopyComesFirstThenTheCacheCopy) {
    // The sources that must lose hold bytes that are no sound, so a correct ramp proves which copy
    // was read.
    WriteFile(root / "packaged" / "music" / "shipped.wav", RampWav());
    WriteFile(CachePath("music", "shipped.wav"), "a stale cache copy that is no sound");
    WriteFile(CachePath("music", "cached.wav"), RampWav());
    serverA.SetFile("/db/shipped.wav", "server");
    serverA.SetFile("/db/cached.wav", "server");
    engine::testing::LogCapture log;

    const ClipResult shipped = Request("music", "shipped.wav");
    EXPECT_EQ(shipped.calls, 1);
    ExpectRamp(shipped.clip);
    const ClipResult cached = Request("music", "cached.wav");
    EXPECT_EQ(cached.calls, 1);
    ExpectRamp(cached.clip);
    EXPECT_EQ(serverA.TotalHits(), 0);
    // The packaged copy of cached.wav is missing, which is normal and not a bad file.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(StorageManagerAudioTest, DownloadedClipIsHandedOverOnlyAfterItsCacheCopyIsWritten) {
    const std::string wav = RampWav();
    serverA.SetFile("/db/song.wav", Compressed(wav));
    ClipResult result;
    bool cachedAtCallback = false;
    storage.GetAudioFile(Priority::Audio, "music", "song.wav", true, [&](Clip clip) {
        ++result.calls;
        result.clip = std::move(clip);
        // Compared inside the callback, because a check after the wait would also pass if the file
        // were written late.
        cachedAtCallback = engine::Files::ReadAllBytes(CachePath("music", "song.wav")) ==
                           std::vector<std::uint8_t>(wav.begin(), wav.end());
    });
    ASSERT_TRUE(RunUntil([&] { return result.calls == 1; }));
    ExpectRamp(result.clip);
    EXPECT_TRUE(cachedAtCallback); // cached unpacked
    EXPECT_EQ(storage.CurrentDownloadFiles(), 0);

    // The flag is still true although the cached copy is plain WAV, so a cache read must not try
    // to unpack it. The hit count staying at 1 shows that the cache served this request.
    const ClipResult again = Request("music", "song.wav", true);
    ExpectRamp(again.clip);
    EXPECT_EQ(serverA.Hits("/db/song.wav"), 1);
}

TEST_F(StorageManagerAudioTest, DataThatIsNotASoundOfTheConfiguredTypeGivesNull) {
    struct Case {
        const char* name;
        std::string body;
        std::string audioType;
    };
    const std::vector<Case> cases = {
        {"text.wav", "these bytes are not audio", "WAV"},
        {"wav-as-ogg.ogg", RampWav(), "OGGVORBIS"},
    };
    for (const Case& item : cases) {
        config.AudioType = item.audioType;
        serverA.SetFile(std::string("/db/") + item.name, item.body);
        engine::testing::LogCapture log;
        const ClipResult result = Request("music", item.name);
        EXPECT_EQ(result.calls, 1) << item.name;
        EXPECT_FALSE(result.clip) << item.name;
        // The message names the cache path although the data came from the server: a download that
        // cannot be decoded is reported by its local copy.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "Bad local audio file: " + CacheLocation("music", item.name)))
            << item.name;
        EXPECT_EQ(storage.CurrentDownloadFiles(), 0);
    }
}

TEST_F(StorageManagerAudioTest, CacheCopyThatIsNotAudioIsDownloadedAndReplaced) {
    WriteFile(CachePath("music", "song.wav"), "not a sound");
    serverA.SetFile("/db/song.wav", RampWav());
    const ClipResult result = Request("music", "song.wav");
    EXPECT_EQ(result.calls, 1);
    ExpectRamp(result.clip);
    EXPECT_EQ(serverA.Hits("/db/song.wav"), 1);
    // A missing file counts as size 0 here and fails the comparison instead of dereferencing an
    // empty optional.
    EXPECT_EQ(engine::Files::ReadAllBytes(CachePath("music", "song.wav"))
                  .value_or(std::vector<std::uint8_t>{})
                  .size(),
              RampWav().size());
}

TEST_F(StorageManagerAudioTest, AFailedCacheWriteDoesNotLoseTheDownloadedClip) {
    // No folder can be created where a plain file already stands, so the cache write fails while
    // the download succeeds.
    WriteFile(root / "persistent" / "blocked", "a file where the cache folder should be");
    serverA.SetFile("/db/song.wav", RampWav());
    const ClipResult result = Request("blocked", "song.wav");
    EXPECT_EQ(result.calls, 1);
    ExpectRamp(result.clip);
}

TEST_F(StorageManagerAudioTest, OfflineOrRefusedGivesNullWithoutARequest) {
    for (const char* name : {"../escape.wav", ""}) {
        ClipResult refused;
        storage.GetAudioFile(Priority::Audio, "music", name, false, refused.Callback());
        // No frame has run since the call, so a refused name must be answered before GetAudioFile
        // returns. This part also comes before going offline, so the refusal cannot be due to the
        // network.
        EXPECT_EQ(refused.calls, 1) << name;
        EXPECT_FALSE(refused.clip) << name;
    }
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    serverA.SetFile("/db/song.wav", RampWav());
    const ClipResult result = Request("music", "song.wav");
    EXPECT_EQ(result.calls, 1);
    EXPECT_FALSE(result.clip);
    EXPECT_EQ(storage.CurrentDownloadFiles(), 0);
    EXPECT_EQ(serverA.TotalHits(), 0);
}

TEST_F(StorageManagerAudioTest, TheTimeoutComesFromThePrioritysEntry) {
    config.Timeouts[Priority::Audio] = 1;
    // The answer is held back for 2500 ms against a timeout of 1 s. The bound of 2300 ms below
    // lies under that delay, so waiting for the answer would fail the test, while the timeout plus
    // the 30 ms spent in Request fits easily.
    serverA.Set("/db/slow.wav", {200, RampWav(), "application/octet-stream", 2500});
    const auto start = std::chrono::steady_clock::now();
    const ClipResult result = Request("music", "slow.wav");
    EXPECT_EQ(result.calls, 1);
    EXPECT_FALSE(result.clip);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2300));
}

TEST_F(StorageManagerAudioTest, LocalReadRunsTheFailureActionInsteadOfTheCallback) {
    WriteFile(root / "local" / "noise.wav", "not a sound");
    WriteFile(root / "local" / "ramp.wav", RampWav());
    const std::string folder = "file://" + (root / "local").string() + "/";

    ClipResult good;
    storage.GetLocalAudioFile(folder, "ramp.wav", good.Callback(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return good.calls == 1; }));
    ExpectRamp(good.clip);

    engine::testing::LogCapture log;
    ClipResult bad;
    int badCalls = 0;
    storage.GetLocalAudioFile(folder, "noise.wav", bad.Callback(), [&] { ++badCalls; });
    ASSERT_TRUE(RunUntil([&] { return badCalls == 1; }));
    // The failure action takes the place of the callback, so the caller hears of the bad file once
    // and not twice.
    EXPECT_EQ(bad.calls, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bad local audio file: " + folder + "noise.wav"));

    log.Clear();
    // Without a failure action the callback has to report the failure itself, with a null clip.
    ClipResult missing;
    storage.GetLocalAudioFile(folder, "missing.wav", missing.Callback(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return missing.calls == 1; }));
    EXPECT_FALSE(missing.clip);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u); // a read error logs nothing
}

TEST_F(StorageManagerAudioTest, EndingTheRunnerMidReadStillEndsTheRequestOnce) {
    WriteFile(CachePath("music", "song.wav"), RampWav());
    ClipResult local, request;
    storage.GetLocalAudioFile("", CachePath("music", "song.wav").string(), local.Callback(), nullptr);
    storage.GetAudioFile(Priority::Audio, "music", "song.wav", false, request.Callback());
    engine::Object::DestroyImmediate(runner->GetGameObject());
    // Checked without running a frame: both requests must be ended with null while the runner is
    // being destroyed, or their callers would wait for ever.
    EXPECT_EQ(local.calls, 1);
    EXPECT_FALSE(local.clip);
    EXPECT_EQ(request.calls, 1);
    EXPECT_FALSE(request.clip);
    // Gives reads that were under way time to finish, which must not lead to a second callback.
    RunUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(local.calls, 1);
    EXPECT_EQ(request.calls, 1);
}

} // namespace
