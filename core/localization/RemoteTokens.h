#pragma once

#include "core/enums/GameEnums.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Bracketed remote-configuration names in texts: "Share [sharing_url]" shows the current value of
// sharing_url in place of the token.
class RemoteTokens {
public:
    using ValueOf = std::function<std::string(GameEnums::RemoteConfigs key)>;

    // Every "[name]" whose name is one or more word characters (letters, digits, '_'; any non-ASCII
    // byte counts as a letter), left to right, brackets included.
    static std::vector<std::string> Find(std::string_view text);

    // The tokens are found once in the incoming text; then, for each in turn whose name is a
    // RemoteConfigs member name (case-sensitive) or a number 0..255, every occurrence of the token in
    // the current text is replaced by valueOf(member). Tokens naming no member stay.
    static std::string Replace(std::string_view text, const ValueOf& valueOf);
};
