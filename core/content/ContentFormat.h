#pragma once

#include <cstdint>
#include <span>
#include <string>

// Whether a downloaded file ends where its own format says it should. An answer without a Content-Length
// that the connection cut short reads as complete to HTTP; only the format can tell. Recognised by their
// first bytes: binary-serialiser streams (number files), zip archives, RIFF (WAV) and Ogg files; other
// files carry no end mark and pass.
class ContentFormat {
public:
    ContentFormat() = delete;

    // Empty when the bytes are whole (or of a format without an end mark); otherwise why they are not.
    static std::string WhyCut(std::span<const std::uint8_t> bytes);
    // Whether WhyCut reads the whole stream (a binary-serialiser stream) rather than a few bytes.
    static bool NeedsParsing(std::span<const std::uint8_t> bytes);
};
