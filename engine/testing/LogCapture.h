#pragma once

#include "engine/base/Log.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::testing {

// Collects what is written to the engine log while it exists (the previous sink is restored after).
class LogCapture {
public:
    struct Line {
        LogLevel level = LogLevel::Info;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return _lines; }
    std::size_t Count(LogLevel level) const;
    // Whether a line of that level contains `text`.
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Log::Sink _previous;
};

} // namespace engine::testing
