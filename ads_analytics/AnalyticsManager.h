#pragma once

#include <map>
#include <string>

// The analytics hub: the one door through which the game reports what happens.
// This version keeps the session identifier and writes every event to the engine log; the fan-out to
// the analytics services, their queues and the event catalogue are added on top of this interface.
class AnalyticsManager {
public:
    using Parameters = std::map<std::string, std::string>;

    // The session identifier of this run, made once (session index 0 in its first four digits).
    static const std::string& SessionID();

    static void LogEvent(const std::string& eventName, const Parameters& parameters, bool addDefaults);

    // "load_scene" with the scene's name.
    static void LogLoadScene(const std::string& sceneName);

    static std::string GenerateSessionID(int index);
};
