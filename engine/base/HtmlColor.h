#pragma once

#include "engine/base/Color.h"
#include "engine/base/Color32.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// HTML-style colour text. Accepts "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in any case;
// missing alpha is opaque) and the engine's named colours ("red", "cyan", "blue", "darkblue", "lightblue",
// "purple", "yellow", "lime", "fuchsia", "white", "silver", "grey", "gray", "black", "orange", "brown",
// "maroon", "green", "olive", "navy", "teal", "aqua", "magenta"; any case). Nothing else: no surrounding
// space, no hex without '#'.
struct HtmlColor {
    static std::optional<Color32> TryParse32(std::string_view text);
    static std::optional<Color> TryParse(std::string_view text);
    // "RRGGBB" / "RRGGBBAA", upper case, no '#'.
    static std::string ToHtmlStringRGB(Color32 color);
    static std::string ToHtmlStringRGBA(Color32 color);
};

} // namespace engine
