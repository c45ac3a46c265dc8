#pragma once

// The hide-completed setting changed (the settings screen fires it); the main menu rebuilds its row of
// the player's work.
struct HideCompletedToggleSignal {
    bool IsEnable = false;
};
