#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 helpers. Decoding never fails: each ill-formed part (a stray continuation byte, a truncated
// or overlong sequence, an encoded surrogate, a value above U+10FFFF) becomes one U+FFFD per maximal
// invalid subpart, as the Unicode standard recommends; the byte that broke a sequence starts the next.
struct Utf8 {
    static constexpr char32_t Replacement = U'\uFFFD';

    // Decodes one code point at offset (advanced past it). offset must be < text.size().
    static char32_t DecodeAt(std::string_view text, size_t& offset);
    static std::u32string Decode(std::string_view text);
    // Surrogates and values above U+10FFFF encode as U+FFFD.
    static void Append(std::string& out, char32_t codePoint);
    static std::string Encode(std::u32string_view codePoints);

    static bool IsValid(std::string_view text);
    // Number of code points (each replacement counting as one).
    static size_t Length(std::string_view text);
    // Number of UTF-16 code units the text takes (the length of a string on the original platform).
    static size_t Utf16Length(std::string_view text);
    // Code points [start, start + count) re-encoded; clipped to the text, never failing.
    static std::string Substring(std::string_view text, size_t start, size_t count = std::string_view::npos);
    // The same text with every ill-formed part replaced by U+FFFD.
    static std::string Sanitize(std::string_view text);
};

} // namespace engine
