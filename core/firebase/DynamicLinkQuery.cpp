/*
 * Walks the link with string views, so text is copied only when a name or value is decoded.
 * Splitting at "&" and "=" comes before decoding, which keeps an escaped separator inside its
 * value: "a=1%262" gives a = "1&2", not two parameters.
 */
#include "core/firebase/DynamicLinkQuery.h"

#include "engine/base/Invariant.h"

namespace DynamicLinkQuery {
namespace {

int HexValue(char c) {
    return engine::Invariant::HexDigitValue(c);
}

} // namespace

std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            // Both digits must lie inside the text; a trailing "%4" falls through and its "%" is
            // copied literally.
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // For "%41" this gives 4 * 16 + 1 = 65, the letter A; the skip passes over both
            // digits.
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

engine::OrderedMap<std::string, std::string> Parse(std::string_view url) {
    engine::OrderedMap<std::string, std::string> parameters;
    // The fragment is not part of the query, even when it holds a "?".
    const std::string_view address = url.substr(0, url.find('#'));
    const std::size_t question = address.find('?');
    if (question == std::string_view::npos) {
        return parameters;
    }
    std::string_view query = address.substr(question + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view segment = query.substr(0, amp);
        // After the last segment the view becomes empty, which ends the loop.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const std::size_t equals = segment.find('=');
        // Without "=" the whole segment is the name and its value stays empty.
        const std::string name = PercentDecode(segment.substr(0, equals));
        if (name.empty()) {
            continue;
        }
        const std::string value =
            equals == std::string_view::npos ? std::string() : PercentDecode(segment.substr(equals + 1));
        parameters.Add(name, value);
    }
    return parameters;
}

} // namespace DynamicLinkQuery
