#pragma once

#include <functional>

// The hard-mode information window of the colouring screen. The window itself is not built yet: this
// stand-in closes at once, so the picture set-up that waits for its closing goes on.
class UIHardModeInfo {
public:
    // Opens the window; `callback` runs when it closes (here: at once).
    void Open(std::function<void()> callback);

    int openCount() const { return _openCount; }

private:
    int _openCount = 0;
};
