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
std::function<bool()> g_overlayChanged;
bool g_drewLastFrame = false;
bool g_redraw = true;
// The cameras of the last frame, in order (compared, never dereferenced).
std::vector<const Camera*> g_lastCameras;
} // namespace

void RenderSystem::SetOverlayChanged(std::function<bool()> changed) {
    g_overlayChanged = std::move(changed);
}

bool RenderSystem::DrewLastFrame() {
    return g_drewLastFrame;
}

void RenderSystem::RedrawNextFrame() {
    g_redraw = true;
}

RenderWorkers& RenderSystem::Workers() {
    return ChosenWorkers ? *ChosenWorkers : RenderWorkers::Shared();
}

void RenderSystem::SetWorkers(RenderWorkers* workers) {
    ChosenWorkers = workers;
}

void RenderSystem::Install() {
    if (!IsInstalled()) {
        g_hook = Engine::AddPhaseHook(FramePhase::Render, [] { RenderFrame(); });
        g_redraw = true;
    }
}

void RenderSystem::Uninstall() {
    g_hook.Unsubscribe();
}

bool RenderSystem::IsInstalled() {
    return g_hook.IsSubscribed();
}

void RenderSystem::RenderFrame() {
    Framebuffer& framebuffer = Framebuffer::Main();
    const bool resized = framebuffer.Width() != Screen::width() || framebuffer.Height() != Screen::height();
    framebuffer.Resize(Screen::width(), Screen::height());
    // Handles, as a camera's drawing never changes the list but a destroyed one must not be touched.
    std::vector<Ref<Camera>> cameras(Camera::allCameras().begin(), Camera::allCameras().end());
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth() < b->depth(); });
    std::vector<const Camera*> order;
    for (const Ref<Camera>& camera : cameras) {
        if (camera && camera->isActiveAndEnabled()) {
            order.push_back(camera.Get());
        }
    }
    bool changed = g_redraw || resized || order != g_lastCameras;
    // Cameras queued unchanged so far; drawn after all when a later camera or the overlay changed. They
    // are queued again first, as a layer drawn by several cameras keeps the last camera's placement.
    std::vector<Camera*> unchanged;
    auto drawUnchanged = [&] {
        for (Camera* camera : unchanged) {
            camera->QueueFrame();
            camera->DrawFrame();
        }
        unchanged.clear();
    };
    for (const Ref<Camera>& handle : cameras) {
        Camera* camera = handle.Get();
        if (!camera || !camera->isActiveAndEnabled()) {
            continue;
        }
        if (changed) {
            camera->QueueFrame();
            camera->DrawFrame();
            continue;
        }
        // Known unchanged without queueing: what an idle frame costs is this check.
        if (camera->UnchangedSinceDrawn()) {
            unchanged.push_back(camera);
            continue;
        }
        camera->QueueFrame();
        if (camera->FrameUnchanged()) {
            unchanged.push_back(camera);
        } else {
            changed = true;
            if (!unchanged.empty()) {
                drawUnchanged();
                camera->QueueFrame();
            }
            camera->DrawFrame();
        }
    }
    if (!changed && g_overlayChanged && g_overlayChanged()) {
        changed = true;
        drawUnchanged();
    }
    for (Camera* camera : unchanged) {
        camera->DiscardFrame();
    }
    g_lastCameras = std::move(order);
    g_redraw = false;
    g_drewLastFrame = changed;
    if (changed) {
        framebuffer.MarkFrameDone();
    }
}

} // namespace engine
