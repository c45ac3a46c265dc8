#pragma once

#include "core/debug/TokensMappingRow.h"

#include <map>
#include <string>
#include <string_view>

// Analytics event names to attribution tokens, read from the text resource "adjust_tokens":
// {"Tokens": {"<event>": {"EventName": "...", "IosToken": "...", "AndroidToken": "..."}, ...}}.
class TokensMapping {
public:
    std::map<std::string, TokensMappingRow, std::less<>> Tokens;

    // Never throws. Missing members read as empty, a null row as no row; no text, malformed JSON or a
    // member of the wrong type gives an empty mapping.
    static TokensMapping Parse(std::string_view json);

    // The event's AndroidToken, or the empty text when the event has no row.
    std::string operator[](std::string_view eventName) const;
};
