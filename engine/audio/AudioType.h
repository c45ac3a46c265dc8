#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The encodings a clip can be decoded from. UNKNOWN decodes whatever the bytes hold.
enum class AudioType { UNKNOWN, WAV, OGGVORBIS, MPEG };

// "WAV", "OGGVORBIS", "MPEG", "UNKNOWN" (case-insensitive); nullopt for anything else.
std::optional<AudioType> ParseAudioType(std::string_view name);
std::string_view AudioTypeName(AudioType type);

} // namespace engine
