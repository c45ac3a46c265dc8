#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class UrlOpenOutcome {
    Refused,       // no scheme, a scheme outside the allow-list, or control characters
    Recorded,      // accepted; nothing on this machine opens it (hand-off off, no display, store links)
    HandedOff,     // given to xdg-open
    HandOffFailed, // accepted, but xdg-open could not be started
};

std::string_view UrlOpenOutcomeName(UrlOpenOutcome outcome);

struct UrlOpenRecord {
    std::string url;
    std::string scheme; // lower-case; empty when the URL has none
    UrlOpenOutcome outcome = UrlOpenOutcome::Refused;
};

// Where Application::OpenURL goes once installed. Every URL asked for is recorded (in memory and in
// persistentDataPath()/services/url_opener.jsonl), refused ones too. Only http, https and mailto are
// handed to the desktop, and only when the hand-off is switched on and a display is present.
class UrlOpener {
public:
    // Makes Application::OpenURL call Open.
    static void Install();

    // true when the URL was accepted (whatever happened to it next).
    static bool Open(std::string_view url);

    // The scheme before ":" (letters, digits, "+", "-", "." after a leading letter), lower-cased.
    static std::optional<std::string> SchemeOf(std::string_view url);
    static bool IsAllowed(std::string_view url);

    // Default: https, http, mailto and the store's "market". Compared case-insensitively.
    static void SetAllowedSchemes(std::vector<std::string> schemes);
    static std::vector<std::string> allowedSchemes();

    // Off by default; the app switches it on for a desktop run.
    static void SetDesktopHandOff(bool enabled);
    static bool desktopHandOff();

    static std::vector<UrlOpenRecord> Records();
    static void ClearRecords();

    // Default allow-list, hand-off off, records forgotten (does not uninstall).
    static void ResetToDefaults();
};

} // namespace engine
