#pragma once

#include "core/debug/FormatArgument.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The .NET composite format: "{index[,alignment][:format]}" items replaced by the arguments, "{{" and
// "}}" for literal braces. Alignment pads with spaces (positive: right-aligned, negative: left).
class CompositeFormat {
public:
    // nullopt when the format is malformed (an unclosed or stray brace, a bad item) or an item names
    // an argument that is not there.
    static std::optional<std::string> TryFormat(std::string_view format,
                                                std::span<const FormatArgument> args);

    // As TryFormat, but a malformed format gives the format text unchanged, so a log line is never lost.
    static std::string Format(std::string_view format, std::span<const FormatArgument> args);

    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return Format(format, std::span<const FormatArgument>());
        } else {
            const FormatArgument list[] = {FormatArgument(args)...};
            return Format(format, std::span<const FormatArgument>(list));
        }
    }
};
