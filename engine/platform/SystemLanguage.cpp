/*
 * Works out a language name from locale environment variables. Current returns the pinned override
 * if there is one; otherwise it hands getenv to FromEnvironment, which chooses between the
 * LANGUAGE list and the locale variables and passes each candidate to FromLocaleName. That method
 * cuts the language code out of the locale name and looks it up in the tables below. The override
 * is the one piece of mutable state, guarded by a mutex; the environment is read afresh on each
 * call that finds no override.
 */
#include "engine/platform/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// A function-local static is built on first use, so Current also works when called from another
// file's static initialiser.
std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

// Touch the value only while holding OverrideMutex.
std::optional<std::string>& Override() {
    static std::optional<std::string> value;
    return value;
}

// ISO 639-1 codes (and the three Norwegian ones) of the languages the platform can report.
constexpr std::array<std::pair<std::string_view, std::string_view>, 44> LanguageNames = {{
    {"af", "Afrikaans"},  {"ar", "Arabic"},        {"be", "Belarusian"},    {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},        {"de", "German"},
    {"el", "Greek"},      {"en", "English"},       {"es", "Spanish"},       {"et", "Estonian"},
    {"eu", "Basque"},     {"fi", "Finnish"},       {"fo", "Faroese"},       {"fr", "French"},
    {"he", "Hebrew"},     {"hi", "Hindi"},         {"hr", "SerboCroatian"}, {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"is", "Icelandic"},     {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},     {"lt", "Lithuanian"},    {"lv", "Latvian"},       {"nb", "Norwegian"},
    {"nl", "Dutch"},      {"nn", "Norwegian"},     {"no", "Norwegian"},     {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},      {"ru", "Russian"},       {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sr", "SerboCroatian"}, {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"zh", "ChineseSimplified"},
}};

// Old glibc names of Hebrew and Indonesian.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> ObsoleteCodes = {{
    {"iw", "he"},
    {"in", "id"},
}};

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // The cast matters where char is signed: std::tolower is undefined for negative values
        // other than EOF, which bytes above 127 would become.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

std::string Uppercase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

// "C.UTF-8" counts too. An empty locale does not, so LANGUAGE still applies when none of the three
// locale variables is set.
bool IsCLocale(std::string_view locale) {
    return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

// Treats an empty variable like an unset one, so LC_ALL="" falls through to LC_MESSAGES.
const char* NonEmpty(const SystemLanguage::EnvironmentReader& reader, const char* name) {
    const char* value = reader(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

} // namespace

std::string SystemLanguage::Current() {
    {
        // The inner scope releases the lock before the environment is read; the override is copied
        // out while the lock is still held.
        std::lock_guard lock(OverrideMutex());
        if (Override()) {
            return *Override();
        }
    }
    return FromEnvironment([](const char* name) -> const char* { return std::getenv(name); });
}

void SystemLanguage::SetOverride(std::optional<std::string> language) {
    std::lock_guard lock(OverrideMutex());
    Override() = std::move(language);
}

std::string SystemLanguage::FromEnvironment(const EnvironmentReader& reader) {
    std::string_view locale;
    // The first non-empty variable wins even if it names no known language: LC_ALL=C with
    // LANG=de_DE gives "Unknown", not "German".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = NonEmpty(reader, name)) {
            locale = value;
            break;
        }
    }
    // gettext ignores LANGUAGE when messages are in the C locale; so do we.
    if (const char* list = NonEmpty(reader, "LANGUAGE"); list != nullptr && !IsCLocale(locale)) {
        std::string_view remaining = list;
        // Entries that name no known language are skipped: "xx:pt_BR:de" tries "xx", then returns
        // "Portuguese" for "pt_BR". If none matches, the locale itself decides.
        while (!remaining.empty()) {
            const std::size_t colon = remaining.find(':');
            const std::string language = FromLocaleName(remaining.substr(0, colon));
            if (language != Unknown) {
                return language;
            }
            // The last entry has no colon. Without this test npos + 1 would wrap to 0 and the loop
            // would repeat that entry forever.
            remaining = colon == std::string_view::npos ? std::string_view{} : remaining.substr(colon + 1);
        }
    }
    return locale.empty() ? std::string(Unknown) : FromLocaleName(locale);
}

std::string SystemLanguage::FromLocaleName(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 tags use "-" instead of "_".
    const std::size_t languageEnd = locale.find_first_of("_-.@");
    // With no separator, languageEnd is npos and substr takes the whole name.
    std::string language = Lowercase(locale.substr(0, languageEnd));
    for (const auto& [obsolete, current] : ObsoleteCodes) {
        if (language == obsolete) {
            language = current;
        }
    }
    // Chinese is settled here because the script depends on what follows the code: "zh_TW.UTF-8"
    // leaves "TW", "zh-Hant-TW" leaves "HANT", both traditional. A bare "zh" or "zh.UTF-8" leaves
    // the territory empty and counts as simplified.
    if (language == "zh") {
        std::string territory;
        if (languageEnd != std::string_view::npos &&
            (locale[languageEnd] == '_' || locale[languageEnd] == '-')) {
            const std::string_view rest = locale.substr(languageEnd + 1);
            territory = Uppercase(rest.substr(0, rest.find_first_of("_-.@")));
        }
        const bool traditional =
            territory == "TW" || territory == "HK" || territory == "MO" || territory == "HANT";
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (const auto& [code, name] : LanguageNames) {
        if (code == language) {
            return std::string(name);
        }
    }
    return std::string(Unknown);
}

} // namespace engine
