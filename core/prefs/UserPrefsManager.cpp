/*
 * Each accessor taking an enumeration member turns it into its name and hands over to the overload
 * taking a text key, which talks to the store. Booleans share the integer form, and writes end in
 * one common flush step.
 */
#include "core/prefs/UserPrefsManager.h"

std::string UserPrefsManager::GetKey(Key key) {
    return GameEnums::ToString(key);
}

std::string UserPrefsManager::GetString(Key key, std::string_view defaultValue) {
    // The explicit view selects the text overload; the temporary string behind it lives until the
    // call has returned.
    return GetString(std::string_view(GetKey(key)), defaultValue);
}

std::string UserPrefsManager::GetString(std::string_view key, std::string_view defaultValue) {
    return engine::PlayerPrefs::GetString(key, defaultValue);
}

void UserPrefsManager::SetString(Key key, std::string_view value, bool save) {
    SetString(std::string_view(GetKey(key)), value, save);
}

void UserPrefsManager::SetString(std::string_view key, std::string_view value, bool save) {
    engine::PlayerPrefs::SetString(key, value);
    Flush(save);
}

bool UserPrefsManager::GetBoolean(Key key, bool defaultValue) {
    return GetBoolean(std::string_view(GetKey(key)), defaultValue);
}

bool UserPrefsManager::GetBoolean(std::string_view key, bool defaultValue) {
    // The default travels as 1 or 0, so a missing key gives it back unchanged, and nothing is
    // stored. A stored 2 reads as false.
    return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void UserPrefsManager::SetBoolean(Key key, bool value, bool save) {
    SetBoolean(std::string_view(GetKey(key)), value, save);
}

void UserPrefsManager::SetBoolean(std::string_view key, bool value, bool save) {
    SetInt(key, value ? 1 : 0, save);
}

int UserPrefsManager::GetInt(Key key, int defaultValue) {
    return GetInt(std::string_view(GetKey(key)), defaultValue);
}

int UserPrefsManager::GetInt(std::string_view key, int defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue);
}

void UserPrefsManager::SetInt(Key key, int value, bool save) {
    SetInt(std::string_view(GetKey(key)), value, save);
}

void UserPrefsManager::SetInt(std::string_view key, int value, bool save) {
    engine::PlayerPrefs::SetInt(key, value);
    Flush(save);
}

void UserPrefsManager::Flush(bool save) {
    // Passing false lets several writes share one later flush.
    if (save) {
        engine::PlayerPrefs::Save();
    }
}
