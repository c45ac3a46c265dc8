#pragma once

#include "engine/base/DateTime.h"

#include <optional>
#include <string_view>

namespace engine::nrbf {

// Reads the ISO 8601 forms that JSON documents carry: "yyyy-MM-dd", optionally followed by "T" (or a
// space) and "HH:mm", ":ss", a fraction of up to seven digits (more are cut off), and "Z" or an offset
// "+HH:mm" / "+HHmm" / "+HH". No zone gives an Unspecified time, "Z" a Utc one, and an offset the
// local time of that instant (Local), as the platform's JSON reader does. An offset that is the local
// zone's own at that wall-clock time keeps the wall-clock as it is, so that every local time written by
// DateTime::ToIsoString reads back to the same ticks, also inside a daylight-saving gap or overlap.
std::optional<engine::DateTime> ParseIsoDateTime(std::string_view text);

} // namespace engine::nrbf
