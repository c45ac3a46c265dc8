/*
 * Keeps one engine hook for the whole process that runs queued main-thread actions, then polls
 * HTTP.
 */
#include "engine/backend/PlatformFrameHooks.h"

#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace {

Subscription g_hook;

} // namespace

void PlatformFrameHooks::Install() {
    // A second Install keeps the existing hook, so one Uninstall removes it however often Install
    // ran.
    if (g_hook.IsSubscribed()) {
        return;
    }
    g_hook = Engine::AddPhaseHook(FramePhase::Input, [] {
        MainThreadDispatcher::Drain();
        HttpClient::Shared().Poll();
    });
}

void PlatformFrameHooks::Uninstall() {
    g_hook.Unsubscribe();
}

} // namespace engine
