#pragma once

#include "core/debug/CompositeFormat.h"
#include "core/debug/DebugModeManager.h"
#include "engine/base/Log.h"

#include <exception>
#include <string_view>

namespace engine {
class Object;
}

// The game's logger: writes to the engine log only while debug mode is on, so a released build logs
// nothing through it. Messages are anything FormatArgument takes (text, numbers, streamable values);
// formats are .NET composite formats. The optional context object is accepted for the callers' sake;
// the engine log has no place for it, so it does not change what is written. Nothing here throws.
class DebugManager {
public:
    template <class T>
    static void Log(const T& message, const engine::Object* context = nullptr) {
        (void)context;
        WriteMessage(engine::LogLevel::Info, message);
    }
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        WriteFormat(engine::LogLevel::Info, format, args...);
    }
    template <class... Args>
    static void LogFormat(const engine::Object* context, std::string_view format, const Args&... args) {
        (void)context;
        WriteFormat(engine::LogLevel::Info, format, args...);
    }

    template <class T>
    static void LogWarning(const T& message, const engine::Object* context = nullptr) {
        (void)context;
        WriteMessage(engine::LogLevel::Warning, message);
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        WriteFormat(engine::LogLevel::Warning, format, args...);
    }
    template <class... Args>
    static void LogWarningFormat(const engine::Object* context, std::string_view format,
                                 const Args&... args) {
        (void)context;
        WriteFormat(engine::LogLevel::Warning, format, args...);
    }

    template <class T>
    static void LogError(const T& message, const engine::Object* context = nullptr) {
        (void)context;
        WriteMessage(engine::LogLevel::Error, message);
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        WriteFormat(engine::LogLevel::Error, format, args...);
    }
    template <class... Args>
    static void LogErrorFormat(const engine::Object* context, std::string_view format, const Args&... args) {
        (void)context;
        WriteFormat(engine::LogLevel::Error, format, args...);
    }

    // At exception level: the exception's text (what()).
    static void LogException(const std::exception& exception, const engine::Object* context = nullptr);
    // For catch (...) blocks: a std::exception gives its text, anything else "Unknown exception".
    static void LogException(std::exception_ptr exception, const engine::Object* context = nullptr);

    // At error level, only the formatted text: the exception itself is not written.
    template <class... Args>
    static void LogExceptionFormat(const std::exception& message, std::string_view format,
                                   const Args&... args) {
        (void)message;
        WriteFormat(engine::LogLevel::Error, format, args...);
    }

private:
    template <class T>
    static void WriteMessage(engine::LogLevel level, const T& message) noexcept {
        if (!DebugModeManager::isDebugBuild()) {
            return;
        }
        try {
            engine::Log::Write(level, FormatArgument(message).ToString());
        } catch (...) {
            // A failing sink or allocation must not reach the code that only wanted to log.
        }
    }

    template <class... Args>
    static void WriteFormat(engine::LogLevel level, std::string_view format, const Args&... args) noexcept {
        if (!DebugModeManager::isDebugBuild()) {
            return;
        }
        try {
            engine::Log::Write(level, CompositeFormat::Format(format, args...));
        } catch (...) {
            // As above.
        }
    }
};
