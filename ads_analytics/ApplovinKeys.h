#pragma once

#include <optional>
#include <string>

// The ad package's keys asset, the resource "ApplovinKeys". The SDK key is a credential and is not
// part of the resource: it comes from the setting SdkKeySetting (an environment variable) and is never
// logged.
class ApplovinKeys {
public:
    struct Config {
        std::string Banner;
        std::string Inter;
        std::string Rewarded;
    };

    static constexpr const char* ResourceName = "ApplovinKeys";
    static constexpr const char* SdkKeySetting = "COLOURING_AD_SDK_KEY";

    // The resource from the resources folder; nothing when it is missing or unreadable.
    static std::optional<ApplovinKeys> Load();
    // The same from a JSON text (tests).
    static std::optional<ApplovinKeys> Parse(const std::string& text);

    const std::string& ApplovinSdkKey() const { return _applovinSdkKey; }
    bool EnableVerboseLogging() const { return _enableVerboseLogging; }
    const std::string& BannerKey() const { return _androidConfig.Banner; }
    const std::string& InterstitialKey() const { return _androidConfig.Inter; }
    const std::string& RewardedKey() const { return _androidConfig.Rewarded; }
    const Config& _config() const { return _androidConfig; }

private:
    std::string _applovinSdkKey;
    bool _enableVerboseLogging = false;
    Config _androidConfig;
    Config _iosConfig;
};
