#include "engine/backend/PlatformFrameHooks.h"

#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace {

const int HooksOwner = 0;

} // namespace

void PlatformFrameHooks::Install() {
    if (Engine::HasPhaseHook(&HooksOwner)) {
        return;
    }
    Engine::AddPhaseHook(FramePhase::Input, &HooksOwner, [] {
        MainThreadDispatcher::Drain();
        HttpClient::Shared().Poll();
    });
}

void PlatformFrameHooks::Uninstall() {
    Engine::RemovePhaseHooks(&HooksOwner);
}

} // namespace engine
