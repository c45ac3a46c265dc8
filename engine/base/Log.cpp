/*
 * Sends each message to one process-wide sink, stderr by default; a mutex guards reading and
 * replacing the sink, but not calling it.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

void DefaultSink(LogLevel level, std::string_view message) {
    // The precisions bound the output, since a string_view need not end in a null.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(Log::LevelName(level).size()),
                 Log::LevelName(level).data(), static_cast<int>(message.size()), message.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = DefaultSink;
    return sink;
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    Sink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    // Runs on a copy with the mutex released, so a sink can log or call SetSink without deadlock.
    sink(level, message);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = CurrentSink();
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "Info";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    case LogLevel::Exception:
        return "Exception";
    }
    return "Info";
}

} // namespace engine
