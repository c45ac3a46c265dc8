/*
 * Reads the ad unit names from a JSON resource and the SDK key from the environment, and hands
 * them out as one checked object. Load fetches the text and Parse does the checking, so a missing
 * resource, malformed JSON and unusable units all end as an empty optional.
 */
#include "ads_analytics/ApplovinKeys.h"

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

// A missing member and one of another type both give an empty text, which Parse then rejects for
// the units in use.
std::string StringMember(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

ApplovinKeys::Config ReadConfig(const nlohmann::json& object, const char* name) {
    ApplovinKeys::Config config;
    auto it = object.find(name);
    if (it != object.end() && it->is_object()) {
        config.Banner = StringMember(*it, "Banner");
        config.Inter = StringMember(*it, "Inter");
        config.Rewarded = StringMember(*it, "Rewarded");
    }
    return config;
}

} // namespace

std::optional<ApplovinKeys> ApplovinKeys::Load() {
    auto text =
        engine::Files::ReadAllText(engine::Application::resourcesPath() + "/" + ResourceName + ".json");
    if (!text) {
        return std::nullopt;
    }
    return Parse(*text);
}

std::optional<ApplovinKeys> ApplovinKeys::Parse(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and fails the next test.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    ApplovinKeys keys;
    if (auto it = json.find("_enableVerboseLogging"); it != json.end() && it->is_boolean()) {
        keys._enableVerboseLogging = it->get<bool>();
    }
    keys._androidConfig = ReadConfig(json, "_androidConfig");
    keys._iosConfig = ReadConfig(json, "_iosConfig");
    const Config& units = keys._androidConfig;
    // The three units must be distinct, or one unit's answers would be taken for another's.
    if (units.Banner.empty() || units.Inter.empty() || units.Rewarded.empty() ||
        units.Banner == units.Inter || units.Banner == units.Rewarded || units.Inter == units.Rewarded) {
        return std::nullopt;
    }
    // An unset variable gives a null pointer, which must not reach std::string. The key then stays
    // empty and the keys are still returned.
    if (const char* key = std::getenv(SdkKeySetting)) {
        keys._applovinSdkKey = key;
    }
    return keys;
}
