/*
 * Puts a collecting sink into the engine log for the object's lifetime and searches the collected
 * lines by exact level.
 */
#include "engine/testing/LogCapture.h"

#include <algorithm>

namespace engine::testing {

LogCapture::LogCapture() {
    _previous = Log::SetSink([this](LogLevel level, std::string_view message) {
        _lines.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order, or a sink whose lambda points to a destroyed
    // capture is put back.
    Log::SetSink(std::move(_previous));
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(_lines.begin(), _lines.end(), [&](const Line& line) { return line.level == level; }));
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const Line& line) {
        return line.level == level && line.message.find(text) != std::string::npos;
    });
}

} // namespace engine::testing
