#include "engine/render/RenderSystem.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderWorkers.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Ref.h"

#include <algorithm>

namespace engine {

namespace {
Subscription g_hook;
RenderWorkers* ChosenWorkers = nullptr;
} // namespace

RenderWorkers& RenderSystem::Workers() {
    return ChosenWorkers ? *ChosenWorkers : RenderWorkers::Shared();
}

void RenderSystem::SetWorkers(RenderWorkers* workers) {
    ChosenWorkers = workers;
}

void RenderSystem::Install() {
    if (!IsInstalled()) {
        g_hook = Engine::AddPhaseHook(FramePhase::Render, [] { RenderFrame(); });
    }
}

void RenderSystem::Uninstall() {
    g_hook.Unsubscribe();
}

bool RenderSystem::IsInstalled() {
    return g_hook.IsSubscribed();
}

void RenderSystem::RenderFrame() {
    Framebuffer::Main().Resize(Screen::width(), Screen::height());
    // Handles, as a camera's drawing never changes the list but a destroyed one must not be touched.
    std::vector<Ref<Camera>> cameras(Camera::allCameras().begin(), Camera::allCameras().end());
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth() < b->depth(); });
    for (const Ref<Camera>& camera : cameras) {
        if (camera && camera->isActiveAndEnabled()) {
            camera->Render();
        }
    }
    Framebuffer::Main().MarkFrameDone();
}

} // namespace engine
