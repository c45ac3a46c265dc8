#include "ads_analytics/AnalyticsManager.h"

#include "engine/base/Log.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>

const std::string& AnalyticsManager::SessionID() {
    static const std::string sessionId = GenerateSessionID(0);
    return sessionId;
}

void AnalyticsManager::LogEvent(const std::string& eventName, const Parameters& parameters,
                                bool addDefaults) {
    (void)addDefaults;
    (void)parameters;
    if (eventName.empty()) {
        return;
    }
    engine::Log::Info("Log event: " + eventName);
}

void AnalyticsManager::LogLoadScene(const std::string& sceneName) {
    LogEvent("load_scene", {{"name", sceneName}}, false);
}

std::string AnalyticsManager::GenerateSessionID(int index) {
    // A random version-4 GUID in its little-endian byte layout; bytes 2 and 3 hold the session index,
    // which puts the index into the first field's leading four hex digits, high byte first.
    std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(device() & 0xFF);
    }
    bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    bytes[2] = static_cast<std::uint8_t>(index & 0xFF);
    bytes[3] = static_cast<std::uint8_t>((index >> 8) & 0xFF);

    // Field 1 (4 bytes), 2 and 3 (2 bytes each) are little-endian in the byte layout; the rest is in order.
    char text[37];
    std::snprintf(text, sizeof(text), "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[3], bytes[2], bytes[1], bytes[0], bytes[5], bytes[4], bytes[7], bytes[6], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}
