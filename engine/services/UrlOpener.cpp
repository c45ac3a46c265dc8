/*
 * Checks a URL's scheme against an allow-list, starts xdg-open for it when the settings and the
 * machine permit, and puts the outcome in a journal and an in-memory list. Open drives all this
 * and keeps the pid of each child it starts, so that a later call can collect it. Settings,
 * records and pids form one process-wide state behind a non-recursive mutex, which is taken in
 * short steps and not held while a process is started or the journal is written.
 */
#include "engine/services/UrlOpener.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/services/ServiceJournal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {
namespace {

std::vector<std::string> DefaultSchemes() {
    return {"https", "http", "mailto", "market"};
}

struct OpenerState {
    std::vector<std::string> allowedSchemes = DefaultSchemes();
    bool desktopHandOff = false;
    std::vector<UrlOpenRecord> records;
    std::vector<pid_t> children;
};

// Like State and Journal below, a function-local static: built on first use, so it does not depend
// on the order in which globals are initialised.
std::mutex& StateMutex() {
    static std::mutex mutex;
    return mutex;
}

OpenerState& State() {
    static OpenerState state;
    return state;
}

ServiceJournal& Journal() {
    static ServiceJournal journal("url_opener.jsonl");
    return journal;
}

// Maps ASCII only, so the result does not change with the C locale as that of std::tolower can.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool HasControlCharacters(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
        // character; the cast makes it 195.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

// A refused URL may carry line breaks or NULs; the log gets them escaped, one line per URL.
std::string Printable(std::string_view url) {
    std::string text;
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            // An escape takes four characters and the terminator: a line feed becomes \x0a.
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\x%02x", byte);
            text += escaped;
        } else {
            text.push_back(c);
        }
    }
    return text;
}

bool DisplayPresent() {
    // A variable that is set but empty counts as no display; no connection is tried.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

// Caller holds StateMutex. xdg-open usually exits quickly; collect it on a later call.
void ReapChildren(OpenerState& state) {
    std::erase_if(state.children, [](pid_t pid) {
        int status = 0;
        // 0 means the child is still running, so its pid stays. Its own pid means it has been
        // collected, -1 that there is nothing to collect; both drop the entry. Children never
        // waited for would remain as zombies.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

// The URL is one argv entry, never parsed by a shell.
bool SpawnXdgOpen(const std::string& url, pid_t& pid) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        return false;
    }
    // With its three standard streams on /dev/null, the child neither reads the terminal nor mixes
    // its messages into the program's output.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // argv needs writable char pointers, hence the local copies.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    const int result = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // Success means that the process was started, not that the URL was opened; the exit status is
    // discarded when the child is collected.
    return result == 0;
}

} // namespace

std::string_view UrlOpenOutcomeName(UrlOpenOutcome outcome) {
    switch (outcome) {
    case UrlOpenOutcome::Refused:
        return "refused";
    case UrlOpenOutcome::Recorded:
        return "recorded";
    case UrlOpenOutcome::HandedOff:
        return "handed_off";
    case UrlOpenOutcome::HandOffFailed:
        return "hand_off_failed";
    }
    // Reached only by a value outside the enum.
    return "refused";
}

void UrlOpener::Install() {
    // Open's result is dropped here, so a refusal shows only in the log, the records and the
    // journal.
    Application::SetUrlHandler([](const std::string& url) { Open(url); });
}

std::optional<std::string> UrlOpener::SchemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    // url[0] is read only after a colon was found, so an empty URL is never indexed. ":x" and
    // "1a:x" have no scheme.
    if (colon == std::string_view::npos || colon == 0 || !IsAlpha(url[0])) {
        return std::nullopt;
    }
    std::string scheme;
    scheme.reserve(colon);
    for (char c : url.substr(0, colon)) {
        // One other character voids the whole scheme: "a/b:c" gives none, while "MailTo:x" gives
        // "mailto".
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') {
            return std::nullopt;
        }
        scheme.push_back(Lower(c));
    }
    return scheme;
}

// Takes the state mutex itself, so a caller must not hold it.
bool UrlOpener::IsAllowed(std::string_view url) {
    if (HasControlCharacters(url)) {
        return false;
    }
    const auto scheme = SchemeOf(url);
    if (!scheme) {
        return false;
    }
    std::lock_guard lock(StateMutex());
    const auto& allowed = State().allowedSchemes;
    return std::find(allowed.begin(), allowed.end(), *scheme) != allowed.end();
}

bool UrlOpener::Open(std::string_view url) {
    // The scheme is filled in before the check, so a refused record still shows which one was
    // turned down.
    UrlOpenRecord record{std::string(url), SchemeOf(url).value_or(""), UrlOpenOutcome::Refused};
    if (!IsAllowed(url)) {
        Log::Warning("[UrlOpener] refused URL: " + Printable(record.url));
    } else {
        record.outcome = UrlOpenOutcome::Recorded;
        // A scheme added through SetAllowedSchemes is accepted, but outside these three it goes no
        // further than Recorded.
        const bool desktopScheme =
            record.scheme == "http" || record.scheme == "https" || record.scheme == "mailto";
        bool handOff = false;
        {
            std::lock_guard lock(StateMutex());
            // The flag is copied out so that the lock is free again before the spawn.
            handOff = State().desktopHandOff;
        }
        if (handOff && desktopScheme && DisplayPresent()) {
            pid_t pid = 0;
            if (SpawnXdgOpen(record.url, pid)) {
                record.outcome = UrlOpenOutcome::HandedOff;
                std::lock_guard lock(StateMutex());
                State().children.push_back(pid);
            } else {
                record.outcome = UrlOpenOutcome::HandOffFailed;
                Log::Warning("[UrlOpener] could not start xdg-open");
            }
        }
    }
    // Journalled before the record is moved into the list, which empties its strings.
    Journal().Append({{"url", record.url},
                      {"scheme", record.scheme},
                      {"outcome", std::string(UrlOpenOutcomeName(record.outcome))}});
    const bool accepted = record.outcome != UrlOpenOutcome::Refused;
    std::lock_guard lock(StateMutex());
    ReapChildren(State());
    State().records.push_back(std::move(record));
    return accepted;
}

void UrlOpener::SetAllowedSchemes(std::vector<std::string> schemes) {
    for (std::string& scheme : schemes) {
        // IsAllowed compares exactly with the lower-case result of SchemeOf, so "HTTPS" must be
        // stored as "https". An empty list refuses every URL.
        std::transform(scheme.begin(), scheme.end(), scheme.begin(), Lower);
    }
    std::lock_guard lock(StateMutex());
    State().allowedSchemes = std::move(schemes);
}

std::vector<std::string> UrlOpener::allowedSchemes() {
    std::lock_guard lock(StateMutex());
    return State().allowedSchemes;
}

void UrlOpener::SetDesktopHandOff(bool enabled) {
    std::lock_guard lock(StateMutex());
    State().desktopHandOff = enabled;
}

bool UrlOpener::desktopHandOff() {
    std::lock_guard lock(StateMutex());
    return State().desktopHandOff;
}

std::vector<UrlOpenRecord> UrlOpener::Records() {
    std::lock_guard lock(StateMutex());
    return State().records;
}

void UrlOpener::ClearRecords() {
    {
        std::lock_guard lock(StateMutex());
        State().records.clear();
    }
    Journal().Clear();
}

void UrlOpener::ResetToDefaults() {
    {
        std::lock_guard lock(StateMutex());
        OpenerState& state = State();
        ReapChildren(state);
        // Children still running are carried over, because replacing the state would lose their
        // pids and leave nothing to collect them by.
        std::vector<pid_t> children = std::move(state.children);
        state = OpenerState{};
        state.children = std::move(children);
    }
    Journal().Clear();
}

} // namespace engine
