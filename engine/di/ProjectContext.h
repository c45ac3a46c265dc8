#pragma once

#include "engine/di/Context.h"

#include <functional>

namespace engine {

// The run-wide context, parent of every other one. Made and started on first use with the setup
// given beforehand; it owns the run's signal bus (bound before its installers) and places the
// objects it creates under a "ProjectContext" object that survives scene loads. It ends when the
// engine shuts down, after the scene contexts.
class ProjectContext {
public:
    using Setup = std::function<void(Context&)>;

    // Adds the run-wide installers; used when the context is made. Call before the first Get.
    static void SetSetup(Setup setup);

    static Context& Get();
    static bool Exists();

    // Drops the context without callbacks (engine reset); the next Get makes a new one.
    static void Reset();
};

} // namespace engine
