#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device's system language by its platform name ("English", "German", "ChineseSimplified", ...).
// On the desktop it comes from the POSIX locale environment the way gettext reads it: LANGUAGE (a
// colon-separated priority list) first, unless the locale is "C"/"POSIX", then LC_ALL, LC_MESSAGES and
// LANG. "Unknown" when nothing names a known language. Safe from any thread.
class SystemLanguage {
public:
    static constexpr std::string_view Unknown = "Unknown";

    using EnvironmentReader = std::function<const char*(const char* name)>;

    static std::string Current();
    // Pins the answer (tests, a command-line option); nullopt goes back to the environment.
    static void SetOverride(std::optional<std::string> language);

    // The language that this environment names; reader stands in for getenv.
    static std::string FromEnvironment(const EnvironmentReader& reader);

    // "de_DE.UTF-8" -> "German", "zh_TW" -> "ChineseTraditional", "pt-BR" -> "Portuguese", "C" -> "Unknown".
    static std::string FromLocaleName(std::string_view locale);
};

} // namespace engine
