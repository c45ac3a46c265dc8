/*
 * Turns audio encodings into names and back through one table, so an encoding missing from Names
 * can be neither parsed nor named.
 */
#include "engine/audio/AudioType.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<AudioType, std::string_view>, 4> Names{{
    {AudioType::UNKNOWN, "UNKNOWN"},
    {AudioType::WAV, "WAV"},
    {AudioType::OGGVORBIS, "OGGVORBIS"},
    {AudioType::MPEG, "MPEG"},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::toupper is undefined for negative values other than EOF, which a plain char can
        // hold, hence the casts.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<AudioType> ParseAudioType(std::string_view name) {
    for (const auto& [type, text] : Names) {
        if (EqualsIgnoreCase(name, text)) {
            return type;
        }
    }
    return std::nullopt;
}

std::string_view AudioTypeName(AudioType type) {
    for (const auto& [candidate, text] : Names) {
        if (candidate == type) {
            return text;
        }
    }
    // A value outside the table gets the same text as the real UNKNOWN entry.
    return "UNKNOWN";
}

} // namespace engine
