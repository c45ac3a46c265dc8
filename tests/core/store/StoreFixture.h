/*
 * Sets up what a store test needs, namely temporary folders, a test engine, a container and the
 * shared store, and takes it down again. The constructor clears shared state and points the
 * application paths at the new folders before it constructs the store. The destructor resets that
 * state once more, because the store, preferences and debug flag outlive a single test. The
 * waiting helpers build on RunUntil, which runs engine frames until a condition holds or the time
 * is up.
 */
#pragma once

#include "core/config/GameConfig.h"
#include "core/config/GameConfigLoader.h"
#include "core/debug/DebugModeManager.h"
#include "core/store/ModelFiles.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/AppLifecycleManager.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineHarness.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace storetest {

namespace fs = std::filesystem;

// Log lines from every thread (file reads log on workers).
class ThreadSafeLog {
public:
    ThreadSafeLog() {
        // SetSink hands back the sink it replaces, which the destructor puts back. Objects whose
        // lifetimes overlap must therefore end in reverse order of creation.
        _previous = engine::Log::SetSink([this](engine::LogLevel, std::string_view message) {
            std::lock_guard lock(_mutex);
            // Copies the text, since a view need not stay valid after the call.
            _lines.emplace_back(message);
        });
    }
    ~ThreadSafeLog() { engine::Log::SetSink(_previous); }
    // The sink holds this object's address and the destructor restores the earlier sink, so a copy
    // would restore it a second time.
    ThreadSafeLog(const ThreadSafeLog&) = delete;
    ThreadSafeLog& operator=(const ThreadSafeLog&) = delete;

    // Matches any part of a line. An empty text matches as soon as one line has been logged.
    bool Contains(std::string_view text) const {
        std::lock_guard lock(_mutex);
        for (const std::string& line : _lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _lines.clear();
    }

private:
    // Mutable so that the const Contains can lock it.
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    engine::Log::Sink _previous;
};

// A store over fresh folders: persistent, packaged and a "previous" data folder, the shipped
// configuration asset (saves in "saves") and a signal bus. Debug mode is on so the store's log lines
// can be checked.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, which
        // afterwards holds the path of a new folder of its own.
        std::string pattern = (fs::temp_directory_path() / "store-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        root = pattern;
        persistent = root / "persistent";
        packaged = root / "packaged";
        previous = root / "previous";
        // Only the packaged folder gets its data folder here. The write helpers create the others
        // when a test needs them, so a test can also start with none.
        for (const fs::path& folder : {persistent, packaged / "data", previous}) {
            fs::create_directories(folder);
        }
        engine::Application::SetPersistentDataPath(persistent.string());
        engine::Application::SetStreamingAssetsPath(packaged.string());
        engine::PlayerPrefs::ResetToDefaults();
        engine::ApplicationPause::ResetToDefaults();
        AppLifecycleManager::ResetForTests();
        DebugModeManager::SetDebug(true);
        store.ResetForTests();
        gameConfig = GameConfigLoader::LoadFromFolder(fs::path(GAME_SOURCE_DIR) / "resources");
        // The container gets a plain pointer; the fixture keeps ownership of the configuration.
        container.Bind<GameConfig>().FromInstance(gameConfig.get());
        container.BindSignalBus();
        store.Construct(container);
    }

    ~StoreTest() override {
        // Done first, while the container and the configuration are still alive, as members are
        // destroyed only after this body.
        store.ResetForTests();
        engine::ApplicationPause::ResetToDefaults();
        AppLifecycleManager::ResetForTests();
        DebugModeManager::SetDebug(false);
        engine::PlayerPrefs::ResetToDefaults();
        std::error_code error;
        // The error_code overload reports a failure instead of throwing; an exception leaving a
        // destructor would end the whole test program.
        fs::remove_all(root, error);
    }

    fs::path DataFile(std::string_view name) const { return persistent / "data" / name; }
    fs::path SavesFile(std::string_view name) const { return persistent / "saves" / name; }

    // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
    // function returning void.
    static void WriteRaw(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(engine::Files::WriteAllBytes(path, bytes)) << path;
    }
    template <class T>
    static void WriteModel(const fs::path& path, const T& model) {
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(RuntimeGameConfig::WriteFile(path.string(), model)) << path;
    }
    template <class T>
    static std::unique_ptr<T> ReadModel(const fs::path& path) {
        return ModelFiles::ReadModel<T>(path.string());
    }

    // Frames run back to back here, far faster than real ones, while file work takes real time on the
    // workers; so waits are bounded by the wall clock, not by a frame count.
    bool RunUntil(const std::function<bool()>& predicate, double seconds = 10.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is checked before the first frame, so one that already holds runs no
        // frame.
        while (!predicate()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            harness.RunFrames(1);
            // Gives the workers real time between frames.
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return true;
    }
    void RunFor(double seconds) {
        // The condition never holds, so this always uses up the full time, and the false result
        // means nothing.
        RunUntil([] { return false; }, seconds);
    }

    // Runs frames until the task's callback has run; the model it received (null included).
    template <class T>
    std::unique_ptr<T> Load(std::string fileName, bool ignoreSaved = false, std::string path = "data") {
        bool done = false;
        std::unique_ptr<T> result;
        GlobalCoroutineManager::Instance()->StartTask(RuntimeGameConfig::LoadAsync<T>(
            std::move(fileName),
            [&](std::unique_ptr<T> model) {
                EXPECT_FALSE(done) << "called back twice";
                done = true;
                result = std::move(model);
            },
            ignoreSaved, std::move(path)));
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return result;
    }

    // The start-up load, up to its callback.
    bool RunStartupLoad() {
        // Cleared before Initialize; a true left over from an earlier load would end the wait at
        // once.
        RuntimeGameConfig::IsInitialized = false;
        store.Initialize(true);
        return RunUntil([] { return RuntimeGameConfig::IsInitialized; });
    }

    // Members are destroyed in reverse order, so the container goes before the configuration it
    // points to, and the harness goes last.
    engine::testing::EngineHarness harness;
    fs::path root;
    fs::path persistent;
    fs::path packaged;
    fs::path previous;
    std::unique_ptr<GameConfig> gameConfig;
    engine::Container container;
    RuntimeGameConfig& store = RuntimeGameConfig::Instance();
};

} // namespace storetest
