/*
 * Tests the scheme and the start of the authority on the raw text, then makes one pass over the
 * whole URL that copies each byte, percent-encodes it, or refuses the URL outright.
 */
#include "engine/platform/http/HttpUrl.h"

#include "engine/platform/http/HttpHeaders.h"

namespace engine {

namespace {

bool NeedsEncoding(unsigned char c) {
    switch (c) {
    case ' ':
    case '"':
    case '<':
    case '>':
    case '\\':
    case '^':
    case '`':
    case '{':
    case '|':
    case '}':
        return true;
    default:
        return c >= 0x80;
    }
}

} // namespace

std::optional<std::string> HttpUrl::Normalize(std::string_view url) {
    const std::size_t separator = url.find("://");
    if (separator == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view scheme = url.substr(0, separator);
    if (!HttpHeaders::NamesEqual(scheme, "http") && !HttpHeaders::NamesEqual(scheme, "https")) {
        return std::nullopt;
    }
    const std::string_view rest = url.substr(separator + 3);
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
        return std::nullopt;
    }

    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size());
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            return std::nullopt;
        }
        // Each byte is encoded on its own, high half first: a space (0x20) becomes %20, and a
        // two-byte UTF-8 character C3 A9 becomes %C3%A9.
        if (NeedsEncoding(c)) {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 0x0F];
        } else {
            out += ch;
        }
    }
    return out;
}

} // namespace engine
