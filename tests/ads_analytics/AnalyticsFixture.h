#pragma once

#include "ads_analytics/AdjustAnalytics.h"
#include "ads_analytics/AdsManager.h"
#include "ads_analytics/AnalyticsInstaller.h"
#include "ads_analytics/AnalyticsManager.h"
#include "ads_analytics/ApplovinWrapper.h"
#include "ads_analytics/QuorbitGdprController.h"
#include "core/config/GameConfig.h"
#include "core/debug/DebugModeManager.h"
#include "core/firebase/FirebaseManager.h"
#include "core/firebase/FirebaseSignals.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/di/Context.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/PlatformReset.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/services/AppAnalyticsService.h"
#include "engine/services/AttributionService.h"
#include "engine/services/PushMessagingService.h"
#include "engine/services/ServiceJournal.h"
#include "engine/services/ServicesReset.h"
#include "engine/services/SocialSdkService.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// One sent event as a service recorded it: the name and the parameters in order (null: sent without).
struct SentEvent {
    std::string name;
    nlohmann::json parameters;
};

// The hub with its collaborators in a context of its own, over a fresh data folder, fresh preferences
// and stand-in services that answer at once (through the main-thread queue, which the tests drain).
class AnalyticsTest : public ::testing::Test {
public:
    static constexpr const char* UserId = "user-0042-abcdef";

protected:
    AnalyticsTest() {
        static int counter = 0;
        _folder = std::filesystem::temp_directory_path() /
                  ("analytics-tests-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
        std::filesystem::create_directories(_folder, error);
        ResetAll();
        engine::Application::SetPersistentDataPath(_folder.string());
        engine::Application::SetResourcesPath(GAME_SOURCE_DIR "/resources");
        engine::ServiceJournal::SetFileOutputEnabled(false);
        engine::SocialSdkService::Shared().SetInitializeLatency(std::chrono::milliseconds(0));
        engine::PushMessagingService::Shared().SetRequestLatency(std::chrono::milliseconds(0));
        // A consent controller made by an earlier test stays for the process: make it answer "not needed".
        if (BaseGdprPlatform* consent = QuorbitGdprController::Instance()) {
            consent->IsGdprNeeded = false;
        }
        engine::PlayerPrefs::SetString("user_id", UserId);
        gameConfig = std::make_shared<GameConfig>();
        // The store stands for one whose start-up load has finished, unless a test says otherwise.
        RuntimeGameConfig::IsInitialized = true;
        // Past the first day's play-time report unless a test wants it.
        store().UserData().DayOneTime = 11;
    }

    ~AnalyticsTest() override {
        while (!children.empty()) {
            children.pop_back();
        }
        root.reset();
        ResetAll();
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
    }

    static void ResetAll() {
        AnalyticsManager::ResetForTests();
        AdsManager::ResetForTests();
        ApplovinWrapper::ResetForTests();
        AdjustAnalytics::ResetForTests();
        RuntimeGameConfig::Instance().ResetForTests();
        engine::ResetServicesState();
        engine::ResetPlatformState();
        engine::ApplicationPause::ResetToDefaults();
        FirebaseManager::IsComplete = false;
        DebugModeManager::SetDebug(false);
    }

    static RuntimeGameConfig& store() { return RuntimeGameConfig::Instance(); }

    // Starts the root context with the hub's collaborators (once), then, when asked, a child context
    // carrying AnalyticsInstaller. Each call adds one more child: the start scene running again.
    void StartContext(bool withAnalytics = true) {
        if (!root) {
            root = std::make_unique<engine::Context>("Root");
            root->AddInstaller([this](engine::Container& c) {
                c.BindSignalBus();
                c.Bind<GameConfig>().FromInstance(gameConfig).NonLazy();
                c.Bind<RuntimeGameConfig>().FromInstance(&RuntimeGameConfig::Instance());
                c.Bind<GlobalCoroutineManager>().FromInstance(GlobalCoroutineManager::Instance());
                c.DeclareSignal<FirebaseInitializeSignal>();
                c.DeclareSignal<FetchComplite>();
            });
            root->Start();
            bus = root->container().Resolve<engine::SignalBus>();
        }
        if (withAnalytics) {
            auto child = std::make_unique<engine::Context>("Analytics", root.get());
            child->AddInstaller([](engine::Container& c) { c.BindSignalBus(); });
            child->AddInstaller<AnalyticsInstaller>();
            child->Start();
            children.push_back(std::move(child));
        }
    }

    // The hub started, consent settled as accepted, the social service's start delivered.
    void StartHubWithSocialReady() {
        StartContext();
        QuorbitGdprController::OnGdprSuccessAccepted().Invoke(true);
        engine::MainThreadDispatcher::Drain();
    }

    // The app-analytics service becomes usable.
    void CompleteFirebase() {
        FirebaseManager::IsComplete = true;
        bus->Fire(FirebaseInitializeSignal{true});
    }

    static AnalyticsManager& hub() { return AnalyticsManager::Instance(); }

    // A live ad policy whose current placements are these (as its last interstitial and rewarded
    // attempts left them; without the ad service neither shows).
    static AdsManager* AdsWithPlacements(GameEnums::InterPlacements inter,
                                         GameEnums::RewardPlacements reward) {
        if (AdsManager* old = AdsManager::Instance()) {
            engine::Object::DestroyImmediate(old->GetGameObject());
        }
        AdsManager::ResetForTests();
        auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        ads->Initialize();
        ads->PlayAd(
            GameEnums::BannerPlacements{}, [] {}, inter);
        ads->PlayRewardAd({}, reward, {});
        return ads;
    }

    static std::vector<SentEvent> Recorded(engine::ServiceJournal& journal, const char* call,
                                           const char* nameKey, const char* parametersKey) {
        std::vector<SentEvent> events;
        for (const nlohmann::json& record : journal.Records()) {
            if (record.value("call", "") == call && !record.contains("refused")) {
                events.push_back({record.value(nameKey, ""), record.value(parametersKey, nlohmann::json())});
            }
        }
        return events;
    }
    static std::vector<SentEvent> SocialEvents() {
        return Recorded(engine::SocialSdkService::Shared().journal(), "log_app_event", "name", "parameters");
    }
    static std::vector<SentEvent> FirebaseEvents() {
        return Recorded(engine::AppAnalyticsService::Shared().journal(), "log_event", "name", "parameters");
    }
    static std::vector<SentEvent> AttributionEvents() {
        return Recorded(engine::AttributionService::Shared().journal(), "track_event", "token",
                        "callback_parameters");
    }
    static std::vector<nlohmann::json> RevenueRecords() {
        std::vector<nlohmann::json> records;
        for (const nlohmann::json& record : engine::AttributionService::Shared().journal().Records()) {
            if (record.value("call", "") == "track_ad_revenue") {
                records.push_back(record);
            }
        }
        return records;
    }
    static std::vector<std::string> Names(const std::vector<SentEvent>& events) {
        std::vector<std::string> names;
        for (const SentEvent& event : events) {
            names.push_back(event.name);
        }
        return names;
    }
    // The value of one parameter of a recorded event (null when absent).
    static nlohmann::json Param(const SentEvent& event, const std::string& key) {
        if (event.parameters.is_array()) {
            for (const nlohmann::json& pair : event.parameters) {
                if (pair.at(0) == key) {
                    return pair.at(1);
                }
            }
        }
        return nullptr;
    }

    engine::testing::EngineHarness harness;
    engine::testing::LogCapture log;
    std::shared_ptr<GameConfig> gameConfig;
    std::unique_ptr<engine::Context> root;
    std::vector<std::unique_ptr<engine::Context>> children;
    engine::SignalBus* bus = nullptr;

private:
    std::filesystem::path _folder;
};
