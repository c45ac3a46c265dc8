#pragma once

#include <string>
#include <string_view>

namespace engine {

// A form of an identifier or token that is safe to log or journal: "****" and the last four characters
// (only "****" for eight characters or fewer, nothing for an empty text). Enough to tell two tokens
// apart in a log, not enough to use one.
std::string MaskSecret(std::string_view text);

} // namespace engine
