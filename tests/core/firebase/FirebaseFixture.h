/*
 * Builds the context tree that start-up tests run in: one root context with the collaborators that
 * last a whole test, and below it a child context that StartRun replaces for each run of the start
 * scene. The managers are process-wide instances bound into each child, so what they remember
 * carries over from run to run, and ResetAll clears it before and after a test. Signals fired in a
 * child are recorded through subscriptions on the root's bus, and tests read them from the vectors
 * and the counter.
 */
#pragma once

#include "core/config/GameConfig.h"
#include "core/config/GameConfigLoader.h"
#include "core/debug/DebugModeManager.h"
#include "core/firebase/FirebaseManager.h"
#include "core/firebase/FirebaseSignals.h"
#include "core/firebase/RemoteConfigManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WorkerPool.h"
#include "engine/services/AppAnalyticsService.h"
#include "engine/services/AppPlatformService.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/ServiceJournal.h"
#include "engine/testing/EngineHarness.h"
#include "tests/engine/platform/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The run-wide collaborators in a root context, and one child context per run of the start-up that
// binds the two managers the way FirebaseInstaller does. Signals the managers fire are recorded.
class FirebaseTest : public ::testing::Test {
protected:
    FirebaseTest() {
        engine::Application::SetPersistentDataPath((_folder.path() / "persistent").string());
        engine::Application::SetResourcesPath(GAME_SOURCE_DIR "/resources");
        engine::ServiceJournal::SetFileOutputEnabled(false);
        ResetAll();
        // The store stands for one whose start-up load has finished, unless a test says otherwise.
        RuntimeGameConfig::IsInitialized = true;
        gameConfig = GameConfigLoader::LoadFromFolder(GAME_SOURCE_DIR "/resources");
    }
    ~FirebaseTest() override {
        // Children refer to the root as their parent, so they go first. The worker pool then has
        // to be idle before ResetAll, or a task still running could write into state that was just
        // cleared.
        children.clear();
        root.reset();
        engine::WorkerPool::Shared().WaitIdle();
        ResetAll();
        engine::ServiceJournal::SetFileOutputEnabled(_journalFiles);
    }

    static void ResetAll() {
        RemoteConfigManager::Instance().ResetForTests();
        FirebaseManager::Instance().ResetForTests();
        RuntimeGameConfig::Instance().ResetForTests();
        engine::RemoteConfigService::Shared().Reset();
        engine::AppPlatformService::Shared().Reset();
        engine::AppAnalyticsService::Shared().Reset();
        engine::PlayerPrefs::ResetToDefaults();
        DebugModeManager::SetDebug(false);
    }

    // The start-up context of one run of the start scene.
    void StartRun() {
        // The root and its subscriptions are made once per test, on the first run. They are in
        // place before the child starts, so signals fired inside child->Start() are recorded, and
        // the vectors keep growing over later runs.
        if (!root) {
            root = std::make_unique<engine::Context>("Root");
            root->AddInstaller([this](engine::Container& c) {
                c.BindSignalBus();
                c.Bind<GameConfig>().FromInstance(gameConfig).NonLazy();
                c.Bind<RuntimeGameConfig>().FromInstance(&RuntimeGameConfig::Instance());
                c.Bind<GlobalCoroutineManager>().FromInstance(GlobalCoroutineManager::Instance());
                c.DeclareSignal<DynamicLinkReceviedSignal>();
            });
            root->Start();
            bus = root->container().Resolve<engine::SignalBus>();
            _tokens.push_back(bus->Subscribe<FirebaseInitializeSignal>(
                [this](const FirebaseInitializeSignal& s) { initializeSignals.push_back(s.IsComplete); }));
            _tokens.push_back(bus->Subscribe<FetchComplite>(
                [this](const FetchComplite& s) { fetchSignals.push_back(s.Fetch); }));
            _tokens.push_back(bus->Subscribe<DynamicLinkReceviedSignal>([this] { ++deepLinkSignals; }));
        }
        children.clear(); // the previous start-up context ends with its scene
        auto child = std::make_unique<engine::Context>("Startup", root.get());
        child->AddInstaller([](engine::Container& c) {
            c.BindSignalBus();
            // Existing instances are bound, so ending a child context does not end the managers,
            // and a second run meets their stored outcome. NonLazy has the container set them up
            // during Start instead of at a first resolve.
            c.Bind<RemoteConfigManager>().FromInstance(&RemoteConfigManager::Instance()).AsSingle().NonLazy();
            c.Bind<FirebaseManager>().FromInstance(&FirebaseManager::Instance()).AsSingle().NonLazy();
            // This signal and the next are declared by the child though subscribed to on the
            // root's bus; the deep-link signal is declared by the root itself.
            c.DeclareSignal<FirebaseInitializeSignal>();
            c.DeclareSignal<FetchComplite>();
        });
        child->Start();
        children.push_back(std::move(child));
    }

    static size_t CountCalls(engine::ServiceJournal& journal, const std::string& call) {
        size_t count = 0;
        for (const nlohmann::json& record : journal.Records()) {
            // value() falls back to an empty string, so a record without a call name is passed
            // over instead of throwing.
            count += record.value("call", "") == call ? 1 : 0;
        }
        return count;
    }
    static engine::RemoteConfigService& remote() { return engine::RemoteConfigService::Shared(); }
    static engine::AppPlatformService& platform() { return engine::AppPlatformService::Shared(); }
    static engine::AppAnalyticsService& analytics() { return engine::AppAnalyticsService::Shared(); }
    static RuntimeGameConfig& store() { return RuntimeGameConfig::Instance(); }

    engine::testing::EngineHarness harness;
    engine::testsupport::TempDir _folder;
    // Read while the members are initialized, thus before the constructor body switches file
    // output off; the destructor puts this value back.
    const bool _journalFiles = engine::ServiceJournal::fileOutputEnabled();
    std::shared_ptr<GameConfig> gameConfig;
    std::unique_ptr<engine::Context> root;
    std::vector<std::unique_ptr<engine::Context>> children;
    engine::SignalBus* bus = nullptr;
    std::vector<bool> initializeSignals;
    std::vector<std::string> fetchSignals;
    int deepLinkSignals = 0;

private:
    std::vector<engine::SignalSubscription> _tokens;
};
