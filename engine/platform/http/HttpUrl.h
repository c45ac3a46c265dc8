#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The gate every request URL passes before anything is sent.
class HttpUrl {
public:
    // The URL as it goes on the wire, or nullopt when it is refused: a scheme other than http or https
    // (compared without case), no "//" authority or an empty host, or a control character anywhere.
    // Characters a URL may not hold literally (space, the bytes of non-ASCII text, " < > \ ^ ` { | })
    // are percent-encoded, as content file names joined into a URL may contain them; an existing "%"
    // is kept, so an already encoded URL passes unchanged.
    static std::optional<std::string> Normalize(std::string_view url);

    static bool IsAccepted(std::string_view url) { return Normalize(url).has_value(); }
};

} // namespace engine
