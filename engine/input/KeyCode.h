#pragma once

namespace engine {

// The keys the game and its text fields read. Escape is the phone's back key.
enum class KeyCode {
    None,
    Escape,
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    LeftShift,
    LeftControl,
    Count, // not a key: the size of the key tables
};

} // namespace engine
