#include "ads_analytics/ApplovinWrapper.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdMediationService.h"

#include <nlohmann/json.hpp>

namespace {

struct ApplovinKeys {
    std::string SdkKey;
    bool EnableVerboseLogging = false;
};

// The keys asset is a resource of ours ("ApplovinKeys.json"); the SDK key lives there, not in code.
std::optional<ApplovinKeys> LoadKeys() {
    auto text = engine::Files::ReadAllText(engine::Application::resourcesPath() + "/ApplovinKeys.json");
    if (!text) {
        return std::nullopt;
    }
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    ApplovinKeys keys;
    if (auto it = json.find("SdkKey"); it != json.end() && it->is_string()) {
        keys.SdkKey = it->get<std::string>();
    }
    if (auto it = json.find("EnableVerboseLogging"); it != json.end() && it->is_boolean()) {
        keys.EnableVerboseLogging = it->get<bool>();
    }
    return keys;
}

} // namespace

void ApplovinWrapper::Init(bool releaseConfig) {
    if (_instance) {
        return;
    }
    auto* object = engine::GameObject::Create(ObjectName);
    _instance = object->AddComponent<ApplovinWrapper>();
    engine::DontDestroyOnLoad(object);
    _instance->StartService(releaseConfig);
}

void ApplovinWrapper::StartService(bool releaseConfig) {
    auto& service = engine::AdMediationService::Shared();
    auto keys = LoadKeys();
    if (!keys) {
        engine::Log::Error(std::string("[ApplovinWrapperPackage]  ") + (releaseConfig ? "" : "Test") +
                           "ApplovinKeys not found");
        keys = ApplovinKeys{};
    }
    service.SetVerboseLogging(keys->EnableVerboseLogging);
    service.SetSdkKey(keys->SdkKey);

    // The service reports on its own thread; the state changes on the main loop.
    engine::Ref<ApplovinWrapper> self(this);
    service.Initialize([self] {
        engine::MainThreadDispatcher::Enqueue([self] {
            if (auto* wrapper = self.Get()) {
                wrapper->_isInitialized = true;
                OnSdkInitializedEvent().Invoke();
            }
        });
    });
}
