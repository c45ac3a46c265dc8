#pragma once

#include "engine/scene/Subscription.h"

#include <functional>

namespace engine {

// The application going to the background (paused) and coming back. A phone may end a backgrounded app
// without a quit, so whatever must survive is written when the pause begins. The backend reports the
// changes with Notify; hooks run on the main thread, in registration order.
class ApplicationPause {
public:
    using Hook = std::function<void(bool paused)>;

    // The hook stays while its token is kept.
    static Subscription AddHook(Hook hook);

    // A report of the state already held does nothing, so a backend may report every focus event.
    // A throwing hook is logged and the others still run.
    static void Notify(bool paused);
    static bool isPaused();

    // Not paused, no hooks (tests).
    static void ResetToDefaults();
};

} // namespace engine
