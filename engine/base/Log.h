#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

// The engine log. Everything the game writes to "the engine's log" goes through here; the sink is
// replaceable so tests can capture lines and the app can route them to a file or the console.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Exception(std::string_view message) { Write(LogLevel::Exception, message); }

    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; an empty sink restores the default one (stderr). Returns the previous sink.
    static Sink SetSink(Sink sink);

    static std::string_view LevelName(LogLevel level);
};

} // namespace engine
