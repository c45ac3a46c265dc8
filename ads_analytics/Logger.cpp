/*
 * Adds the package prefix and passes the message to the engine log at the matching level; with the
 * verbose flag off, warnings and errors are dropped too.
 */
#include "ads_analytics/Logger.h"

#include "engine/base/Log.h"

void Logger::Log(const std::string& message) {
    if (_enableVerboseLogging) {
        engine::Log::Info("[ApplovinWrapperPackage] " + message);
    }
}

void Logger::LogWarning(const std::string& message) {
    if (_enableVerboseLogging) {
        engine::Log::Warning("[ApplovinWrapperPackage]  " + message);
    }
}

void Logger::LogError(const std::string& message) {
    if (_enableVerboseLogging) {
        engine::Log::Error("[ApplovinWrapperPackage]  " + message);
    }
}
