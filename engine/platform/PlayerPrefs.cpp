/*
 * Holds typed settings in one in-memory map and mirrors them to a JSON file. The getters and
 * setters lock StateMutex and call EnsureLoaded, so the first access reads the file and later ones
 * work on memory. Changes pass through MarkDirty, which also arranges a save at quit. Save turns
 * the entries into text under StateMutex, then writes the file with only SaveMutex held, so slow
 * disk work does not block readers. Where both mutexes are needed, SaveMutex is taken first.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <variant>

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;
using Entries = std::map<std::string, Value, std::less<>>;

// Guarded by StateMutex. The path is set at load and stays until ResetToDefaults, even if
// persistentDataPath() changes in between.
struct PrefsState {
    bool loaded = false;
    bool dirty = false;
    // The file was there but did not read: the next save replaces it without moving it onto ".old",
    // which may hold the copy the store was read from.
    bool primaryUnread = false;
    std::string path;
    Entries entries;
};

std::mutex& StateMutex() {
    static std::mutex mutex;
    return mutex;
}

// Serialises whole saves, so two savers cannot publish their snapshots out of order.
std::mutex& SaveMutex() {
    static std::mutex mutex;
    return mutex;
}

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Identity of the store's quit hook.
// The save at quit, added with the first change; guarded by StateMutex.
Subscription& QuitHook() {
    static Subscription hook;
    return hook;
}

// JSON has no NaN or infinities; those floats are kept as text.
nlohmann::json FloatToJson(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Widening a float to double is exact, so the stored number converts back to the same float.
    return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const nlohmann::json& value) {
    // Whole numbers are accepted as well: a hand-edited 3 loads as 3.0f.
    if (value.is_number()) {
        return static_cast<float>(value.get<double>());
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == "Infinity") {
            return std::numeric_limits<float>::infinity();
        }
        if (text == "-Infinity") {
            return -std::numeric_limits<float>::infinity();
        }
    }
    return std::nullopt;
}

std::optional<int> IntFromJson(const nlohmann::json& value) {
    // A number written with a fraction, such as 3.0, is not an integer in JSON terms and is
    // refused; so is 3000000000, which is above the int maximum of 2147483647.
    if (value.is_number_integer()) {
        const auto wide = value.get<long long>();
        if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()) {
            return static_cast<int>(wide);
        }
    }
    return std::nullopt;
}

// Splits the map into one section per type, because JSON alone would not tell the float 2 from the
// int 2 on reading. A key has a single variant value, so it lands in exactly one section.
std::string Serialize(const Entries& entries) {
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json floats = nlohmann::json::object();
    nlohmann::json strings = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        if (const int* i = std::get_if<int>(&value)) {
            ints[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            floats[key] = FloatToJson(*f);
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    nlohmann::json root = {{"format", 1}, {"ints", ints}, {"floats", floats}, {"strings", strings}};
    // Replace invalid UTF-8 instead of throwing: a key or text is stored as the caller gave it.
    return root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
}

// Reads the file leniently: an entry of the wrong shape is skipped; nullopt when the text is not a JSON
// object (damaged or cut short).
std::optional<Entries> Parse(const std::string& text, const std::string& path) {
    Entries entries;
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // tested below.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Warning("[PlayerPrefs] unreadable preferences file: " + path);
        return std::nullopt;
    }
    // A section that is missing or is not an object gives nullptr and counts as empty, so the
    // other sections still load.
    const auto section = [&root](const char* name) -> const nlohmann::json* {
        auto it = root.find(name);
        return it != root.end() && it->is_object() ? &*it : nullptr;
    };
    std::size_t skipped = 0;
    if (const nlohmann::json* ints = section("ints")) {
        for (const auto& [key, value] : ints->items()) {
            if (auto parsed = IntFromJson(value)) {
                // Sections are read as ints, floats, strings into one map, so a key present in two
                // of them keeps the value from the later one.
                entries[key] = *parsed;
            } else {
                ++skipped;
            }
        }
    }
    if (const nlohmann::json* floats = section("floats")) {
        for (const auto& [key, value] : floats->items()) {
            if (auto parsed = FloatFromJson(value)) {
                entries[key] = *parsed;
            } else {
                ++skipped;
            }
        }
    }
    if (const nlohmann::json* strings = section("strings")) {
        for (const auto& [key, value] : strings->items()) {
            if (value.is_string()) {
                entries[key] = value.get<std::string>();
            } else {
                ++skipped;
            }
        }
    }
    if (skipped > 0) {
        Log::Warning("[PlayerPrefs] skipped " + std::to_string(skipped) + " malformed entries in " + path);
    }
    return entries;
}

// Caller holds StateMutex.
void EnsureLoaded(PrefsState& state) {
    if (state.loaded) {
        return;
    }
    // Set before reading, so a failed read is not retried on each access; the store goes on with
    // what the fallbacks below give it.
    state.loaded = true;
    state.dirty = false;
    state.path = (std::filesystem::path(Application::persistentDataPath()) / PlayerPrefs::FileName).string();
    state.entries.clear();
    state.primaryUnread = false;
    if (Files::IsFile(state.path)) {
        const std::optional<std::string> text = Files::ReadAllText(state.path);
        // Text that could not be read at all skips Parse and takes the same path as damaged text.
        if (std::optional<Entries> entries = text ? Parse(*text, state.path) : std::nullopt) {
            state.entries = std::move(*entries);
            return;
        }
        state.primaryUnread = true;
    }
    // Missing or damaged: the copy the last save replaced.
    const std::string backup = state.path + ".old";
    // No existence check is needed, as a missing copy reads as nullopt. If the main file is
    // missing as well, as on a first start, the store begins empty without a warning.
    if (const std::optional<std::string> text = Files::ReadAllText(backup)) {
        if (std::optional<Entries> entries = Parse(*text, backup)) {
            state.entries = std::move(*entries);
            if (state.primaryUnread) {
                Log::Warning("[PlayerPrefs] read the previous copy " + backup);
            }
            return;
        }
    }
    if (state.primaryUnread) {
        Log::Warning("[PlayerPrefs] no readable preferences, starting empty: " + state.path);
    }
}

// Caller holds StateMutex.
void MarkDirty(PrefsState& state) {
    state.dirty = true;
    // One subscription serves all changes. After ResetToDefaults drops it, the next change
    // subscribes again.
    if (!QuitHook().IsSubscribed()) {
        QuitHook() = Application::AddQuitHook([] { PlayerPrefs::Save(); }, QuitHookPhase::Flush);
    }
}

// Marks the store dirty even when the new value equals the old one.
void Store(std::string_view key, Value value) {
    std::lock_guard lock(StateMutex());
    PrefsState& state = State();
    EnsureLoaded(state);
    // The map's transparent comparator lets find take the string_view directly; a std::string key
    // is built only for a new entry.
    auto it = state.entries.find(key);
    if (it == state.entries.end()) {
        state.entries.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    MarkDirty(state);
}

template <class T>
T Fetch(std::string_view key, T defaultValue) {
    std::lock_guard lock(StateMutex());
    PrefsState& state = State();
    EnsureLoaded(state);
    auto it = state.entries.find(key);
    if (it == state.entries.end()) {
        return defaultValue;
    }
    // The stored type must match exactly and nothing is converted: after SetInt("a", 5),
    // GetFloat("a", 1.0f) gives 1.0f.
    if (const T* value = std::get_if<T>(&it->second)) {
        return *value;
    }
    return defaultValue;
}

} // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store(key, value);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Fetch<int>(key, defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Fetch<float>(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Fetch<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(StateMutex());
    PrefsState& state = State();
    EnsureLoaded(state);
    return state.entries.find(key) != state.entries.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(StateMutex());
    PrefsState& state = State();
    EnsureLoaded(state);
    auto it = state.entries.find(key);
    // Deleting an absent key leaves the store unchanged, so it causes no write.
    if (it != state.entries.end()) {
        state.entries.erase(it);
        MarkDirty(state);
    }
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(StateMutex());
    PrefsState& state = State();
    EnsureLoaded(state);
    state.entries.clear();
    MarkDirty(state);
}

// Takes StateMutex itself, so it must not be called while that mutex is held.
bool PlayerPrefs::Save() {
    std::lock_guard saveLock(SaveMutex());
    std::string text;
    std::string path;
    bool keepBackup = false;
    {
        std::lock_guard lock(StateMutex());
        PrefsState& state = State();
        EnsureLoaded(state);
        // With nothing pending this succeeds without touching the file, although a first call
        // still loads the store.
        if (!state.dirty) {
            return true;
        }
        text = Serialize(state.entries);
        path = state.path;
        keepBackup = state.primaryUnread;
        // Cleared together with taking the snapshot, not after the write: a change made during the
        // write sets it again and is picked up by the next Save.
        state.dirty = false;
    }
    Files::CreateDirectories(std::filesystem::path(path).parent_path());
    // As the model files: written to ".new", which replaces the file while the replaced one becomes
    // ".old"; a file that did not read never takes the place of the copy.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    if (keepBackup ? Files::ReplaceKeepingBackup(path, bytes) : Files::ReplaceWithBackup(path, bytes)) {
        if (keepBackup) {
            std::lock_guard lock(StateMutex());
            // The file now holds this store's own text, so later saves may move it to ".old"
            // again.
            State().primaryUnread = false;
        }
        return true;
    }
    Log::Error("[PlayerPrefs] could not save " + path);
    std::lock_guard lock(StateMutex());
    // primaryUnread keeps its value here, so a retry still spares the backup.
    State().dirty = true;
    return false;
}

std::string PlayerPrefs::filePath() {
    std::lock_guard lock(StateMutex());
    PrefsState& state = State();
    EnsureLoaded(state);
    return state.path;
}

void PlayerPrefs::ResetToDefaults() {
    {
        // Waits for a running save to finish; otherwise its last steps could set flags on the
        // fresh state.
        std::lock_guard saveLock(SaveMutex());
        std::lock_guard lock(StateMutex());
        State() = PrefsState{};
        QuitHook().Unsubscribe();
    }
}

} // namespace engine
