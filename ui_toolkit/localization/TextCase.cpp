/*
 * Changes the letter case of a UTF-8 text code point by code point, copying bracketed tokens and
 * markup tags through untouched. With UPPER, "Win [coins] now" becomes "WIN [coins] NOW".
 */
#include "ui_toolkit/localization/TextCase.h"

#include "engine/base/Utf8.h"

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace {

// The C.UTF-8 locale holds the full Unicode case tables without any language's special rules.
locale_t InvariantLocale() {
    // Created on first use and kept for the whole run; a failed creation is not retried.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

char32_t Convert(char32_t c, bool upper) {
    // ASCII is mapped by offset and needs no locale, so it still works when the locale could not
    // be created; other characters then stay unchanged.
    if (c < 0x80) {
        if (upper && c >= U'a' && c <= U'z') {
            return c - U'a' + U'A';
        }
        if (!upper && c >= U'A' && c <= U'Z') {
            return c - U'A' + U'a';
        }
        return c;
    }
    const locale_t locale = InvariantLocale();
    if (locale == static_cast<locale_t>(nullptr)) {
        return c;
    }
    const wint_t wide = static_cast<wint_t>(c);
    return static_cast<char32_t>(upper ? towupper_l(wide, locale) : towlower_l(wide, locale));
}

} // namespace

std::string TextCase::Apply(std::string_view text, LettersType type) {
    if (type == LettersType::NORMAL) {
        return std::string(text);
    }
    const bool upper = type == LettersType::UPPER;
    const std::u32string points = engine::Utf8::Decode(text);
    std::u32string out;
    out.reserve(points.size());
    char32_t closing = 0; // inside a token or a tag: the character that ends it
    for (char32_t c : points) {
        if (closing != 0) {
            out.push_back(c);
            // Only the matching character ends the span: a ']' inside a tag is copied like any
            // other. A span that is never closed keeps the rest of the text as it is.
            closing = c == closing ? 0 : closing;
            continue;
        }
        if (c == U'[' || c == U'<') {
            closing = c == U'[' ? U']' : U'>';
            out.push_back(c);
            continue;
        }
        out.push_back(Convert(c, upper));
    }
    return engine::Utf8::Encode(out);
}
