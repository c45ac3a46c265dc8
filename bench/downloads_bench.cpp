// Downloads through the content queue (StorageManager: queue, HTTP over the multi interface polled once a
// frame, cache write on a worker) against libcurl's easy API fetching the same files one after another
// over one reused connection and writing them to disk. Frames are stepped back to back, not paced.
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

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <curl/curl.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct FileSet {
    const char* prefix;
    int count;
    std::size_t size;
};

constexpr FileSet Small{"small", 500, 4 * 1024};
constexpr FileSet Large{"large", 20, 2 * 1024 * 1024};

std::string Name(const FileSet& set, int index) {
    return std::string(set.prefix) + std::to_string(index) + ".bin";
}

// One server for the whole run, holding both sets.
ContentServer& Server() {
    static ContentServer* server = [] {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
            ::unsetenv(name);
        }
        auto* made = new ContentServer();
        for (const FileSet& set : {Small, Large}) {
            for (int i = 0; i < set.count; ++i) {
                std::string bytes(set.size, '\0');
                for (std::size_t b = 0; b < bytes.size(); ++b) {
                    bytes[b] = static_cast<char>((b * 31 + static_cast<std::size_t>(i)) & 0xFF);
                }
                made->SetFile("/db/" + Name(set, i), std::move(bytes));
            }
        }
        return made;
    }();
    return *server;
}

std::filesystem::path FreshFolder(const char* what) {
    static int counter = 0;
    auto folder = std::filesystem::temp_directory_path() /
                  ("downloads-bench-" + std::to_string(::getpid()) + "-" + what + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void QueueDownloads(benchmark::State& state, const FileSet& set) {
    ContentServer& server = Server();
    engine::testing::EngineHarness harness;
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    GameConfig config;
    config.ServerDefaultApi = "/db/";
    config.ServerTestApi = "/db/";
    config.DefaultServer = server.Base();
    RuntimeGameConfig::Instance().ResetForTests();
    auto* runner = engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
    DatabaseManager database;
    database.Use(&RuntimeGameConfig::Instance(), &config, GlobalCoroutineManager::Instance());
    StorageManager storage;
    storage.Use(&config, runner, &RuntimeGameConfig::Instance(), &database);

    std::size_t bytes = 0;
    int failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path root = FreshFolder("queue");
        engine::Application::SetPersistentDataPath(root.string());
        engine::Application::SetStreamingAssetsPath((root / "packaged").string());
        state.ResumeTiming();

        int done = 0;
        for (int i = 0; i < set.count; ++i) {
            storage.GetFile(GameEnums::FileDownloadPriority::Cache, "files", Name(set, i), false,
                            [&](StorageManager::Bytes received) {
                                ++done;
                                if (received) {
                                    bytes += received->size();
                                } else {
                                    ++failures;
                                }
                            });
        }
        while (done < set.count) {
            harness.RunFrames(1);
        }
        engine::WorkerPool::Shared().WaitIdle(); // the cache copies are part of the work

        state.PauseTiming();
        std::filesystem::remove_all(root);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["files_per_s"] =
        benchmark::Counter(static_cast<double>(set.count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["failures"] = failures;
    RuntimeGameConfig::Instance().ResetForTests();
    engine::Application::SetInternetReachability(std::nullopt);
}

std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

void CurlDownloads(benchmark::State& state, const FileSet& set) {
    ContentServer& server = Server();
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    std::size_t bytes = 0;
    int failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path root = FreshFolder("curl");
        state.ResumeTiming();
        for (int i = 0; i < set.count; ++i) {
            const std::string name = Name(set, i);
            const std::string url = server.Base() + "/db/" + name;
            const std::filesystem::path target = root / name;
            std::FILE* file = std::fopen(target.c_str(), "wb");
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
            long status = 0;
            if (curl_easy_perform(curl) == CURLE_OK &&
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200) {
                curl_off_t length = 0;
                curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &length);
                bytes += static_cast<std::size_t>(length);
            } else {
                ++failures;
            }
            std::fclose(file);
        }
        state.PauseTiming();
        std::filesystem::remove_all(root);
        state.ResumeTiming();
    }
    curl_easy_cleanup(curl);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["files_per_s"] =
        benchmark::Counter(static_cast<double>(set.count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["failures"] = failures;
}

void BM_Queue_500x4KB(benchmark::State& state) {
    QueueDownloads(state, Small);
}
void BM_Curl_500x4KB(benchmark::State& state) {
    CurlDownloads(state, Small);
}
void BM_Queue_20x2MB(benchmark::State& state) {
    QueueDownloads(state, Large);
}
void BM_Curl_20x2MB(benchmark::State& state) {
    CurlDownloads(state, Large);
}

BENCHMARK(BM_Queue_500x4KB)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Curl_500x4KB)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Queue_20x2MB)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Curl_20x2MB)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
