#pragma once

#include "engine/ui/Font.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Lays out plain codepoints into lines of shaped glyphs: paragraphs split at '\n', greedy word
// wrapping, bidirectional order by FriBidi (paragraph direction from its first strong letter), shaping
// by HarfBuzz per run, with the fallback font for letters the main font lacks. Units are pixels;
// x grows right and y grows down from the block's top left.
class TextLayout {
public:
    struct Settings {
        std::shared_ptr<Font> font;
        std::shared_ptr<Font> fallback;
        int pixelSize = 14;
        float lineSpacing = 1.0f;
        bool wrap = true;
        float maxWidth = 0.0f; // wrapping width
    };
    struct Glyph {
        Font* font = nullptr;
        unsigned index = 0;
        float x = 0.0f; // pen position
        float baseline = 0.0f;
        int cluster = 0; // codepoint index in the text
        int line = 0;
    };
    struct Line {
        int start = 0; // codepoint range [start, end)
        int end = 0;
        float width = 0.0f;
        float baseline = 0.0f;
        bool rightToLeft = false; // paragraph direction
    };
    struct Result {
        std::vector<Glyph> glyphs;
        std::vector<Line> lines;
        float width = 0.0f;
        float height = 0.0f;
        float lineHeight = 0.0f;
        float ascender = 0.0f;
    };

    static Result Layout(const std::u32string& text, const Settings& settings);
};

} // namespace engine
