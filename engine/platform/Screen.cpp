/*
 * Stores the screen's size, density and optional safe area in one static record, with each getter
 * and setter locking the same mutex.
 */
#include "engine/platform/Screen.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace engine {
namespace {

struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 420.0f;
    std::optional<Rect> safeArea;
};

std::mutex& StateMutex() {
    static std::mutex mutex;
    return mutex;
}

ScreenState& State() {
    static ScreenState state;
    return state;
}

} // namespace

int Screen::width() {
    std::lock_guard lock(StateMutex());
    return State().width;
}

int Screen::height() {
    std::lock_guard lock(StateMutex());
    return State().height;
}

float Screen::dpi() {
    std::lock_guard lock(StateMutex());
    return State().dpi;
}

Rect Screen::safeArea() {
    std::lock_guard lock(StateMutex());
    const ScreenState& state = State();
    // An area that was set is returned as it is, even after SetSize; it is neither scaled nor
    // clipped to the new size.
    if (state.safeArea) {
        return *state.safeArea;
    }
    // Computed on each call, so it follows the size: the defaults give (0, 0, 1080, 1920).
    return Rect(0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height));
}

void Screen::SetSize(int width, int height) {
    std::lock_guard lock(StateMutex());
    State().width = std::max(width, 0);
    State().height = std::max(height, 0);
}

void Screen::SetDpi(float dpi) {
    std::lock_guard lock(StateMutex());
    State().dpi = dpi;
}

void Screen::SetSafeArea(const Rect& area) {
    std::lock_guard lock(StateMutex());
    State().safeArea = area;
}

void Screen::ClearSafeArea() {
    std::lock_guard lock(StateMutex());
    State().safeArea.reset();
}

void Screen::ResetToDefaults() {
    std::lock_guard lock(StateMutex());
    // A fresh ScreenState carries the defaults from its member initialisers and no safe area.
    State() = ScreenState{};
}

} // namespace engine
