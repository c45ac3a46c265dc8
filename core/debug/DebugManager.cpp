#include "core/debug/DebugManager.h"

#include "core/debug/DebugModeManager.h"
#include "engine/scene/Engine.h"

namespace {

// Each run of the game in one process (tests, benches) starts outside the forced debug mode.
[[maybe_unused]] const bool g_debugResetRegistered =
    (engine::Engine::AddRunStateReset([] { DebugModeManager::SetDebug(false); }), true);

} // namespace

void DebugManager::LogException(const std::exception& exception, const engine::Object* context) {
    (void)context;
    if (!DebugModeManager::isDebugBuild()) {
        return;
    }
    try {
        engine::Log::Exception(exception.what());
    } catch (...) {
        // A failing sink must not turn one exception into two.
    }
}

void DebugManager::LogException(std::exception_ptr exception, const engine::Object* context) {
    if (!DebugModeManager::isDebugBuild() || !exception) {
        return;
    }
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        LogException(error, context);
    } catch (...) {
        try {
            engine::Log::Exception("Unknown exception");
        } catch (...) {
            // As above.
        }
    }
}
