/*
 * Masks texts of up to eight characters whole, so a shown tail always leaves at least five hidden.
 */
#include "engine/services/SecretMask.h"

namespace engine {

std::string MaskSecret(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    constexpr std::size_t Shown = 4;
    if (text.size() <= 2 * Shown) {
        return "****";
    }
    return "****" + std::string(text.substr(text.size() - Shown));
}

} // namespace engine
