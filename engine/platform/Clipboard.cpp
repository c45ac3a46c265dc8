/*
 * Remembers the last text and passes it to the installed writer, if there is one. One mutex guards
 * both.
 */
#include "engine/platform/Clipboard.h"

#include <mutex>

namespace engine {
namespace {

struct ClipboardState {
    std::mutex mutex;
    Clipboard::Writer writer;
    std::string lastText;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

} // namespace

bool Clipboard::SetText(const std::string& text) {
    Writer writer;
    {
        std::lock_guard lock(State().mutex);
        // Stored before the writer runs, so lastText() returns this text even when the writer
        // reports failure.
        State().lastText = text;
        writer = State().writer;
    }
    // Called on a copy, outside the lock, so a writer may use Clipboard itself.
    return writer ? writer(text) : true;
}

std::string Clipboard::lastText() {
    std::lock_guard lock(State().mutex);
    return State().lastText;
}

void Clipboard::SetWriter(Writer writer) {
    std::lock_guard lock(State().mutex);
    State().writer = std::move(writer);
}

void Clipboard::Reset() {
    std::lock_guard lock(State().mutex);
    State().writer = {};
    State().lastText.clear();
}

} // namespace engine
