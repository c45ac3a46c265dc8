// Downloads through the content queue as the game runs it: StorageManager's queue over the HTTP client's
// transfer thread, callbacks and tasks on the main loop, cache writes on workers, the main loop paced at
// 60 frames a second. Beside it, in the same iteration, libcurl fetching the same files from the same
// loopback server and writing them to disk: one after another over one reused connection, and six at
// once over the multi interface. The queue's own time is the benchmark's time; the counters give curl's
// times, the queue's throughput as a share of sequential curl's, the frames it took and the main
// thread's time per frame while downloading against idle frames.
#include "core/config/GameConfig.h"
#include "core/content/DatabaseManager.h"
#include "core/content/StorageManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/WorkerPool.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "tests/core/content/ContentServer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <curl/curl.h>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// A group of equally sized files, told apart by prefix so that both groups can share one server
// folder.
struct FileSet {
    const char* prefix;
    int count;
    std::size_t size;
};

// The two sets stress different costs: 500 files of 4 KiB are about 2 MiB in total, so per-file
// overhead dominates, while 20 files of 2 MiB are 40 MiB, where moving and writing bytes
// dominates.
constexpr FileSet Small{"small", 500, 4 * 1024};
constexpr FileSet Large{"large", 20, 2 * 1024 * 1024};

std::string Name(const FileSet& set, int index) {
    return std::string(set.prefix) + std::to_string(index) + ".bin";
}

// One server for the whole run, holding both sets.
ContentServer& Server() {
    // Built on the first call and never deleted, so its address holds for the whole process and no
    // destructor runs at exit.
    static ContentServer* server = [] {
        // libcurl reads these variables for plain HTTP, so they are removed before any transfer;
        // otherwise a proxy on the machine could stand between the client and the loopback server.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
            ::unsetenv(name);
        }
        auto* made = new ContentServer();
        for (const FileSet& set : {Small, Large}) {
            for (int i = 0; i < set.count; ++i) {
                std::string bytes(set.size, '\0');
                for (std::size_t b = 0; b < bytes.size(); ++b) {
                    // A repeating pattern shifted by the file's index: file 0 starts 0, 31, 62 and
                    // file 1 starts 1, 32, 63.
                    bytes[b] = static_cast<char>((b * 31 + static_cast<std::size_t>(i)) & 0xFF);
                }
                made->SetFile("/db/" + Name(set, i), std::move(bytes));
            }
        }
        return made;
    }();
    return *server;
}

// The process id keeps concurrent runs apart and the counter keeps folders within a run apart.
// Removing the path first clears what an earlier process with the same id may have left. The
// caller deletes the folder when finished.
std::filesystem::path FreshFolder(const char* what) {
    static int counter = 0;
    auto folder = std::filesystem::temp_directory_path() /
                  ("downloads-bench-" + std::to_string(::getpid()) + "-" + what + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// CPU time of the calling thread only, so work on the transfer thread or the workers does not show
// up, nor does sleep. For example, 2 s and 500,000,000 ns give 2500 ms.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// The game's loop: a frame every 1/60 s, whatever the frame took. Returns the main thread's time per frame.
struct FrameTimes {
    // Totals for one paced run: busyMs is the sum over all frames, so the mean is busyMs / frames,
    // and a reader must guard against zero frames.
    int frames = 0;
    double busyMs = 0;
    double maxMs = 0;
};

// Tests `done` before each frame, so a condition that already holds runs none, and maxFrames ends
// the loop if it never holds.
template <class Done>
FrameTimes RunPaced(engine::testing::EngineHarness& harness, const Done& done, int maxFrames) {
    FrameTimes times;
    auto next = Clock::now();
    while (!done() && times.frames < maxFrames) {
        // The main thread's own CPU time: on a loaded machine its wall time also counts preemption.
        const double start = ThreadCpuMs();
        harness.RunFrames(1);
        const double ms = ThreadCpuMs() - start;
        times.busyMs += ms;
        times.maxMs = std::max(times.maxMs, ms);
        ++times.frames;
        // The deadline advances from the previous deadline, not from now, so lateness is made up.
        // If the first frame takes 40 ms, the deadlines at 16.7 and 33.3 ms have passed and the
        // next two frames start at once; sleeping resumes towards 50 ms.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return times;
}

// libcurl expects the number of bytes taken and fails the transfer on any other number. fwrite
// returns whole items, hence the multiplication, and a short disk write ends up as a failed
// download.
std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

// One after another over one reused connection, each written to its file.
double CurlSequentialMs(const FileSet& set, int& failures) {
    const std::filesystem::path root = FreshFolder("curl");
    // This one handle serves every file, which is what lets libcurl keep the connection open
    // between requests.
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    const auto start = Clock::now();
    for (int i = 0; i < set.count; ++i) {
        const std::string name = Name(set, i);
        const std::string url = Server().Base() + "/db/" + name;
        std::FILE* file = std::fopen((root / name).c_str(), "wb");
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        long status = 0;
        // A completed transfer is not enough: libcurl reports CURLE_OK for an error page too, so
        // the status must also be 200.
        if (curl_easy_perform(curl) != CURLE_OK ||
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200) {
            ++failures;
        }
        // Closing inside the timed loop counts the flush of buffered bytes to the file, as part of
        // the download.
        std::fclose(file);
    }
    const double ms = Ms(Clock::now() - start);
    curl_easy_cleanup(curl);
    std::filesystem::remove_all(root);
    return ms;
}

// Six at once over the multi interface, connections reused, each written to its file.
double CurlSixAtOnceMs(const FileSet& set, int& failures) {
    const std::filesystem::path root = FreshFolder("curl6");
    CURLM* multi = curl_multi_init();
    struct Slot {
        CURL* easy = nullptr;
        std::FILE* file = nullptr;
    };
    // Sized once and never grown, because each handle carries a pointer to its slot and a
    // reallocation would leave those pointers dangling.
    std::vector<Slot> slots(6);
    for (Slot& slot : slots) {
        slot.easy = curl_easy_init();
        curl_easy_setopt(slot.easy, CURLOPT_WRITEFUNCTION, WriteToFile);
        curl_easy_setopt(slot.easy, CURLOPT_NOPROXY, "*");
    }
    std::vector<std::string> urls;
    for (int i = 0; i < set.count; ++i) {
        urls.push_back(Server().Base() + "/db/" + Name(set, i));
    }
    const auto start = Clock::now();
    int next = 0;
    int running = 0;
    // Starts file number `next` on an idle slot and advances `next`. Callers check that a file is
    // left, and the slot's previous handle must already be out of the multi and its file closed.
    const auto launch = [&](Slot& slot) {
        const std::string name = Name(set, next);
        slot.file = std::fopen((root / name).c_str(), "wb");
        curl_easy_setopt(slot.easy, CURLOPT_URL, urls[static_cast<std::size_t>(next)].c_str());
        curl_easy_setopt(slot.easy, CURLOPT_WRITEDATA, slot.file);
        curl_easy_setopt(slot.easy, CURLOPT_PRIVATE, &slot);
        curl_multi_add_handle(multi, slot.easy);
        ++next;
    };
    for (Slot& slot : slots) {
        if (next < set.count) {
            launch(slot);
        }
    }
    do {
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Slot* slot = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &slot);
            // The result is read before the handle is removed, since libcurl does not keep the
            // message valid past that removal.
            failures += message->data.result == CURLE_OK ? 0 : 1;
            // A handle has to leave the multi before it can be added again; the connection stays
            // in the multi's cache for the next file.
            curl_multi_remove_handle(multi, slot->easy);
            std::fclose(slot->file);
            if (next < set.count) {
                launch(*slot);
                // `running` was counted before this launch. If the last active transfers had all
                // just finished it would be 0, and the loop would end with the new file unfetched.
                ++running;
            }
        }
        if (running > 0) {
            // Sleeps until a socket is ready or 100 ms have passed, instead of spinning on
            // curl_multi_perform.
            curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
    } while (running > 0);
    const double ms = Ms(Clock::now() - start);
    for (Slot& slot : slots) {
        curl_easy_cleanup(slot.easy);
    }
    curl_multi_cleanup(multi);
    std::filesystem::remove_all(root);
    return ms;
}

// Sets up a fresh queue, measures idle frames, then in each iteration times the queue and
// afterwards both curl variants on the same set. Locals are destroyed in reverse order, so the
// config and the harness outlive the storage and database objects that were given pointers or run
// on its frames.
void QueueDownloads(benchmark::State& state, const FileSet& set) {
    ContentServer& server = Server();
    engine::testing::EngineHarness harness;
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    GameConfig config;
    // Both API paths name the folder the server's files were stored under, so either choice
    // reaches them.
    config.ServerDefaultApi = "/db/";
    config.ServerTestApi = "/db/";
    config.DefaultServer = server.Base();
    RuntimeGameConfig::Instance().ResetForTests();
    auto* runner = engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
    DatabaseManager database;
    database.Use(&RuntimeGameConfig::Instance(), &config, GlobalCoroutineManager::Instance());
    StorageManager storage;
    storage.Use(&config, runner, &RuntimeGameConfig::Instance(), &database);

    // The main thread's time per frame with nothing to download, for comparison.
    const FrameTimes idle = RunPaced(
        harness, [] { return false; }, 60);

    std::size_t bytes = 0;
    int failures = 0;
    double queueMs = 0;
    double curlMs = 0;
    double curlSixMs = 0;
    double deliveredMs = 0;
    FrameTimes busy;
    for (auto _ : state) {
        // A new data folder per iteration keeps files cached by one round from being found in the
        // next.
        const std::filesystem::path root = FreshFolder("queue");
        engine::Application::SetPersistentDataPath(root.string());
        engine::Application::SetStreamingAssetsPath((root / "packaged").string());

        int done = 0;
        const auto start = Clock::now();
        for (int i = 0; i < set.count; ++i) {
            storage.GetFile(GameEnums::FileDownloadPriority::Cache, "files", Name(set, i), false,
                            [&](StorageManager::Bytes received) {
                                // Counted on failure as well, so a failed file cannot hold the
                                // loop until its frame limit. The plain counters rely on the
                                // callbacks running on this thread.
                                ++done;
                                if (received) {
                                    bytes += received->size();
                                } else {
                                    ++failures;
                                }
                            });
        }
        // The limit is 7,200 frames, two minutes at 60 frames a second.
        const FrameTimes times = RunPaced(
            harness, [&] { return done >= set.count; }, 60 * 120);
        // Read after the last frame's sleep, so it includes the wait for that frame's deadline, up
        // to about 16.7 ms.
        deliveredMs += Ms(Clock::now() - start);
        // This also has to precede remove_all below, or workers could still be writing into the
        // folder being deleted.
        engine::WorkerPool::Shared().WaitIdle(); // the cache copies are part of the work
        const double ms = Ms(Clock::now() - start);
        // Manual time is given in seconds and covers the queue alone; the curl runs below share
        // the iteration without adding to it.
        state.SetIterationTime(ms / 1000.0);
        queueMs += ms;
        busy.frames += times.frames;
        busy.busyMs += times.busyMs;
        busy.maxMs = std::max(busy.maxMs, times.maxMs);
        std::filesystem::remove_all(root);

        curlMs += CurlSequentialMs(set, failures);
        curlSixMs += CurlSixAtOnceMs(set, failures);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["queue_ms"] = queueMs / iterations;
    state.counters["delivered_ms"] = deliveredMs / iterations;
    state.counters["curl_seq_ms"] = curlMs / iterations;
    state.counters["curl_six_ms"] = curlSixMs / iterations;
    // Equal bytes make the time ratio a throughput ratio: curl at 400 ms against the queue at 500
    // ms gives 80, and above 100 the queue is faster.
    state.counters["vs_curl_seq_pct"] = 100.0 * curlMs / queueMs;
    state.counters["frames"] = busy.frames / iterations;
    state.counters["frame_cpu_ms"] = busy.frames > 0 ? busy.busyMs / busy.frames : 0.0;
    state.counters["frame_cpu_ms_max"] = busy.maxMs;
    state.counters["idle_frame_cpu_ms"] = idle.frames > 0 ? idle.busyMs / idle.frames : 0.0;
    // A total over all iterations and all three download methods, so a nonzero value does not by
    // itself point at the queue.
    state.counters["failures"] = failures;
    // The runtime config is a singleton that outlives this function, so it is reset here as well
    // as at the start.
    RuntimeGameConfig::Instance().ResetForTests();
    engine::Application::SetInternetReachability(std::nullopt);
}

void BM_Queue_500x4KB_60fps(benchmark::State& state) {
    QueueDownloads(state, Small);
}
void BM_Queue_20x2MB_60fps(benchmark::State& state) {
    QueueDownloads(state, Large);
}

// UseManualTime is required for SetIterationTime to count, and the fixed five iterations bound the
// run, since each one also performs both untimed curl passes.
BENCHMARK(BM_Queue_500x4KB_60fps)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_Queue_20x2MB_60fps)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace
