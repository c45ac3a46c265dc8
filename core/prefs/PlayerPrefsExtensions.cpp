/*
 * Maps booleans to the integers 1 and 0, and dates to decimal text, since a 64-bit value does not
 * fit the store's integer form. Reading a missing key also writes it.
 */
#include "core/prefs/PlayerPrefsExtensions.h"

#include "engine/base/Invariant.h"
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"

#include <string>

bool PlayerPrefsExtensions::GetBool(std::string_view key, bool defaultValue) {
    if (engine::PlayerPrefs::HasKey(key)) {
        return engine::PlayerPrefs::GetInt(key, 0) == 1;
    }
    // Storing the default fixes it: a later call with a different default still returns this one.
    SetBool(key, defaultValue);
    return defaultValue;
}

void PlayerPrefsExtensions::SetBool(std::string_view key, bool value) {
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

engine::DateTime PlayerPrefsExtensions::GetDate(std::string_view key, engine::DateTime defaultValue) {
    if (!engine::PlayerPrefs::HasKey(key)) {
        SetDate(key, defaultValue);
        return defaultValue;
    }
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    // Two checks have to pass: the text parses as a 64-bit integer, and that integer is a valid
    // binary date. Failing either leads to the log below.
    if (const std::optional<int64_t> binary = engine::Invariant::ParseInt64(text)) {
        if (const std::optional<engine::DateTime> date = engine::DateTime::TryFromBinary(*binary)) {
            return *date;
        }
    }
    engine::Log::Error("[PlayerPrefsExtensions] preference \"" + std::string(key) + "\" holds no date: \"" +
                       text + "\"");
    return defaultValue;
}

void PlayerPrefsExtensions::SetDate(std::string_view key, engine::DateTime value) {
    engine::PlayerPrefs::SetString(key, std::to_string(value.ToBinary()));
}
