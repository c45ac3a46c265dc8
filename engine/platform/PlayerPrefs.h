#pragma once

#include <string>
#include <string_view>

namespace engine {

// The key-value preference store: integers, floats and texts under text keys. Writes stay in memory
// until Save (or the quit flush). The file, "prefs.json" in persistentDataPath(), is read on first use;
// a save writes "prefs.json.new", which replaces the file while the replaced one is kept as
// "prefs.json.old". A missing or damaged file is read from ".old" (and never moved onto it); with
// neither readable the store starts empty. Safe from any thread.
class PlayerPrefs {
public:
    static constexpr std::string_view FileName = "prefs.json";

    // A key holds one value of one type; setting another type replaces it. Reading a missing key, or a
    // key that holds another type, gives the default.
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store crash-safely when it changed since the last save; false when the write failed
    // (the changes stay pending for the next Save).
    static bool Save();

    // The file this store reads and writes: fixed at first use from persistentDataPath().
    static std::string filePath();

    // Forgets the in-memory store, unsaved changes included; the next access reads the file again.
    static void ResetToDefaults();
};

} // namespace engine
