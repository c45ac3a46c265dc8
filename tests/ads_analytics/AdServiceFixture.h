#pragma once

#include "ads_analytics/AdsManager.h"
#include "ads_analytics/ApplovinWrapper.h"
#include "ads_analytics/Logger.h"
#include "ads_analytics/MainThreadDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/PlatformReset.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/ServiceJournal.h"
#include "engine/services/ServicesReset.h"
#include "engine/tasks/Time.h"
#include "engine/testing/EngineHarness.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The ad wrapper over the stand-in service, which answers at once on its own thread and never closes an
// ad by itself. Frames are one second long, so a frame count is a number of seconds.
class AdServiceTest : public ::testing::Test {
protected:
    AdServiceTest() : harness(1.0f) {
        static int counter = 0;
        _folder = std::filesystem::temp_directory_path() /
                  ("ad-service-tests-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(_folder);
        ResetAll();
        engine::Application::SetPersistentDataPath(_folder.string());
        engine::Application::SetResourcesPath(GAME_SOURCE_DIR "/resources");
        engine::ServiceJournal::SetFileOutputEnabled(false);
        service().SetInitializeLatency(std::chrono::milliseconds(0));
        service().SetAdLatency(std::chrono::milliseconds(0));
        service().SetAutoClose(std::nullopt, true);
    }

    ~AdServiceTest() override {
        service().Reset();
        ResetAll();
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
    }

    static void ResetAll() {
        engine::AdMediationService::Shared().Reset();
        ApplovinWrapper::ResetForTests();
        AdsManager::ResetForTests();
        engine::MainThreadDispatcher::Clear();
        engine::ResetServicesState();
        engine::ResetPlatformState();
    }

    static engine::AdMediationService& service() { return engine::AdMediationService::Shared(); }

    // The service's answers delivered and handled, as often as handling them asks the service again.
    void Settle() {
        for (int i = 0; i < 4; ++i) {
            service().WaitIdle();
            harness.RunFrames(1);
        }
    }

    // Delivers what the service answered without letting a frame (a second) pass.
    static void Deliver() {
        for (int i = 0; i < 4; ++i) {
            service().WaitIdle();
            engine::MainThreadDispatcher::Drain();
        }
    }

    // The wrapper started, with consent settled, and its first ads requested and answered.
    ApplovinWrapper* StartWrapper() {
        ApplovinWrapper::Init(true);
        ApplovinWrapper* wrapper = ApplovinWrapper::Instance();
        Deliver();
        wrapper->SetConsentSettled(true);
        Deliver();
        return wrapper;
    }

    static int Calls(const std::string& call) {
        int count = 0;
        for (const auto& record : service().journal().Records()) {
            count += record.value("call", "") == call ? 1 : 0;
        }
        return count;
    }

    // Seconds (frames) until the service is asked `call` once more; -1 when not within `limit`.
    int SecondsUntilNext(const std::string& call, int limit = 120) {
        const int before = Calls(call);
        for (int second = 1; second <= limit; ++second) {
            harness.RunFrames(1);
            Deliver();
            if (Calls(call) > before) {
                return second;
            }
        }
        return -1;
    }

    engine::testing::EngineHarness harness;

private:
    std::filesystem::path _folder;
};
