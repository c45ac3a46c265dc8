/*
 * Decodes, encodes, measures, slices and repairs UTF-8, turning malformed bytes into Replacement
 * instead of failing. The reading functions loop over DecodeAt, which moves the offset at least
 * one byte per call, so the loops end on any input. Append is the writing counterpart and emits
 * only well-formed sequences. Substring and Length count code points, not bytes.
 */
#include "engine/base/Utf8.h"

namespace engine {
namespace {

bool InRange(unsigned char c, unsigned char lo, unsigned char hi) {
    return c >= lo && c <= hi;
}

} // namespace

// offset must be below text.size(), since the lead byte is read without a check. On return it
// points past the bytes consumed. E2 82 AC starts with value 2, grows to 0x82 and ends as U+20AC.
char32_t Utf8::DecodeAt(std::string_view text, size_t& offset) {
    const auto byte = [&](size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    const unsigned char lead = byte(offset);
    if (lead < 0x80) {
        ++offset;
        return lead;
    }
    int length = 0;
    // The allowed range of the second byte excludes overlongs, surrogates and values past U+10FFFF.
    unsigned char secondLo = 0x80;
    unsigned char secondHi = 0xBF;
    char32_t value = 0;
    // C0 and C1 could only start overlong forms and F5 upwards only values that are too large, so
    // they join stray continuation bytes in the final else.
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
        value = lead & 0x1F;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) {
            secondLo = 0xA0;
        } else if (lead == 0xED) {
            secondHi = 0x9F;
        }
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) {
            secondLo = 0x90;
        } else if (lead == 0xF4) {
            secondHi = 0x8F;
        }
    } else {
        ++offset;
        return Replacement;
    }
    size_t pos = offset + 1;
    for (int i = 1; i < length; ++i, ++pos) {
        const unsigned char lo = i == 1 ? secondLo : 0x80;
        const unsigned char hi = i == 1 ? secondHi : 0xBF;
        // Truncated text ends here too. For E2 82 41 the first two bytes give one Replacement, and
        // the next call reads 41 as the letter A.
        if (pos >= text.size() || !InRange(byte(pos), lo, hi)) {
            // The valid prefix so far is one maximal subpart; the offending byte is read again.
            offset = pos;
            return Replacement;
        }
        value = (value << 6) | (byte(pos) & 0x3F);
    }
    offset = pos;
    return value;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so this capacity is sufficient.
    out.reserve(text.size());
    for (size_t offset = 0; offset < text.size();) {
        out.push_back(DecodeAt(text, offset));
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Surrogates and values past U+10FFFF have no UTF-8 form.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        cp = Replacement;
    }
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // The lead byte takes the top four bits and each later byte six: U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8::Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (const char32_t cp : codePoints) {
        Append(out, cp);
    }
    return out;
}

bool Utf8::IsValid(std::string_view text) {
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        const char32_t cp = DecodeAt(text, offset);
        // A replacement is only fine when the text itself holds an encoded U+FFFD there.
        if (cp == Replacement && text.substr(start, offset - start) != "\xEF\xBF\xBD") {
            return false;
        }
    }
    return true;
}

size_t Utf8::Length(std::string_view text) {
    size_t count = 0;
    for (size_t offset = 0; offset < text.size(); ++count) {
        DecodeAt(text, offset);
    }
    return count;
}

size_t Utf8::Utf16Length(std::string_view text) {
    size_t count = 0;
    for (size_t offset = 0; offset < text.size();) {
        // Code points from U+10000 need a surrogate pair: U+1F600 counts as 2 here but as 1 in
        // Length.
        count += DecodeAt(text, offset) >= 0x10000 ? 2 : 1;
    }
    return count;
}

std::string Utf8::Substring(std::string_view text, size_t start, size_t count) {
    std::string out;
    size_t index = 0;
    // npos means up to the end and is tested first, because adding it to start would wrap. Earlier
    // code points must still be decoded to find start; a start past the end gives an empty string.
    for (size_t offset = 0;
         offset < text.size() && (count == std::string_view::npos || index < start + count); ++index) {
        const char32_t cp = DecodeAt(text, offset);
        if (index >= start) {
            Append(out, cp);
        }
    }
    return out;
}

std::string Utf8::Sanitize(std::string_view text) {
    std::string out;
    // Well-formed text comes out byte for byte. One bad byte can grow to the three bytes of
    // Replacement, so the string may outgrow this reservation.
    out.reserve(text.size());
    for (size_t offset = 0; offset < text.size();) {
        Append(out, DecodeAt(text, offset));
    }
    return out;
}

} // namespace engine
