#pragma once

#include "core/enums/GameEnums.h"
#include "core/prefs/PrefsObjectJson.h"
#include "engine/platform/PlayerPrefs.h"

#include <optional>
#include <string>
#include <string_view>

// Typed access to the preference store under the names of GameEnums::UserPrefsKeys or under literal
// keys. Writes stay in memory until the store is flushed; `save` flushes right after the write. A
// missing key gives the default. Main thread only; no state of its own.
class UserPrefsManager {
public:
    using Key = GameEnums::UserPrefsKeys;

    // The member's name, the key it is stored under ("last_assets_folder").
    static std::string GetKey(Key key);

    static std::string GetString(Key key, std::string_view defaultValue = {});
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(Key key, std::string_view value, bool save);
    static void SetString(std::string_view key, std::string_view value, bool save);

    // Stored as the integer 1 or 0; only a stored 1 reads as true.
    static bool GetBoolean(Key key, bool defaultValue = false);
    static bool GetBoolean(std::string_view key, bool defaultValue = false);
    static void SetBoolean(Key key, bool value, bool save);
    static void SetBoolean(std::string_view key, bool value, bool save);

    static int GetInt(Key key, int defaultValue = 0);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(Key key, int value, bool save);
    static void SetInt(std::string_view key, int value, bool save);

    // An object as its JSON text (see PrefsObjectJson). A missing or empty text, or one that is not a
    // JSON object, gives the default; otherwise members that do not fit keep T's own defaults.
    template <PrefsObject T>
    static T GetObj(Key key, T defaultValue) {
        return GetObj<T>(std::string_view(GetKey(key)), std::move(defaultValue));
    }
    template <PrefsObject T>
    static T GetObj(std::string_view key, T defaultValue) {
        const std::string text = engine::PlayerPrefs::GetString(key, "");
        if (text.empty()) {
            return defaultValue;
        }
        std::optional<T> parsed = PrefsObjectJson::FromJson<T>(text);
        return parsed ? std::move(*parsed) : std::move(defaultValue);
    }

    template <PrefsObject T>
    static void SetObj(Key key, const T& value, bool save) {
        SetString(key, PrefsObjectJson::ToJson(value), save);
    }
    template <PrefsObject T>
    static void SetObj(std::string_view key, const T& value, bool save) {
        SetString(key, PrefsObjectJson::ToJson(value), save);
    }
    // No value writes nothing (and flushes nothing).
    template <PrefsObject T>
    static void SetObj(Key key, const std::optional<T>& value, bool save) {
        if (value) {
            SetObj(key, *value, save);
        }
    }
    template <PrefsObject T>
    static void SetObj(std::string_view key, const std::optional<T>& value, bool save) {
        if (value) {
            SetObj(key, *value, save);
        }
    }

private:
    static void Flush(bool save);
};
