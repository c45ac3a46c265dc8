#include "engine/testing/EngineHarness.h"

#include "engine/base/Clock.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformReset.h"
#include "engine/scene/Engine.h"
#include "engine/services/ServicesReset.h"

namespace engine::testing {

EngineHarness::Resetter::Resetter() {
    ResetGlobalState();
    Clock::SetLocalOffsetOverride(TimeSpan::Zero());
}

EngineHarness::EngineHarness(float delta, DateTime wallClockStart) : _backend(delta, wallClockStart) {}

EngineHarness::~EngineHarness() {
    ResetGlobalState();
}

void EngineHarness::Quit() {
    Application::Quit();
    Application::RunQuitHooks();
}

void EngineHarness::ResetGlobalState() {
    Engine::Reset();
    // Services first: they may still post to the main-thread queue that the platform reset clears.
    ResetServicesState();
    ResetPlatformState();
    Clock::Reset();
}

} // namespace engine::testing
