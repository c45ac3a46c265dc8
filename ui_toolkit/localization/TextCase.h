#pragma once

#include "ui_toolkit/localization/LettersType.h"

#include <string>
#include <string_view>

// Upper or lower case of interface texts (Unicode simple case mapping, locale-independent). Bracketed
// tokens ("[hashtag]") and markup tags ("<link=...>") keep their case, so that token replacement and
// link targets still work on a text shown in capitals.
class TextCase {
public:
    static std::string Apply(std::string_view text, LettersType type);
};
