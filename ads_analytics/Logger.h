#pragma once

#include <atomic>
#include <string>

// The ad package's log: silent unless the keys asset turns verbose logging on. Safe from the
// service's callback threads.
class Logger {
public:
    static void SetEnableVerboseLogging(bool enabled) { _enableVerboseLogging = enabled; }
    static bool EnableVerboseLogging() { return _enableVerboseLogging; }

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);

private:
    static inline std::atomic<bool> _enableVerboseLogging{false};
};
