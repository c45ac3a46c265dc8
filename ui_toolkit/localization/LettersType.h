/*
 * Selects the letter case a localised text is shown in; NORMAL leaves it as it is.
 */
#pragma once

#include <cstdint>

enum class LettersType : std::uint8_t { NORMAL = 0, UPPER = 1, LOWER = 2 };
