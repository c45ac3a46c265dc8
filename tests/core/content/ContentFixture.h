/*
 * Builds an isolated content environment for each test: temporary folders, two local servers, a
 * configuration and the managers connected to each other. The constructor sets the process-wide
 * state first, then fills the configuration, then hands pointers to these members to the managers.
 * Tests start asynchronous work and call RunUntil, which steps engine frames until a condition
 * holds. The destructor resets the shared state so that it does not leak into the next test.
 */
#pragma once

#include "core/config/GameConfig.h"
#include "core/content/DatabaseManager.h"
#include "core/content/StorageManager.h"
#include "core/debug/DebugModeManager.h"
#include "core/store/ModelFiles.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "tests/core/content/ContentServer.h"
#include "tests/engine/platform/http/HttpTestSupport.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <thread>

// A fresh persistent and packaged folder, a configuration pointing at loopback servers, the store, the
// table client and the file store wired as the installers would.
class ContentFixture : public ::testing::Test {
protected:
    ContentFixture() {
        engine::testsupport::ClearProxyEnvironment();
        std::random_device random;
        // The random suffix keeps test processes that run at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("content-test-" + std::to_string(random()));
        std::filesystem::create_directories(root / "persistent");
        std::filesystem::create_directories(root / "packaged");
        engine::Application::SetPersistentDataPath((root / "persistent").string());
        engine::Application::SetStreamingAssetsPath((root / "packaged").string());
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        DebugModeManager::SetDebug(false);
        // The store is a singleton, so tables from an earlier test in the same process would still
        // be there.
        store().ResetForTests();

        // The path part between a server's base address and a file name: the versions table is
        // requested as Base() + "/db/" + "versions.json".
        config.ServerDefaultApi = "/db/";
        config.ServerTestApi = "/db/";
        config.DefaultServer = serverA.Base();
        config.DownloadQueueCount = 5;
        using C = GameEnums::GameConfigs;
        // The first entry names std::pair so that the element type of the list can be deduced; the
        // plain braces after it convert to that type.
        for (auto [key, path] : {std::pair{C::db_versions, "versions.json"},
                                 {C::db_servers, "servers.json"},
                                 {C::db_categories, "categories.json"},
                                 {C::db_collections, "collections.json"},
                                 {C::db_images, "images.json"},
                                 {C::db_localization, "localization.json"},
                                 {C::db_musics, "musics.json"},
                                 {C::db_our_games, "our_games.json"},
                                 {C::db_events, "events.json"},
                                 {C::db_banners, "top_banners.json"}}) {
            config.GameConfigs[key] = path;
        }

        runner = engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
        database.Use(&store(), &config, GlobalCoroutineManager::Instance());
        storage.Use(&config, runner, &store(), &database);
        // A static member, so it keeps the value the last test left unless it is set here.
        DatabaseManager::Status = GameEnums::DatabaseStatus::Connectivity;
    }

    ~ContentFixture() override {
        engine::Application::SetInternetReachability(std::nullopt);
        DebugModeManager::SetDebug(false);
        store().ResetForTests();
        engine::MainThreadDispatcher::Clear();
        std::error_code error;
        // The error_code overload reports a failed removal without throwing, which matters because
        // an exception leaving a destructor ends the process.
        std::filesystem::remove_all(root, error);
    }

    static RuntimeGameConfig& store() { return RuntimeGameConfig::Instance(); }

    // Steps frames (with a little wall time for the server threads) until done() or the time is up.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            // Checked before a frame is stepped, so a condition that already holds costs no frame.
            if (done()) {
                return true;
            }
            harness.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // A last look, for a condition that became true during the final frame or sleep.
        return done();
    }

    // Puts a server list straight into the store, without downloading servers.json.
    void SetServers(std::vector<std::string> servers) {
        auto model = std::make_unique<ServersModel>();
        model->Servers = std::move(servers);
        store().SetServers(std::move(model));
    }

    std::filesystem::path CachePath(const std::string& folder, const std::string& file) const {
        return root / "persistent" / folder / file;
    }

    // Members are destroyed in reverse order: the storage and database go before the config and
    // servers they use, and the harness goes last.
    engine::testing::EngineHarness harness;
    std::filesystem::path root;
    ContentServer serverA;
    ContentServer serverB;
    GameConfig config;
    CoroutineManager* runner = nullptr;
    DatabaseManager database;
    StorageManager storage;
};
