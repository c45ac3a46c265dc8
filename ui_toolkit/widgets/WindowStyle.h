#pragma once

#include "engine/base/Color.h"

// What the game's windows and menus built in code share: the canvas width they are laid out for and
// the colours of their words.
namespace window_style {

// The canvas is laid out this many units wide at every screen shape.
inline constexpr float PageWidth = 1080.0f;
// Titles and body text.
inline constexpr engine::Color Ink{0.16f, 0.14f, 0.26f, 1.0f};
// Secondary text.
inline constexpr engine::Color Muted{0.38f, 0.36f, 0.46f, 1.0f};

} // namespace window_style
