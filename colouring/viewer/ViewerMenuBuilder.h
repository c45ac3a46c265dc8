#pragma once

namespace engine {
class RectTransform;
}
class UIHardModeInfo;
class UIViewerMenu;

// The viewer menu and the hard-mode window of the colouring screen, built in code over `canvas`.
// Queue (or bind) the returned components for injection before they wake.

// The top bar: back at the left, music and share at the right, the picture's key (debug mode) in the
// middle, the all-in test (debug mode) beside the back button. It starts above the screen and slides in with
// the screen's full intro. The bar's object also carries the screen's back for when the back-key stack
// is empty (UISaveBeforeBackButton).
UIViewerMenu* BuildViewerMenu(engine::RectTransform* canvas);

// The hard-mode window: a card with the hard-mode picture, title and text, the "colour normally" button
// and the close button, on a two-page snapper (hidden on its closed page until opened).
UIHardModeInfo* BuildHardModeInfo(engine::RectTransform* canvas);
