#pragma once

namespace engine {

// What every backend does once a frame besides its own input: actions queued for the main thread by
// worker and service threads run, and finished HTTP transfers call back. Both happen in the input
// phase, so the frame's updates and tasks see their results.
class PlatformFrameHooks {
public:
    static void Install();
    static void Uninstall();
};

} // namespace engine
