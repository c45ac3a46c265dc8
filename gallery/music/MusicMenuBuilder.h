#pragma once

namespace engine {
class Button;
class RectTransform;
} // namespace engine
class UIMusicMenu;

struct MusicMenuParts {
    UIMusicMenu* menu = nullptr;
    // The colouring screen's music button: a note at the top right with the badge of new tracks.
    engine::Button* openButton = nullptr;
};

// The music menu built in code over `canvas`: the list card sliding up from the bottom (a title, the
// close button, the hint to unlock more and the rows), the page that announces an unlocked track, and
// the screen's music button with its badge and its "now playing" mark (the menu's button tween). Queue
// the menu for injection (or bind it) before it wakes; the button opens it.
MusicMenuParts BuildMusicMenu(engine::RectTransform* canvas);
