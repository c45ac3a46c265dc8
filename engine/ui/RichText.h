#pragma once

#include "engine/base/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Text split into codepoints with the style of each. Tags understood: <color=#RRGGBB> or
// <color=#RRGGBBAA> ... </color>, <link="target"> (or <link=target>) ... </link>; <b>, <i> and
// <size=...> with their closing tags are dropped (one face per text). Anything else, an unclosed
// tag included, stays as written.
struct RichText {
    struct Style {
        Color color;
        bool hasColor = false;
        int link = -1; // index into links
    };
    std::u32string codepoints;
    std::vector<Style> styles; // one per codepoint
    std::vector<std::string> links;

    static RichText Parse(std::string_view utf8, bool richText);
};

} // namespace engine
