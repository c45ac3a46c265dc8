#pragma once

// The settings' hide-completed switch changed; the main menu's lists listen.
struct HideCompletedToggleSignal {
    bool IsEnable = false;
};
// The power-saving switch changed; nothing listens.
struct GreenModeToggleSignal {
    bool IsEnable = false;
};
// The hard-mode switch is about to change (listeners still read the old setting).
struct OnChangeHardModeSignal {
    bool IsEnable = false;
};
