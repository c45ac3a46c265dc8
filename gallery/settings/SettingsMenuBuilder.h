#pragma once

namespace engine {
class RectTransform;
}
class UISettingsMenu;

// The settings menu built in code over `canvas` (stretched; shown only while open): a card with the
// title (a hidden tap target for debug mode), the eight switches, the area-size field, the buttons, the
// row of the maker's other apps, the version line (a hidden tap target for cache clearing) and the
// reset-progress confirmation above it. Queue the returned menu for injection (or bind it) before it
// wakes; a main menu opens it with UISettingsMenu::Open.
UISettingsMenu* BuildSettingsMenu(engine::RectTransform* canvas);
