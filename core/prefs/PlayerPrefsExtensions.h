#pragma once

#include "engine/base/DateTime.h"

#include <string_view>

// Boolean and date forms over the preference store, keyed by literal texts. None of them flushes.
class PlayerPrefsExtensions {
public:
    // An existing key reads as true only when it holds the integer 1. A missing key is stored with the
    // default (1 or 0) and the default is returned.
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);

    // Stored as the decimal text of the date's 64-bit binary form (ticks and kind). A missing key is
    // stored with the default, which is returned. A stored text that is no such number is logged and
    // gives the default, leaving the stored text as it is.
    static engine::DateTime GetDate(std::string_view key, engine::DateTime defaultValue);
    static void SetDate(std::string_view key, engine::DateTime value);
};
