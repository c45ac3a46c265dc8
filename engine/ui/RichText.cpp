/*
 * Splits UTF-8 text into codepoints and gives each the style in force at that place. One pass
 * keeps a stack of styles: opening tags push a modified copy and closing tags pop. Tags that are
 * not recognised fall through to the decoder and appear as text.
 */
#include "engine/ui/RichText.h"

#include "engine/base/HtmlColor.h"
#include "engine/base/Utf8.h"

namespace engine {
namespace {

std::string Unquote(std::string_view value) {
    // The length check keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

} // namespace

RichText RichText::Parse(std::string_view utf8, bool richText) {
    RichText result;
    // The default style at the bottom is never popped, so back() is valid throughout and a stray
    // closing tag just disappears.
    std::vector<Style> stack{Style{}};
    std::size_t i = 0;
    while (i < utf8.size()) {
        if (richText && utf8[i] == '<') {
            const std::size_t close = utf8.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = utf8.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag.starts_with("color=")) {
                    // Starts from a copy of the current style, so a colour inside a link keeps the
                    // link.
                    Style style = stack.back();
                    if (auto color = HtmlColor::TryParse(Unquote(tag.substr(6)))) {
                        style.color = *color;
                        style.hasColor = true;
                        stack.push_back(style);
                    } else {
                        // Nothing was pushed, and the tag with the bad colour is shown as written.
                        handled = false;
                    }
                } else if (tag.starts_with("link=")) {
                    Style style = stack.back();
                    // The index is taken before the push, so the first link gets 0.
                    style.link = static_cast<int>(result.links.size());
                    result.links.push_back(Unquote(tag.substr(5)));
                    stack.push_back(style);
                } else if (tag == "/color" || tag == "/link") {
                    if (stack.size() > 1) {
                        stack.pop_back();
                    }
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                           tag.starts_with("size=")) {
                    // One face and size per text: dropped.
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unhandled '<' is emitted alone and scanning resumes right after it. So "1 < 2 <b>x"
        // still has its <b> recognised and yields "1 < 2 x".
        const char32_t codepoint = Utf8::DecodeAt(utf8, i);
        result.codepoints.push_back(codepoint);
        // Pushed together with the codepoint, which keeps the two lists the same length.
        result.styles.push_back(stack.back());
    }
    return result;
}

} // namespace engine
