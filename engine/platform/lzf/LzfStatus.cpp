/*
 * Gives each status its enumerator's name as a view of a string literal, which stays valid for the
 * whole run.
 */
#include "engine/platform/lzf/LzfStatus.h"

namespace engine {

std::string_view LzfStatusName(LzfStatus status) {
    switch (status) {
    case LzfStatus::Ok:
        return "Ok";
    case LzfStatus::Truncated:
        return "Truncated";
    case LzfStatus::BadMagic:
        return "BadMagic";
    case LzfStatus::OverCap:
        return "OverCap";
    case LzfStatus::Corrupt:
        return "Corrupt";
    case LzfStatus::LengthMismatch:
        return "LengthMismatch";
    case LzfStatus::OutOfMemory:
        return "OutOfMemory";
    }
    // Reached only by a value that is not an enumerator, such as one made by a cast.
    return "Unknown";
}

} // namespace engine
